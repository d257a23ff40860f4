#include "core/numbers.h"
#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class PhylipTest : public MultiWriterTest {};

// South has no typed copy at Loc B: the user is told which population and
// locus, and leaves the locus out.
const char* const kSouthUntyped =
    "msgbox \"Untyped Loci\" \"Some populations have no typed allele at some loci: their allele frequencies "
    "there would all be 0, and PHYLIP refuses such a file:\\rSouth at Locus-2\\r\\rLeave these loci out of the "
    "PHYLIP file? (No: no PHYLIP file is written.)\" question YesNo -> Yes\n";

// Every allele of every locus per population: an absent allele is 0.
TEST_F(PhylipTest, FrequenciesOfEveryPopulation) {
    threePopsByPopulation();
    EXPECT_WRITE(Phylip, kSouthUntyped);
    expectGolden("-PHYLIP.txt", "multi_purpose", "three_pops-PHYLIP.txt");
}

// Frequencies are written with a point, which is what PHYLIP reads, whatever
// the user's number settings.
TEST_F(PhylipTest, FrequenciesAreWrittenWithAPoint) {
    threePopsByPopulation();
    EXPECT_WRITE(Phylip, kSouthUntyped);
    EXPECT_EQ(file("-PHYLIP.txt"), crlf({"\t3\t1", "3\t", "North Bay  \t0.3333333\t0.3333333\t0.3333333",
                                         "South      \t0\t0.5\t0.5", "East       \t1\t0\t0"}));
}

// A population without a typed copy at a locus would get all-zero
// frequencies, which gendist refuses: No writes no file; where every locus
// has such a population the writer says so and writes nothing.
TEST_F(PhylipTest, UntypedPopulationAtALocusIsNeverWrittenSilently) {
    threePopsByPopulation();
    EXPECT_WRITE(Phylip, "msgbox \"Untyped Loci\" question YesNo -> No\n");
    EXPECT_FALSE(written("-PHYLIP.txt"));

    table({{"A", "100", "102", "0", "0"}, {"B", "0", "0", "7", "9"}});
    layout(2, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Phylip, "msgbox \"Data Error\" \"At every locus some population has no typed allele, and PHYLIP "
                         "needs the allele frequencies of every population at every locus:\\rA at Locus-2\\rB at "
                         "Locus-1\\r\\rNo PHYLIP file was written.\" information OK -> OK\n");
    EXPECT_FALSE(written("-PHYLIP.txt"));
}

// "150.0" is the allele 150 of the list, in the numerator as in the count.
TEST_F(PhylipTest, DecimalAllelesCountByValue) {
    table({{"A", "150.0", "152"}, {"A", "150", "150"}});
    layout(1, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"), crlf({"\t1\t1", "2\t", "A          \t0.75\t0.25"}));
}

// Names that share their first ten characters stay apart.
TEST_F(PhylipTest, CutNamesStayDistinct) {
    table({{"Population_1", "100", "102"}, {"Population_2", "100", "100"}});
    layout(1, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"),
              crlf({"\t2\t1", "2\t", "Population \t0.5\t0.5", "Populatio2 \t1\t0"}));
}

// Ten characters of name and a blank; without a population column one line
// "Pop1" and the header starts with a TAB and 1.
TEST_F(PhylipTest, NameFieldIsElevenCharacters) {
    struct Case {
        std::string population;
        std::string field;
    };
    for (const Case& c : {Case{"Population", "Population "}, Case{"Population12", "Population "},
                          Case{"Pop 7", "Pop 7      "}}) {
        SCOPED_TRACE(c.population);
        table({{c.population, "100", "102"}});
        layout(1, 1, 2);
        option(kPopCol, 1);
        prepareRun();
        write(Phylip);
        EXPECT_EQ(file("-PHYLIP.txt"), crlf({"\t1\t1", "2\t", c.field + "\t0.5\t0.5"}));
    }
    untick(kPopCol);
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"), crlf({"\t1\t1", "2\t", "Pop1       \t0.5\t0.5"}));
}

// Loci of 2, 5 and 3 alleles: line 2 counts them, each ending with a TAB,
// and every population line holds ten frequencies.
TEST_F(PhylipTest, EveryAlleleOfEveryLocusHasAFrequency) {
    table({{"A", "1", "2", "1", "2", "1", "2"},
           {"A", "1", "1", "3", "4", "3", "3"},
           {"B", "2", "2", "5", "5", "1", "1"}});
    layout(3, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"),
              crlf({"\t2\t3", "2\t5\t3\t", "A          \t0.75\t0.25\t0.25\t0.25\t0.25\t0.25\t0\t0.25\t0.25\t0.5",
                    "B          \t0\t1\t0\t0\t0\t0\t1\t1\t0\t0"}));
}

}  // namespace
}  // namespace moltra::test
