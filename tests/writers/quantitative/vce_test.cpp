#include "writers/writers.h"

#include "writers/common/pedigree_fixture.h"

namespace moltra::test {
namespace {

class VceTest : public PedigreeWriterTest {
};

// Columns: identifier, known parent 1, known parent 2, sex, weight, one
// locus; no heading-row option. Rows animal (RAN), sex (FIX), wt (TRAIT).
TEST_F(VceTest, AnimalSexAndWeightWithoutHeadings) {
    animals({{"Id", "P1", "P2", "Sex", "Wt", "L1", "L1"},
             {"10", "0", "0", "M", "12.5", "1", "1"},
             {"11", "0", "0", "F", "11", "1", "1"},
             {"12", "10", "11", "F", "9.5", "1", "1"},
             {"13", "10", "900", "M", "8", "1", "1"},
             {"12", "10", "11", "F", "7", "1", "1"}}, 6);
    output("my run");
    EXPECT_WRITE(VCE, modelEffects("VCE", 3) + R"(
  type txtCol(0) "1"
  choose cmbEffect(0) "RAN"
  type txtName(0) "animal"
  type txtCol(1) "4"
  choose cmbEffect(1) "FIX"
  type txtName(1) "sex"
  type txtCol(2) "5"
  type txtName(2) "wt"
  click cmdAccept
)");
    expectGoldenAt(pathOf("my_run", "-VCE.par"), "quantitative", "vce_animal_sex_wt.par");
    expectGoldenAt(pathOf("my_run", "-VCE_PED.txt"), "quantitative", "vce_animal_sex_wt_PED.txt");
    expectGoldenAt(pathOf("my_run", "-VCE_DATA.txt"), "quantitative", "vce_animal_sex_wt_DATA.txt");
    EXPECT_FALSE(session().loaded<common::CovariateDialog>());
}

// With headings, a population and cohort pick, text identifiers, a fixed
// effect and a covariate (its value in the data lines) and no animal row.
TEST_F(VceTest, HeadingsChosenRowsAndACovariate) {
    table({{"Pop", "Id", "Dam", "Sire", "Cohort", "Herd", "Weight kg", "Len", "L1", "L1"},
           {"A", "a1", "0", "0", "2000", "H1", "10", "1.5", "1", "1"},
           {"A", "a2", "a1", "s9", "2001", "H2", "12", "1.7", "1", "1"},
           {"A", "a3", "a1", "s9", "2000", "H2", "13", "1.9", "1", "1"},
           {"B", "b1", "0", "0", "2000", "H1", "11", "1.1", "1", "1"}});
    layout(1, 2, 9);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}, {kCohortCol, 5}});
    output("pedigree data");
    EXPECT_WRITE(VCE, R"(
dialog "Population Selection for VCE"
  expect lstCohorts items "A|B"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Selection for VCE"
  click cmdParentAddAll
  click cmdSelCohort
input "VCE" -> "2.5"
dialog "Model Effects"
  type txtCol(0) "6"
  choose cmbEffect(0) "FIX"
  type txtCol(1) "8"
  choose cmbEffect(1) "COV"
  click cmdChange
input "VCE" default "2.5" -> "11"
msgbox "Input Error" "Please enter an integer greater than or equal to 1 and less than or equal to 10." information OK -> OK
input "VCE" default "11" -> "3"
dialog "Model Effects"
  type txtCol(2) "7"
  click cmdAccept
)");
    EXPECT_EQ(fileOf("pedigree_data", "-VCE_PED.txt"), crlf({"Id\tSire\tDam", "1\t-1\t-1", "2\t4\t1", "3\t4\t1"}));
    EXPECT_EQ(fileOf("pedigree_data", "-VCE_DATA.txt"),
              crlf({"Weight kg\tHerd\tLen\tId", "10\t1\t1.5\t1", "12\t2\t1.7\t2", "13\t2\t1.9\t3"}));
    EXPECT_EQ(fileOf("pedigree_data", "-VCE.par"),
              crlf({"COMMENT", " Job = pedigree_d", " # Made from original file pedigree data on 01/02/2012 03:04:05",
                    "", "DATA", " datfile = 'pedigree_data-VCE_DATA.txt'", "  dep = Weight_kg", "  indep = Herd Len Id",
                    "  header = 1;", " pedfile = 'pedigree_data-VCE_PED.txt'", "  link = Id", "  header = 1;", "",
                    "MODEL", "  Weight_kg = Herd + Len;", "", "COVARIANCE", " Residual;", "", "SYSTEM", "", "OUTPUT",
                    " Solutions = 'pedigree_data-Sol.out';", " Covfile = 'pedigree_data-Cov.out';", "END"}));
}

TEST_F(VceTest, NoPopulationChosenIsTurnedDown) {
    table({{"Pop", "Id", "P1", "P2", "Wt", "L1", "L1"}, {"A", "1", "0", "0", "5", "1", "1"}});
    layout(1, 2, 6);
    options({{kPopCol, 1}, {kIndCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}});
    output("my run");
    EXPECT_WRITE(VCE, emptyUseLeft("Population Selection for VCE", "VCE"));
    EXPECT_TRUE(filesWritten().empty());
}

TEST_F(VceTest, MissingColumnsWriteNothing) {
    table({{"Id", "P1", "P2", "L1", "L1"}, {"1", "0", "0", "1", "1"}});
    layout(1, 2, 4);
    options({{kParent1Col, 2}, {kParent2Col, 3}});
    EXPECT_WRITE(VCE, R"(
msgbox "Input Error" "There must be an individual identifier selected in order to make a VCE input file." information OK -> OK
)");
    option(kIndCol, 1);
    untick(kParent1Col);
    expectRefusal(VCE, R"(msgbox "Input Error" "Both known parent columns must be selected in order to make a VCE input file." information OK -> OK)");
}

}  // namespace
}  // namespace moltra::test
