#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

class Fdist2Test : public TemporalWriterTest {};

// Per locus the number of its alleles, then one count line per population
// in run order; a population without an allele counts 0 for it, a missing
// allele counts for nothing, and the file ends with an empty line.
TEST_F(Fdist2Test, CountsPerPopulationAndLocus) {
    threePopsByPopulation();
    write(Fdist2);
    expectGolden("-FDIST2.txt", "specialized", "three_pops-FDIST2.txt");
}

// A homozygote counts twice; a locus whose cells are all missing has no
// alleles and an empty count line per population; the locus count is
// copied as typed.
TEST_F(Fdist2Test, HomozygotesCountTwiceAndAnEmptyLocusHasEmptyLines) {
    table({{"P1", "150", "152", "0", "0"},
           {"P1", "152", "152", "0", "0"},
           {"P2", "156", "150", "0", "0"}});
    layout(2, 1, 2);
    option(kLociNum, "2.0");
    option(kPopCol, 1);
    prepareRun();
    write(Fdist2);
    EXPECT_EQ(file("-FDIST2.txt"),
              crlf({"0", "2", "2.0", "", "3", "1\t3\t0", "1\t0\t1", "", "0", "", "", ""}));
}

// An allele written otherwise than its list entry ("152.0", "0150")
// counts for the entry of its value instead of vanishing from the counts.
TEST_F(Fdist2Test, AlleleWrittenOtherwiseCountsForItsEntry) {
    table({{"P1", "152", "150"},
           {"P2", "152.0", "0150"},
           {"P2", "150.0", "152"}});
    layout(1, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(Fdist2);
    EXPECT_EQ(file("-FDIST2.txt"), crlf({"0", "2", "1", "", "2", "1\t1", "2\t2", ""}));
}

// Without a population column, or with a single population, nothing is
// written.
TEST_F(Fdist2Test, RefusalsWriteNoFile) {
    table({{"P1", "150", "152"}, {"P1", "152", "152"}});
    layout(1, 1, 2);
    prepareRun();
    EXPECT_WRITE(Fdist2, R"(msgbox "No Population ID Information" "To create an FDIST2 input file, you must specify a column containing population identification information." information OK -> OK)");
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Fdist2, R"(msgbox "Only 1 population" "There must be at least two populations in order to create an FDIST2 input file." information OK -> OK)");
    EXPECT_FALSE(written("-FDIST2.txt"));
}

}  // namespace
}  // namespace moltra::test
