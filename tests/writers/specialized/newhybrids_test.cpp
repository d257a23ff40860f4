#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

class NewhybridsTest : public TemporalWriterTest {};

// Three-digit alleles ("7" is 007, "1234" stays whole), "-1" twice for a
// locus lacking either allele, a TAB after every genotype line but none
// after the locus names; the ID table maps identifiers to running numbers.
TEST_F(NewhybridsTest, KeywordsGenotypesAndIdTable) {
    popsAndIds(kThreePops);
    output("three_pops");
    write(Newhybrids);
    expectGolden("-NEWHYBRIDS.txt", "specialized", "three_pops-NEWHYBRIDS.txt");
    expectGolden("-NEWHYBRIDS-ID TABLE.txt", "specialized", "three_pops-NEWHYBRIDS-ID TABLE.txt");
}

// Data from row 3: the running numbers start at 1 and count the data rows;
// the locus count is copied as typed; no identifier column, no ID table.
TEST_F(NewhybridsTest, RunningNumbersCountTheDataRows) {
    table({{"x", "x", "x", "x"}, {"x", "x", "x", "x"}, {"98", "152", "0", "143"}, {"7", "7", "9", "10"}});
    layout(2, 3, 1);
    option(kLociNum, "02");
    write(Newhybrids);
    EXPECT_EQ(file("-NEWHYBRIDS.txt"),
              crlf({"NumIndivs\t2", "NumLoci\t02", "Digits\t3", "Format\tNonLumped", "LocusNames\tLocus-1\tLocus-2",
                    "1\t098\t152\t-1\t-1\t", "2\t007\t007\t009\t010\t"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-NEWHYBRIDS.txt"});
}

// NonLumped alleles are numbers split at white space: a four-digit allele is
// written whole, where its last three digits read as another allele (1012
// as 12).
TEST_F(NewhybridsTest, FourDigitAllelesStayWhole) {
    table({{"12", "1012"}, {"-1", "0"}});
    layout(1, 1, 1);
    write(Newhybrids);
    EXPECT_EQ(file("-NEWHYBRIDS.txt"), crlf({"NumIndivs\t2", "NumLoci\t1", "Digits\t3", "Format\tNonLumped",
                                             "LocusNames\tLocus-1", "1\t012\t1012\t", "2\t-1\t-1\t"}));
}

}  // namespace
}  // namespace moltra::test
