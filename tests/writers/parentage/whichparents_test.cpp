// The WHICHPARENTS writer: parents with sex letters and offspring in a
// GENEPOP-like layout, by the parent/offspring answer.
#include <string>
#include <vector>

#include "core/raw_data_spec.h"
#include "writers/parentage/parentage_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const Rows kWhichParentsRows = {
    {"Pop", "Id", "Cohort", "Sex", "Loc  A", "", "Loc B", ""},
    {"A", "T17", "2001", "F", "102", "104", "0", "0"},
    {"A", "T 18", "2001", "M", "5", "98", "1023", "0"},
    {"A", "x1", "2001", "", "102", "102", "102", "102"},
    {"B", "o1", "2002", "F", "98", "102", "0", "104"},
    {"C", "c1", "2001", "F", "100", "100", "100", "100"},
    {"B", "o2", "01", "M", "100", "100", "100", "100"},
};

const std::string kHead = "run\r\nLoc__A, Loc_B\r\nPop\r\n";

class WhichParentsTest : public ParentageTest {
protected:
    void SetUp() override {
        table(kWhichParentsRows);
        layout(2, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
    }
};

// Parents and offspring: letters F, M and U (an empty sex cell, a code left
// in the source list), padded allele codes, a population left out, and a
// cohort cell "01" that belongs to the item "1" the list offered for it.
TEST_F(WhichParentsTest, ParentsAndOffspringMatchTheGoldenFiles) {
    mode(ParentOffspring::Both);
    EXPECT_WRITE(whichParents, R"(
dialog "Population Selection for WHICHPARENTS"
  expect lblMale caption "Use"
  expect lstOffspring disabled
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "A|B"
  click cmdSelCohort
dialog "Sex Identification for WHICHPARENTS"
  expect lstCohorts items "F|M|"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for WHICHPARENTS"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect lstOffspring enabled
  expect lstCohorts items "1|2001|2002"
  highlight lstCohorts "1" "2001"
  click cmdParentAdd
  click cmdOffspringAddAll
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Loc_B") + R"(expect form Form12 unloaded
)");
    expectGolden("-WHICHPARENTS-PARENTS.txt", "parentage", "whichparents-PARENTS.txt");
    expectGolden("-WHICHPARENTS-OFFSPRING.txt", "parentage", "whichparents-OFFSPRING.txt");
}

// Mode 3 with only parent cohorts leaves the offspring file empty; with no
// cohort picked both files are empty.
TEST_F(WhichParentsTest, EmptyCohortListLeavesItsFileEmpty) {
    mode(ParentOffspring::Both);
    untick(kPopCol);
    untick(kSexCol);
    EXPECT_WRITE(whichParents, R"(
dialog "Cohort Identification for WHICHPARENTS"
  highlight lstCohorts "1" "2001"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Loc_B"));
    EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"),
              kHead + crlf({"T17U ,  102104 000000", "T 18U ,  005098 004000", "x1U ,  102102 002002",
                            "c1U ,  100100 001001"}));
    EXPECT_EQ(file("-WHICHPARENTS-OFFSPRING.txt"), "");

    EXPECT_WRITE(whichParents, "dialog \"Cohort Identification for WHICHPARENTS\"\n  click cmdSelCohort\n" + rankNotice("WHICHPARENTS", "Loc_B"));
    EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"), "");
    EXPECT_EQ(file("-WHICHPARENTS-OFFSPRING.txt"), "");
}

// Parents only: the cohort chooser captioned for parents; no cohort picked
// leaves the head lines only.
TEST_F(WhichParentsTest, ParentsOnlyWithNoCohortPicked) {
    mode(ParentOffspring::Parents);
    untick(kPopCol);
    untick(kSexCol);
    EXPECT_WRITE(whichParents, R"(
dialog "Parent Cohort Identification for WHICHPARENTS"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption ""
  expect cmdSelCohort caption "Select Cohorts"
  expect lstOffspring disabled
  expect cmdOffspringAdd disabled
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Loc_B"));
    EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"), kHead);
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-WHICHPARENTS-PARENTS.txt"}));
}

// Offspring only: no sex-code chooser and no letters, labels numbering the
// data rows, locus names generated without the heading row.
TEST_F(WhichParentsTest, OffspringOnlyWithoutSexOrIdentifiers) {
    mode(ParentOffspring::Offspring);
    untick(kIndCol);
    untick(kHeadingRow);
    EXPECT_WRITE(whichParents, R"(
dialog "Population Selection for WHICHPARENTS"
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdSelCohort
dialog "Offspring Cohort Identification for WHICHPARENTS"
  expect lblMale caption "Offspring"
  expect lstOffspring disabled
  highlight lstCohorts "1" "2002"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Locus-2"));
    EXPECT_EQ(file("-WHICHPARENTS-OFFSPRING.txt"), crlf({"run", "Locus-1, Locus-2", "Pop", "Ind-4 ,  098102 000003"}));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"run-WHICHPARENTS-OFFSPRING.txt"}));
}

// Parents and offspring without a cohort column: the message only.
TEST_F(WhichParentsTest, BothWithoutCohortColumnIsRefused) {
    mode(ParentOffspring::Both);
    untick(kCohortCol);
    expectRefusal(whichParents, R"(msgbox "Input Error" "WHICHPARENTS input files cannot be created because you have not specified a column containing cohort identification to differentiate between parents and offspring." information OK -> OK)");
}

// Parents only without a cohort column: every row belongs to the one
// cohort "0" offered, whatever the column the unticked box names holds.
TEST_F(WhichParentsTest, ParentsOnlyWithoutCohortColumn) {
    mode(ParentOffspring::Parents);
    untick(kPopCol);
    untick(kSexCol);
    untick(kCohortCol);
    EXPECT_WRITE(whichParents, R"(
dialog "Parent Cohort Identification for WHICHPARENTS"
  expect lstCohorts items "0"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Loc_B"));
    EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"),
              kHead + crlf({"T17U ,  102104 000000", "T 18U ,  005098 004000", "x1U ,  102102 002002",
                            "o1U ,  098102 000003", "c1U ,  100100 001001", "o2U ,  100100 001001"}));
}

// An empty sex cell is of unknown sex when the empty code went into a list
// only with all the other codes, and of that list's sex when the user moved
// it there on its own.
TEST_F(WhichParentsTest, EmptySexCellIsUnknownUnlessItsCodeWasPickedOnItsOwn) {
    mode(ParentOffspring::Parents);
    untick(kPopCol);
    // F female; the empty code goes to the male list with M, then on its own.
    const struct {
        const char* sexPicks;
        const char* x1;
    } runs[] = {
        {"  expect lstCohorts items \"F|M|\"\n  click cmdOffspringAdd\n  click cmdParentAddAll\n",
         "x1U ,  102102 002002"},
        {"  click cmdOffspringAdd\n  highlight lstCohorts \"\"\n  click cmdParentAdd\n  click cmdParentAddAll\n",
         "x1M ,  102102 002002"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.x1);
        EXPECT_WRITE(whichParents, std::string("dialog \"Sex Identification for WHICHPARENTS\"\n") + run.sexPicks +
                                       R"(  click cmdSelCohort
dialog "Parent Cohort Identification for WHICHPARENTS"
  highlight lstCohorts "1" "2001"
  click cmdParentAdd
  click cmdSelCohort
)" + rankNotice("WHICHPARENTS", "Loc_B"));
        EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"),
                  kHead + crlf({"T17F ,  102104 000000", "T 18M ,  005098 004000", run.x1, "c1F ,  100100 001001"}));
    }
}

// Birth dates as cohorts: each date offered once and apart from the others,
// each individual written once; "20010101.0" is the date 20010101.
TEST_F(WhichParentsTest, BirthDatesAreCohortsOfTheirOwn) {
    table({{"Pop", "Id", "Cohort", "Sex", "L", ""},
           {"A", "a", "20010101", "F", "1", "2"},
           {"A", "b", "20010102", "F", "1", "2"},
           {"A", "c", "20010103", "F", "1", "2"},
           {"A", "d", "20010101.0", "F", "1", "2"}});
    layout(1, 2, 5);
    mode(ParentOffspring::Parents);
    untick(kPopCol);
    untick(kSexCol);
    EXPECT_WRITE(whichParents, R"(
dialog "Parent Cohort Identification for WHICHPARENTS"
  expect lstCohorts items "20010101|20010102|20010103"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-WHICHPARENTS-PARENTS.txt"),
              crlf({"run", "L", "Pop", "aU ,  001002", "bU ,  001002", "cU ,  001002", "dU ,  001002"}));
}

}  // namespace
}  // namespace moltra::test
