#include <string>

#include "writers/writers.h"

#include "writers/common/pedigree_fixture.h"

namespace moltra::test {
namespace {

// Columns: 1 population, 2 identifier, 3 known parent 1, 4 known parent 2,
// 5 cohort, 6 sex, then one locus.
class PedigTest : public PedigreeWriterTest {
protected:
    void setUp(const Rows& rows) {
        Rows all = {{"Pop", "Id", "P1", "P2", "Cohort", "Sex", "L1", "L1"}};
        all.insert(all.end(), rows.begin(), rows.end());
        table(all);
        layout(1, 2, 7);
        options({{kHeadingRow, 1}, {kIndCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}});
    }
    void full() { options({{kPopCol, 1}, {kCohortCol, 5}, {kSexCol, 6}}); }
    // Every population and every cohort as parents, the first sex code as
    // the female one and the next as the male one; `sexChecks` are played
    // in the sex dialog first.
    static std::string everyPick(const std::string& sexChecks = "") {
        return "dialog \"Population Selection for PEDIG\"\n  click cmdParentAddAll\n  click cmdSelCohort\n"
               "dialog \"Sex Identification for PEDIG\"\n" +
               sexChecks +
               "  click cmdOffspringAdd\n  click cmdParentAdd\n  click cmdSelCohort\n"
               "dialog \"Cohort Identification for PEDIG\"\n  click cmdParentAddAll\n  click cmdSelCohort\n";
    }
};

const Rows kWorked = {{"A", "1", "0", "0", "1990", "2", "1", "1"},
                      {"A", "2", "0", "0", "1990", "1", "1", "1"},
                      {"A", "3", "1", "2", "2000", "1", "1", "1"},
                      {"A", "4", "1", "2", "2000", "2", "1", "1"}};

// Male code 1, female code 2, cohort 2000 chosen: the two offspring are
// numbered 1 and 2, their parents 3 and 4, and the parents' founder lines
// carry their own cohort and sex from their raw records.
TEST_F(PedigTest, WorkedExampleInTheFullLayout) {
    setUp(kWorked);
    full();
    EXPECT_WRITE(Pedig, R"(
dialog "Population Selection for PEDIG"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Use"
  expect lstOffspring disabled
  click cmdParentAddAll
  click cmdSelCohort
dialog "Sex Identification for PEDIG"
  expect lblCohorts caption "Sex ID"
  expect lblMale caption "Male"
  expect lblFemale caption "Female"
  expect cmdSelCohort caption "Select IDs"
  expect lstCohorts items "2|1"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for PEDIG"
  expect lblCohorts caption "Cohorts"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstCohorts items "1990|2000"
  highlight lstCohorts "1990" "2000"
  click cmdParentAdd
  click cmdSelCohort
)");
    expectGoldenAt(pathOf("run", "-PEDIG.txt"), "specialized", "pedig_worked.txt");
    expectGoldenAt(pathOf("run", "-PEDIG ID TABLE.txt"), "specialized", "pedig_worked_id_table.txt");
}

// Cohorts of fewer than four characters are raised by 1000 in the
// pedigree file only; without a population column the population is 1.
TEST_F(PedigTest, ShortCohortsAreRaisedByAThousand) {
    Rows rows = kWorked;
    for (auto& row : rows) row[4] = row[4] == "1990" ? "90" : "95";
    setUp(rows);
    options({{kCohortCol, 5}, {kSexCol, 6}});
    EXPECT_WRITE(Pedig, R"(
dialog "Sex Identification for PEDIG"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for PEDIG"
  highlight lstCohorts "90" "95"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDIG.txt"), crlf({"1 4 3 1095 1 1 00000000", "2 4 3 1095 2 1 00000000",
                                        "3 0000000000 0000000000 1090 2 1 00000000",
                                        "4 0000000000 0000000000 1090 1 1 00000000"}));
    EXPECT_EQ(file("-PEDIG ID TABLE.txt"),
              crlf({"PEDIG ID\tRAW ID\tCOHORT", "1\t3\t95", "2\t4\t95", "3\t1\t90", "4\t2\t90"}));
}

