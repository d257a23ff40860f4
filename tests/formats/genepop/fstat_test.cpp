#include "formats/genepop/fstat.h"
#include "multi_fixture.h"

namespace moltra::test {
namespace {

class FstatTest : public MultiWriterTest {};

// Population numbers in the data lines and the ".lab" key; a locus with one
// or both alleles missing is "0"; the header's largest allele is 1234 while
// the genotype keeps its last three digits.
TEST_F(FstatTest, PopulationsAreNumberedInRunOrderAndKeyed) {
    popsAndIds(kThreePops);
    output("three_pops");
    prepareRun();
    write(Fstat);
    expectGoldenFile("-FSTAT.dat");
    expectGoldenFile("-FSTAT-POPULATION NAMES.lab");
}

TEST_F(FstatTest, WithoutPopulationsEveryRowIsPopulationOneAndTheLociAreAsTyped) {
    table(kThreePops);
    layout(2, 2, 3);
    option(kLociNum, "02");
    prepareRun();
    write(Fstat);
    EXPECT_EQ(file("-FSTAT.dat"), crlf({"1\t02\t1234\t3", "Locus-1", "Locus-2", "1\t152148\t007095", "1\t0\t234007",
                                        "1\t150152\t0", "1\t148148\t0"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-FSTAT.dat"});
}

}  // namespace
}  // namespace moltra::test
