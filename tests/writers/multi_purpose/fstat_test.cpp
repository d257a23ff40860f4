#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class FstatTest : public MultiWriterTest {};

// The message that names the loci written by allele rank.
std::string rankMessage(const std::string& loci) { return rankNotice("FSTAT", loci); }

// Population numbers in the data lines and the ".lab" key; a locus with one
// or both alleles missing is "0"; Loc B holds the allele 1234, so its
// alleles 7, 95 and 1234 are written by rank, 001 to 003, and the header's
// largest code is Loc A's 152.
TEST_F(FstatTest, PopulationsAreNumberedInRunOrderAndKeyed) {
    popsAndIds(kThreePops);
    output("three_pops");
    prepareRun();
    EXPECT_WRITE(Fstat, rankMessage("Loc B"));
    expectGolden("-FSTAT.dat", "multi_purpose", "three_pops-FSTAT.dat");
    expectGolden("-FSTAT-POPULATION NAMES.lab", "multi_purpose", "three_pops-FSTAT-POPULATION NAMES.lab");
}

TEST_F(FstatTest, WithoutPopulationsEveryRowIsPopulationOneAndTheLociAreAsTyped) {
    table(kThreePops);
    layout(2, 2, 3);
    option(kLociNum, "02");
    prepareRun();
    EXPECT_WRITE(Fstat, rankMessage("Locus-2"));
    EXPECT_EQ(file("-FSTAT.dat"), crlf({"1\t02\t152\t3", "Locus-1", "Locus-2", "1\t152148\t001002", "1\t0\t003001",
                                        "1\t150152\t0", "1\t148148\t0"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-FSTAT.dat"});
}

// An allele of four digits lost its first digit, so 1012 read as 12, the
// locus's other allele; ranked, they stay apart. A table whose alleles all
// fit three digits keeps its codes and shows nothing.
TEST_F(FstatTest, AllelesAbove999AreWrittenByRankNotCut) {
    table({{"12", "1012", "98", "102"}, {"12", "12", "0", "98"}});
    layout(2, 1, 1);
    prepareRun();
    EXPECT_WRITE(Fstat, rankMessage("Locus-1"));
    EXPECT_EQ(file("-FSTAT.dat"), crlf({"1\t2\t102\t3", "Locus-1", "Locus-2", "1\t001002\t098102", "1\t001001\t0"}));

    table({{"12", "999", "98", "102"}, {"12", "12", "0", "98"}});
    layout(2, 1, 1);
    prepareRun();
    write(Fstat);
    EXPECT_EQ(file("-FSTAT.dat"), crlf({"1\t2\t999\t3", "Locus-1", "Locus-2", "1\t012999\t098102", "1\t012012\t0"}));
}

}  // namespace
}  // namespace moltra::test