// Without the sex column the file holds identifiers, sires and dams of
// every cohort; every parent that is no individual gets a founder line,
// also one whose number lies above the first individual's, and no
// individual gets a second line. A parent 0 is -1.
TEST_F(PedigTest, IdentifiersOnlyWithoutTheSexColumn) {
    setUp({{"A", "5", "2", "9", "1990", "1", "1", "1"},
           {"A", "3", "0", "5", "2000", "1", "1", "1"},
           {"A", "5", "7", "7", "2000", "1", "1", "1"}});
    option(kCohortCol, 5);
    EXPECT_WRITE(Pedig, R"(
msgbox "Incomplete Data" "The PEDIG input file will only contain Individual, Sire, and Dam ID's because the 'Cohort/Birth' or 'Sex' column(s) were not selected." information OK -> OK
)");
    EXPECT_EQ(file("-PEDIG.txt"), crlf({"2 4 3", "1 2 -1", "3 0000000000 0000000000", "4 0000000000 0000000000"}));
    EXPECT_EQ(file("-PEDIG ID TABLE.txt"), crlf({"PEDIG ID\tRAW ID", "2\t5", "1\t3", "3\t2", "4\t9"}));
}

// Full layout: a parent with no record of its own still gets one founder
// line (birth date 0, no sex, population 0), so that every number the file
// names is defined; an individual "0" is nobody's unknown parent.
TEST_F(PedigTest, EveryParentGetsOneFounderLineInTheFullLayout) {
    setUp({{"A", "0", "0", "0", "1990", "2", "1", "1"}, {"A", "3", "0", "9", "2000", "1", "1", "1"}});
    full();
    EXPECT_WRITE(Pedig, everyPick());
    EXPECT_EQ(file("-PEDIG.txt"), crlf({"1 -1 -1 1990 2 A 00000000", "2 3 -1 2000 1 A 00000000",
                                        "3 0000000000 0000000000 0 0 00000000"}));
    EXPECT_EQ(file("-PEDIG ID TABLE.txt"),
              crlf({"PEDIG ID\tRAW ID\tCOHORT", "1\t0\t1990", "2\t3\t2000", "3\t9\t"}));
}

// Codes left over: No asks again with every code back in the list; Yes
// deselects the sex column for the writers that follow, and the file holds
// identifiers only.
TEST_F(PedigTest, ResidualSexLabelsDeselectTheSexColumn) {
    setUp(kWorked);
    full();
    untick(kPopCol);
    EXPECT_WRITE(Pedig, R"(
dialog "Sex Identification for PEDIG"
  click cmdParentAdd
  click cmdSelCohort
msgbox "Residual Sex Labels" "All sex labels must be used. If there are individuals of unknown sex then the Column Containing Sex must be deselected.\r\rDo you want to deselect the Column Containing Sex?" question YesNo -> No
dialog "Sex Identification for PEDIG"
  expect lstCohorts items "2|1"
  click cmdParentAdd
  click cmdSelCohort
msgbox "Residual Sex Labels" -> Yes
)");
    EXPECT_FALSE(session().spec().ticked(kSexCol));
    EXPECT_EQ(file("-PEDIG.txt"),
              crlf({"1 -1 -1", "2 -1 -1", "3 2 1", "4 2 1"}));
}

TEST_F(PedigTest, SexCodesInNeitherListGiveNoSexField) {
    Rows rows = kWorked;
    rows[2][5] = kNothing;
    setUp(rows);
    full();
    EXPECT_WRITE(Pedig, everyPick("  expect lstCohorts items \"2|1\"\n"));
    EXPECT_EQ(file("-PEDIG.txt"), crlf({"1 -1 -1 1990 2 A 00000000", "2 -1 -1 1990 1 A 00000000",
                                        "3 2 1 2000 A 00000000", "4 2 1 2000 2 A 00000000"}));
}

TEST_F(PedigTest, MissingColumnsWriteNothing) {
    setUp(kWorked);
    untick(kParent2Col);
    expectRefusal(Pedig, R"(msgbox "Input Error" "A PEDIG input file cannot be created because 'Individual ID', 'Known Parent 1', or 'Known Parent 2' column(s) were not selected." information OK -> OK)");
}

TEST_F(PedigTest, ACohortThatIsNoNumberStopsTheRun) {
    Rows rows = kWorked;
    rows[3][4] = "";
    setUp(rows);
    full();
    untick(kPopCol);
    EXPECT_WRITE(Pedig, R"(
dialog "Sex Identification for PEDIG"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for PEDIG"
  expect lstCohorts items "NULL|1990|2000"
  click cmdParentAdd
  click cmdSelCohort
)");
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->kind(), RunFailure::Kind::NotANumber);
}

TEST_F(PedigTest, AMissingOutputFolderStopsTheRun) {
    setUp(kWorked);
    full();
    expectMissingFolderFails(Pedig);
}

}  // namespace
}  // namespace moltra::test
