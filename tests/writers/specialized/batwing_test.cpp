// The BATWING writer, and the failure on an allele that is no number, one
// rule of every writer coding alleles in repeat units, checked for each.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "writers/specialized/repeat_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Codes from 1 at each locus's smallest allele, "-1" missing, two location
// lines per individual; the control file names the other two without their
// folder, and draws a seed from 0 to 9999.
TEST_F(RepeatWritersTest, BatwingMatchesTheGoldenFiles) {
    lakes();
    write(Batwing);
    expectGolden("-BATWING-DATA.txt", "specialized", "lakes-BATWING-DATA.txt");
    expectGolden("-BATWING-LOCATION.txt", "specialized", "lakes-BATWING-LOCATION.txt");
    auto control = lines("-BATWING-INPUT.txt");
    ASSERT_EQ(control.size(), 14u);
    const std::string seed = control[9];
    control[9] = "seed";
    EXPECT_EQ(control, (std::vector<std::string>{
                           "# Population 1: Lake A Population 2: Lake B Population 3: Lake C",
                           "datafile: lakes-BATWING-DATA.txt", "locationfile: lakes-BATWING-LOCATION.txt",
                           "sizemodel: 0", "migmodel: 1", "splitprior: uniform", "propprior: dirichlet(3,1)",
                           "warmup: 10000", "samples: 100000", "seed",
                           "picgap: 10000", "thetaprior: uniform", "#muprior: uniform(0.00005,0.005)",
                           "#Nprior: uniform(5,5000)"}));
    ASSERT_EQ(seed.substr(0, 6), "seed: ");
    const int value = std::atoi(seed.c_str() + 6);
    EXPECT_TRUE(value >= 0 && value <= 9999 && std::to_string(value) == seed.substr(6)) << seed;
}

// BATWING's parameter check stops a splitting model without a split prior
// and a Dirichlet prior for the proportions, and a splitting model needs two
// populations: two get both priors, one no splitting model.
TEST_F(RepeatWritersTest, BatwingSplitsOnlyTwoPopulationsOrMoreAndGivesTheirPriors) {
    struct Case {
        std::size_t rows;
        std::vector<std::string> model;
    };
    for (const Case& c : {Case{4, {"migmodel: 1", "splitprior: uniform", "propprior: dirichlet(2,1)"}},
                          Case{3, {"migmodel: 0", "warmup: 10000", "samples: 100000"}}}) {
        SCOPED_TRACE(c.rows);
        lakes(c.rows);
        write(Batwing);
        const auto control = lines("-BATWING-INPUT.txt");
        ASSERT_GE(control.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(control.begin() + 4, control.begin() + 7), c.model);
    }
}

// A count on a half goes to the even neighbour; without a population
// column one population "Pop1".
TEST_F(RepeatWritersTest, BatwingRoundsHalvesToEven) {
    table({{"L", "L"}, {"150", "153"}, {"155", "150"}});
    layout(1, 2, 1);
    prepareRun();
    acceptRepeatSizes({"2"});
    write(Batwing);
    EXPECT_EQ(file("-BATWING-DATA.txt"), crlf({"1", "3", "3", "1"}));
    EXPECT_EQ(lines("-BATWING-INPUT.txt")[0], "# Population 1: Pop1");
}

// An allele that is not a number stops the run with a message naming it.
TEST_F(RepeatWritersTest, AnAlleleThatIsNotANumberStopsTheRun) {
    for (Writer writer : {Batwing, IM, Lamarc}) {
        lakes(4);
        session().table.setText(3, 4, "1x");
        try {
            write(writer);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.kind(), RunFailure::Kind::NotANumber);
            EXPECT_NE(std::string(e.what()).find("\"1x\" in row 3 at locus 1"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace moltra::test
