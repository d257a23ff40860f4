#include "core/numbers.h"
#include "formats/genepop/phylip.h"
#include "multi_fixture.h"

namespace moltra::test {
namespace {

class PhylipTest : public MultiWriterTest {
protected:
    ~PhylipTest() override { overrideDecimalSeparator('\0'); }
};

// Every allele of every locus per population: an absent allele is 0, a
// population whose copies are all missing has only zeros.
TEST_F(PhylipTest, FrequenciesOfEveryPopulation) {
    overrideDecimalSeparator('.');
    threePopsByPopulation();
    write(Phylip);
    expectGoldenFile("-PHYLIP.txt");
}

// Frequencies use the decimal separator of the user's number settings.
TEST_F(PhylipTest, FrequenciesFollowTheLocale) {
    overrideDecimalSeparator(',');
    threePopsByPopulation();
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"), crlf({"\t3\t2", "3\t3\t",
                                         "North Bay  \t0,3333333\t0,3333333\t0,3333333\t0,5\t0,25\t0,25",
                                         "South      \t0\t0,5\t0,5\t0\t0\t0",
                                         "East       \t1\t0\t0\t0\t1\t0"}));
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
    overrideDecimalSeparator('.');
    table({{"A", "1", "2", "1", "2", "1", "2"},
           {"A", "1", "1", "3", "4", "3", "3"},
           {"B", "2", "2", "5", "5", "0", "0"}});
    layout(3, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    write(Phylip);
    EXPECT_EQ(file("-PHYLIP.txt"),
              crlf({"\t2\t3", "2\t5\t3\t", "A          \t0.75\t0.25\t0.25\t0.25\t0.25\t0.25\t0\t0.25\t0.25\t0.5",
                    "B          \t0\t1\t0\t0\t0\t0\t1\t0\t0\t0"}));
}

}  // namespace
}  // namespace moltra::test
