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

// NewHybrids takes any allele of 0 or less for a missing one: a locus with
// a typed 0 is written by rank in three digits (0 -> 001) and named in the
// notice; a four-digit allele beside it is ranked too, one elsewhere stays
// whole, and a locus without a 0 keeps its alleles.
TEST_F(NewhybridsTest, ALocusWithATypedZeroIsWrittenByRank) {
    table({{"0", "5", "12", "1012", "7", "9"}, {"1012", "0", "1012", "12", "0", "0"}, {"5", "5", "-9", "-9", "9", "9"}},
          "-9");
    layout(3, 1, 1);
    EXPECT_WRITE(Newhybrids, missingRankNotice("NEWHYBRIDS", "Locus-1, Locus-3"));
    EXPECT_EQ(file("-NEWHYBRIDS.txt"),
              crlf({"NumIndivs\t3", "NumLoci\t3", "Digits\t3", "Format\tNonLumped",
                    "LocusNames\tLocus-1\tLocus-2\tLocus-3", "1\t001\t002\t012\t1012\t002\t003\t",
                    "2\t003\t001\t1012\t012\t001\t001\t", "3\t002\t002\t-1\t-1\t003\t003\t"}));
}

}  // namespace
}  // namespace moltra::test
