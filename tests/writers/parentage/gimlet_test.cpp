// The GIMLET writer: the genotype file on both roads, and on the kinship
// road the demographics and kinship-limit files with roles from the cohort
// split.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const Rows kKin = {
    {"Pop", "Id", "Cohort", "Death", "Sex", "Mother", "Father", "Locus 1 A", "Locus 1 A", "L2", "L2"},
    {"A", "a 1", "1990", "", "M", "", "", "5", "123", "0", "98"},
    {"A", "a2", "2000", "2005", "F", "a 1", "0", "0", "98", "1234", "0"},
    {"B", "b1", "", "0", "X", "", "b9", "152", "152", "0", "0"},
    {"A", "a3", "2000", "x?", "F", "0", "", "7", "7", "7", "7"},
    {"B", "b2", "1995", "", "F", "a 1", "b1", "100", "100", "100", "100"},
};

std::string question(bool kinship) {
    return std::string("msgbox \"Purpose of GIMLET file\" \"Is the GIMLET file for kinship determination?\" question "
                       "YesNo -> ") +
           (kinship ? "Yes\n" : "No\n");
}

class GimletTest : public ProgenyWriterTest {
protected:
    void kin() { withDeaths(kKin, "kin"); }
};

// Kinship road: one "Pop" for all; roles from the split (1990 parents,
// 2000 offspring, the blank cohort left in the middle for both; 1995 not
// chosen); sex male first, X unpicked; births as listed ("NULL"), deaths
// unchanged or 9999; known parents "0" included.
TEST_F(GimletTest, KinshipRoadMatchesTheGoldenFiles) {
    kin();
    EXPECT_WRITE(Gimlet, question(true) + R"(
dialog "Population Selection for GIMLET"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Sex Identification for GIMLET"
  expect lstCohorts items "M|F|X"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Selection for GIMLET"
  expect lblMale caption "Use"
  expect lstOffspring disabled
  expect lstCohorts items "NULL|1990|1995|2000"
  highlight lstCohorts "1990" "2000"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for GIMLET"
  expect lblCohorts caption "Both Parent and Offspring"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring enabled
  expect lstCohorts items "NULL|1990|2000"
  highlight lstCohorts "NULL" "1990"
  click cmdParentAdd
  highlight lstCohorts "NULL" "2000"
  click cmdOffspringAdd
  click cmdSelCohort
)" + rankNotice("GIMLET", "L2") + R"(expect form Form12 unloaded
)");
    for (const char* suffix : {"-GIMLET.txt", "-GIMLET-DEMOGRAPHICS.txt", "-GIMLET-LIMIT KINSHIP.txt"})
        expectGolden(suffix, "parentage", std::string("kin") + suffix);
}

// Plain road: no sex or cohort dialog and no cohort filter; a "Pop" before
// each change of population, none before the first written row even when
// the table's first population is left out.
TEST_F(GimletTest, PlainRoadStartsAPopAtEachChangeOfPopulation) {
    kin();
    EXPECT_WRITE(Gimlet, question(false) + R"(
dialog "Population Selection for GIMLET"
  click cmdParentAddAll
  click cmdSelCohort
)" + rankNotice("GIMLET", "L2"));
    const std::string head = "kin\r\nLocus_1_A\r\nL2\r\nPop\r\n";
    const std::string a = "a 1,  005123 000002\r\na2,  000098 004000\r\na3,  007007 001001\r\n";
    const std::string b = "b1,  152152 000000\r\nb2,  100100 003003\r\n";
    EXPECT_EQ(file("-GIMLET.txt"), head + a + "Pop\r\n" + b);

    EXPECT_WRITE(Gimlet, question(false) + R"(
dialog "Population Selection for GIMLET"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("GIMLET", "L2"));
    EXPECT_EQ(file("-GIMLET.txt"), head + b);
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"kin-GIMLET.txt"});
    EXPECT_EQ(session().table.text(5, 3), "");  // no cohort listing on this road
}

// Without headings, identifiers and populations: "Locus-" names and "Ind-"
// labels. Kinship road without cohort, sex and death columns: no role, "U",
// "0000 " and 9999; no known-parent column, no kinship-limit file.
TEST_F(GimletTest, KinshipRoadWithoutDemographicColumns) {
    kin();
    for (int opt : {kHeadingRow, kIndCol, kPopCol, kCohortCol, kSexCol, kDeathCol, kParent1Col, kParent2Col})
        untick(opt);
    EXPECT_WRITE(Gimlet, question(true) + rankNotice("GIMLET", "Locus-2"));
    EXPECT_EQ(file("-GIMLET.txt"), crlf({"kin", "Locus-1", "Locus-2", "Pop", "Ind-1,  005123 000002",
                                         "Ind-2,  000098 004000", "Ind-3,  007007 001001", "Ind-4,  152152 000000",
                                         "Ind-5,  100100 003003"}));
    EXPECT_EQ(file("-GIMLET-DEMOGRAPHICS.txt"),
              crlf({"Use with the 'Use demographic data to confirm kinship' option", "Ind-1, U, 0000 9999",
                    "Ind-2, U, 0000 9999", "Ind-3, U, 0000 9999", "Ind-4, U, 0000 9999", "Ind-5, U, 0000 9999"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"kin-GIMLET-DEMOGRAPHICS.txt", "kin-GIMLET.txt"}));
}

// Known parent 1 alone: "1 " and the parent, "0" included; else "0".
TEST_F(GimletTest, KnownParentOneAlone) {
    kin();
    for (int opt : {kPopCol, kCohortCol, kSexCol, kDeathCol, kParent2Col}) untick(opt);
    EXPECT_WRITE(Gimlet, question(true) + rankNotice("GIMLET", "L2"));
    EXPECT_EQ(file("-GIMLET-LIMIT KINSHIP.txt"), crlf({"Use with the 'Limit the kinship' option", "a 1, 0",
                                                       "a2, 1 a 1", "a3, 1 0", "b1, 0", "b2, 1 a 1"}));
}

// The kinship road checks cohorts and deaths after the population choice;
// a refusal opens no file. No cohort chosen leaves nothing to split: the
// files hold their first lines only.
TEST_F(GimletTest, KinshipRefusalsAndAnEmptyCohortChoice) {
    kin();
    session().table.setText(2, 3, "early");  // a 1's cohort, the first filled
    EXPECT_WRITE(Gimlet, question(true) + R"(
dialog "Population Selection for GIMLET"
  click cmdParentAddAll
  click cmdSelCohort
msgbox "Non-Numeric Cohort/Birth Data" "To create a GIMLET input file using Cohort/Birth data, it must be in numeric format." information OK -> OK
)");
    EXPECT_TRUE(filesWritten().empty());

    kin();
    untick(kPopCol);
    untick(kSexCol);
    EXPECT_WRITE(Gimlet, question(true) + R"(
dialog "Cohort Selection for GIMLET"
  click cmdSelCohort
)" + rankNotice("GIMLET", "L2"));
    EXPECT_EQ(file("-GIMLET.txt"), crlf({"kin", "Locus_1_A", "L2", "Pop"}));
    EXPECT_EQ(file("-GIMLET-DEMOGRAPHICS.txt"), crlf({"Use with the 'Use demographic data to confirm kinship' option"}));
    EXPECT_EQ(file("-GIMLET-LIMIT KINSHIP.txt"), crlf({"Use with the 'Limit the kinship' option"}));
}

}  // namespace
}  // namespace moltra::test
