// The PEDAPP writer: numeric cohorts or nothing; the chosen individuals in
// table order with their ages counted back from the latest cohort of the
// whole table, and an ID table of line numbers.
#include <string>
#include <vector>

#include "writers/parentage/progeny_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const Rows kAges = {
    {"Pop", "Id", "Cohort", "Sex", "L1", "L1", "L2", "L2"},
    {"North", "n 1", "1998", "M", "152", "156", "0", "140"},
    {"South", "s1", "2003", "", "152", "152", "142", "142"},
    {"North", "n2", "", "F", "150", "0", "140", "142"},
    {"South", "s2", "1990", "F", "150", "150", "140", "140"},
    {"North", "n3", "2000.5", "M", "148", "148", "0", "0"},
};

const char* const kRefusal =
    "msgbox \"No Cohort Data\" \"A PEDAPP input file cannot be created because it requires numerical (e.g. birth "
    "year) cohort data to calculate individual ages.\" information OK -> OK\n";

class PedAppTest : public ProgenyWriterTest {
protected:
    void ages(const Rows& rows = kAges) {
        table(rows);
        layout(2, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
        output("ages");
        prepareRun();
    }
};

// Populations picked in reverse order still come in table order (regrouped
// by the run); a locus with one allele missing is "0" twice; a blank cohort
// (offered as "NULL") is 999, a fractional one a fractional age, the latest
// one 0; an empty sex cell ends the line with a TAB. 1990 is left out.
TEST_F(PedAppTest, ChosenRowsMatchTheGoldenFiles) {
    ages();
    EXPECT_WRITE(PedApp, oneListChooser("Population Selection for PEDAPP", "Populations", "Select Populations") + R"(
  expect lstCohorts items "North|South"
  highlight lstCohorts "North" "South"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "South|North"
  click cmdSelCohort
)" + oneListChooser("Cohort Selection for PEDAPP", "Cohorts", "Select Cohorts") + R"(
  expect lstCohorts items "NULL|1990|1998|2000.5|2003"
  expect lstCohorts highlighted "NULL"
  highlight lstCohorts "1998" "2000.5" "2003"
  click cmdParentAdd
  click cmdSelCohort
expect form Form12 unloaded
)");
    expectGolden("-PEDAPP.txt", "parentage", "ages-PEDAPP.txt");
    expectGolden("-PEDAPP-ID TABLE.txt", "parentage", "ages-PEDAPP-ID TABLE.txt");
}

// Ages count from the latest cohort of the table even when it is not
// chosen; without sex and identifier columns a line ends with the age and
// no ID table is written; without a population column no population dialog.
TEST_F(PedAppTest, AgesCountFromTheLatestCohortOfTheWholeTable) {
    ages();
    untick(kSexCol);
    untick(kIndCol);
    untick(kPopCol);
    EXPECT_WRITE(PedApp, R"(
dialog "Cohort Selection for PEDAPP"
  highlight lstCohorts "1990" "1998"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDAPP.txt"), crlf({"152\t156\t0\t0\t5", "0\t0\t140\t142\t999", "150\t150\t140\t140\t13"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"ages-PEDAPP.txt"});
}

// Birth dates as cohorts: ten dates offered apart and every individual
// written once, with its age in days of the date's number.
TEST_F(PedAppTest, TenBirthDatesKeepTenIndividuals) {
    Rows rows{{"Id", "Cohort", "L", "L"}};
    for (int d = 1; d <= 10; ++d) rows.push_back({"i" + std::to_string(d), std::to_string(20010100 + d), "1", "2"});
    table(rows);
    layout(1, 2, 3);
    option(kCohortCol, 2);
    prepareRun();
    EXPECT_WRITE(PedApp, R"(
dialog "Cohort Selection for PEDAPP"
  expect lstCohorts items "20010101|20010102|20010103|20010104|20010105|20010106|20010107|20010108|20010109|20010110"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDAPP.txt"), crlf({"1\t2\t9", "1\t2\t8", "1\t2\t7", "1\t2\t6", "1\t2\t5", "1\t2\t4",
                                         "1\t2\t3", "1\t2\t2", "1\t2\t1", "1\t2\t0"}));
}

// Ages are the exact decimal differences of the cohorts written.
TEST_F(PedAppTest, AgesAreExactDecimalDifferences) {
    table({{"Id", "Cohort", "L", "L"}, {"a", "2000.1", "1", "2"}, {"b", "1998.5", "1", "2"}, {"c", "1999.95", "1", "2"}});
    layout(1, 2, 3);
    option(kCohortCol, 2);
    prepareRun();
    EXPECT_WRITE(PedApp, R"(
dialog "Cohort Selection for PEDAPP"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDAPP.txt"), crlf({"1\t2\t0", "1\t2\t1.6", "1\t2\t0.15"}));
}

// An empty choice writes an empty file and an ID table of its heading.
TEST_F(PedAppTest, NothingChosenGivesAnEmptyFile) {
    ages();
    EXPECT_WRITE(PedApp, R"(
dialog "Population Selection for PEDAPP"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Cohort Selection for PEDAPP"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDAPP.txt"), "");
    EXPECT_EQ(file("-PEDAPP-ID TABLE.txt"), crlf({"RAW ID\tPEDAPP ID"}));
}

// Without a cohort column, or with one cell (chosen or not) that is neither
// blank nor a number, the writer refuses before any dialog and leaves the
// blank cohort cells untouched; "NULL" from an earlier writer passes.
TEST_F(PedAppTest, NonNumericCohortsAreRefusedBeforeAnyDialog) {
    struct Case {
        const char* name;
        std::string cell;  // row 4's cohort
        bool cohortColumn;
    } cases[] = {{"no cohort column", "1999", false},
                 {"a single blank", " ", true},
                 {"a letter after digits", "1998a", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = kAges;
        rows[4][2] = c.cell;
        ages(rows);
        if (!c.cohortColumn) untick(kCohortCol);
        EXPECT_WRITE(PedApp, kRefusal);
        EXPECT_TRUE(filesWritten().empty());
        EXPECT_EQ(session().table.text(3, 3), "");
    }

    Rows marked = kAges;
    marked[3][2] = "NULL";
    ages(marked);
    untick(kPopCol);
    EXPECT_WRITE(PedApp, R"(
dialog "Cohort Selection for PEDAPP"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PEDAPP.txt"), crlf({"0\t0\t140\t142\t999\tF"}));
}

TEST_F(PedAppTest, AMissingFolderStopsTheRun) {
    ages();
    untick(kPopCol);
    expectMissingFolderStops(PedApp, R"(
dialog "Cohort Selection for PEDAPP"
  click cmdParentAddAll
  click cmdSelCohort
)");
}

}  // namespace
}  // namespace moltra::test
