#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

class ColoniseTest : public TemporalWriterTest {
protected:
    // Four populations, two loci (150/152/154 and 7/9), missing code "0".
    void fourPops() {
        table({{"Pop", "Id", "L1", "L1", "L2", "L2"},
               {"A", "a1", "150", "152", "7", "7"},
               {"A", "a2", "152", "152", "0", "9"},
               {"B", "b1", "150", "154", "9", "9"},
               {"C", "c1", "154", "0", "7", "9"},
               {"C", "c2", "0", "0", "9", "9"},
               {"D", "d1", "152", "154", "7", "0"}});
        layout(2, 2, 3);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
        output("four_pops");
        prepareRun();
    }
};

// Sources C then A, mixture D then B: the source file lists them in run
// order with their pick positions, each locus line holding 2n, the number
// of alleles, the counts and the source position; the mixture file codes
// each allele by its place in the locus's list, "00" when missing.
TEST_F(ColoniseTest, SourcesAndMixture) {
    fourPops();
    EXPECT_WRITE(Colonise, R"(
dialog "Population Identification COLONISE"
  expect lstCohorts items "A|B|C|D"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Sources"
  expect lblFemale caption "Mixture"
  expect cmdSelCohort caption "Select Populations"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdParentAdd
  highlight lstCohorts "B" "D"
  click cmdOffspringAdd
  click cmdOffspringAdd
  expect lstParents items "C|A"
  expect lstOffspring items "D|B"
  click cmdSelCohort
)");
    expectGolden("-COLONISE-SOURCE.dat", "specialized", "four_pops-COLONISE-SOURCE.dat");
    expectGolden("-COLONISE-MIXTURE.dat", "specialized", "four_pops-COLONISE-MIXTURE.dat");
    expectGolden("-COLONISE-ID TABLE.txt", "specialized", "four_pops-COLONISE-ID TABLE.txt");
}

// Nothing picked: no source blocks, no mixture individuals, an ID table of
// its heading alone.
TEST_F(ColoniseTest, NothingPicked) {
    fourPops();
    EXPECT_WRITE(Colonise, R"(
dialog "Population Identification COLONISE"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-COLONISE-SOURCE.dat"),
              crlf({"Source Populations:", "0\t2", "Productivity",
                    "<-- Delete this text and insert a G1 parameter for each population here",
                    "Allele frequency distribution for all sources"}));
    EXPECT_EQ(file("-COLONISE-MIXTURE.dat"),
              crlf({"Mixture Populations:", "Distance from source populations",
                    "<-- Delete this text and insert a G2 parameter for each source population here", " 0 ", "\t1\t2"}));
    EXPECT_EQ(file("-COLONISE-ID TABLE.txt"), crlf({"RAW ID\tCOLONISE ID"}));
}

// Positions from 10 on are written in full; a locus without alleles has
// two blanks between its allele count and the source position.
TEST_F(ColoniseTest, LongCodesAndALocusWithoutAlleles) {
    Rows rows;
    for (int a = 1; a <= 9; ++a) rows.push_back({"S", std::to_string(a), std::to_string(a), "0", "0"});
    rows.push_back({"M", "10", "0", "0", "0"});
    table(rows);
    layout(2, 1, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(Colonise, R"(
dialog "Population Identification COLONISE"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-COLONISE-MIXTURE.dat").substr(file("-COLONISE-MIXTURE.dat").rfind("\t1\t2\r\n")),
              "\t1\t2\r\n1\t1000\t0000\r\n");
    const std::string src = file("-COLONISE-SOURCE.dat");
    EXPECT_NE(src.find("\r\n1 18 10 2 2 2 2 2 2 2 2 2 0 1\r\n2 18 0  1\r\n\r\n"), std::string::npos) << src;
    EXPECT_FALSE(written("-COLONISE-ID TABLE.txt"));
}

// Without a population column, or with one population, nothing is
// written.
TEST_F(ColoniseTest, RefusalsWriteNoFile) {
    fourPops();
    untick(kPopCol);
    EXPECT_WRITE(Colonise, R"(msgbox "No Population Identifier" "To create a COLONISE input file you must specify population identifiers." information OK -> OK)");
    option(kPopCol, 1);
    for (int r = 2; r <= 7; ++r) session().table.setText(r, 1, "A");
    EXPECT_WRITE(Colonise, R"(msgbox "Too Few Populations" "A COLONISE input file cannot be created because their is only one population. You need at least one source population for the mixture population." information OK -> OK)");
    EXPECT_TRUE(filesWritten().empty());
}

}  // namespace
}  // namespace moltra::test
