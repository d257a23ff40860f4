// PEDIGREE: the data file (identifiers cut to 24 characters, at most 30
// loci), the fixed run-parameter file and the two warnings.
#include <algorithm>
#include <string>

#include "writers/sibship/sibship_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class PedigreeTest : public SibshipTest {
protected:
    // `rows` individuals of `loci` loci, allele texts from their numbers.
    void generated(int rows, int loci) {
        Rows table_;
        for (int r = 1; r <= rows; ++r) {
            std::vector<std::string> row;
            for (int k = 1; k <= loci; ++k) {
                row.push_back(std::to_string(100 + k));
                row.push_back(std::to_string(100 + r % 7));
            }
            table_.push_back(row);
        }
        table(table_);
        layout(loci, 1, 1);
    }
};

// Identifiers: blanks made "_", cut to 24 characters; populations chosen
// B, A; a locus with a missing allele is "0" TAB "0".
TEST_F(PedigreeTest, IdentifiersAndChosenPopulationsMatchTheGoldenFiles) {
    table({{"Pop", "Id", "L1", "L1", "L2", "L2"},
           {"A", "Big Red one", "112", "114", "201", "201"},
           {"A", "abcdefghijklmnopqrstuvwxyz1234", "0", "114", "203", "205"},
           {"B", "b 1", "116", "116", "0", "0"}});
    layout(2, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    output("ped");
    EXPECT_WRITE(Pedigree, oneListChooser("Population Selection for PEDIGREE", "Populations", "Select Populations") + R"(
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
)");
    expectGolden("-PEDIGREE.txt", "sibship", "ped-PEDIGREE.txt");
    expectGolden("-PEDIGREE-PARAMETERS.txt", "sibship", "PEDIGREE-PARAMETERS.txt");
}

// Identifiers go out in Windows-1252 and are cut by characters, one byte
// each: an identifier read as UTF-8 keeps 24 characters, not 24 bytes.
TEST_F(PedigreeTest, IdentifiersCutByCharactersInWindows1252) {
    table({{"\xC3\xA9t\xC3\xA9 \xC3\xA0 Z\xC3\xBCrich und K\xC3\xB6ln am Rhein", "1", "2"}, {"K\xF6ln", "3", "4"}});
    layout(1, 1, 2);
    option(kIndCol, 1);
    write(Pedigree);
    EXPECT_EQ(file("-PEDIGREE.txt"),
              crlf({"DATASET run", "\xE9t\xE9_\xE0_Z\xFCrich_und_K\xF6ln_am\t1\t2", "K\xF6ln\t3\t4"}));
}

// Without identifiers the row's place names it, with gaps where the cohort
// filter left rows out; nothing chosen is turned down and leaves both files
// as they were.
TEST_F(PedigreeTest, RowPlacesWithGapsAndEmptyChoice) {
    sibPops();
    untick(kPopCol);
    untick(kIndCol);
    EXPECT_WRITE(Pedigree, R"(
dialog "Cohort Selection for PEDIGREE"
  expect lblCohorts caption "Cohorts"
  expect cmdSelCohort caption "Select Cohorts"
  highlight lstCohorts "NULL" "2002"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDIGREE.txt"), crlf({"DATASET run", "Ind-2\t0\t0\t203\t205", "Ind-5\t0\t0\t205\t205"}));

    // No cohort chosen is turned down; the files of the first run stay.
    EXPECT_WRITE(Pedigree, emptyUseLeft("Cohort Selection for PEDIGREE", "PEDIGREE", "cohort"));
    EXPECT_EQ(file("-PEDIGREE.txt"), crlf({"DATASET run", "Ind-2\t0\t0\t203\t205", "Ind-5\t0\t0\t205\t205"}));
    expectGolden("-PEDIGREE-PARAMETERS.txt", "sibship", "PEDIGREE-PARAMETERS.txt");
}

// 31 loci: the warning before anything is asked, then 30 loci per line.
// Exactly 30: no warning.
TEST_F(PedigreeTest, MoreThanThirtyLociWarnsAndCuts) {
    generated(2, 31);
    EXPECT_WRITE(Pedigree, R"(
msgbox "Warning" "PEDIGREE is constrained to a maximum of 30 loci, while your specifications indicate 31.\rThe input file will contain only the first 30 loci." information OK -> OK
)");
    const std::string text = file("-PEDIGREE.txt");
    const std::string first = text.substr(text.find("\r\n") + 2, text.find("\r\n", text.find("\r\n") + 2) - text.find("\r\n") - 2);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 60) << first;
    EXPECT_TRUE(first.ends_with("\t130\t101")) << first;

    generated(2, 30);
    EXPECT_WRITE(Pedigree, "");
}

// 1001 individuals: every one written, then the warning; 1000: none.
TEST_F(PedigreeTest, MoreThanAThousandIndividualsWarnsAfterWriting) {
    generated(1001, 1);
    EXPECT_WRITE(Pedigree, R"(
msgbox "Warning" "PEDIGREE is constrained to a maximum of 1000 individuals, while your specifications produced a file with 1001 individuals." information OK -> OK
)");
    const std::string text = file("-PEDIGREE.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1002);
    EXPECT_TRUE(text.ends_with("Ind-1001\t101\t100\r\n"));

    generated(1000, 1);
    EXPECT_WRITE(Pedigree, "");
}

}  // namespace
}  // namespace moltra::test
