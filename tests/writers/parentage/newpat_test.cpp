// The NEWPAT writer: offspring (alone, flagged, or in families under their
// known parents) and the putative parents of the sex the known parents
// leave open.
#include <string>
#include <vector>

#include "core/raw_data_spec.h"
#include "writers/writers.h"
#include "writers/parentage/parentage_fixture.h"

namespace moltra::test {
namespace {

const Rows kNewpatRows = {
    {"Pop", "Id", "Cohort", "Sex", "Dad", "L1", "L1", "L2", "L2"},
    {"A", "M1", "1990", "M", "", "150", "152", "0", "0"},
    {"A", "F1longidentifier", "1990", "F", "", "100", "100", "100", "100"},
    {"A", "o1", "2000", "F", "F1longidentifier", "152", "150", "150", "0"},
    {"A", "o2", "2000", "M", "F1longidentifier", "0", "152", "150", "150"},
    {"A", "o3", "2000", "M", "M1", "150", "150", "152", "152"},
    {"A", "o4", "2000", "F", "0", "150", "150", "150", "150"},
    {"A", "o5", "2000", "F", "ghost", "150", "150", "150", "150"},
    {"A", "o7", "2000", "F", "F1longidentifier", "0", "0", "100", "150"},
    {"A", "M2", "1990", "M", "", "152", "152", "100", "100"},
    {"A", "X1", "1990", "X", "", "100", "152", "100", "100"},
    {"B", "o6", "2000", "F", "F1longidentifier", "150", "150", "150", "150"},
};

// Population A, M male, F female, X left; 1990 parents, 2000 offspring.
const std::string kNewpatChoices = R"(
dialog "Population Selection for NEWPAT"
  expect lstCohorts items "A|B"
  click cmdParentAdd
  click cmdSelCohort
dialog "Sex Identification for NEWPAT"
  expect lstCohorts items "M|F|X"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Identification for NEWPAT"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
expect form Form12 unloaded
)";

class NewPatTest : public ParentageTest {
protected:
    void SetUp() override { fill(kNewpatRows); }
    void fill(const Rows& rows) {
        table(rows);
        layout(2, 2, 6);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5}});
    }
};

// Families: each known parent once before its offspring, its identifier cut
// to eight characters; offspring whose parent names nobody, is not in the
// data or not among the taking-part rows are left out. The first known
// parent is female, so only the male candidates are putative parents.
TEST_F(NewPatTest, FamiliesMatchTheGoldenFiles) {
    EXPECT_WRITE(NewPat, kNewpatChoices);
    expectGolden("-NEWPAT-KNOWN PARENTS AND PROGENY.txt", "parentage", "newpat-KNOWN PARENTS AND PROGENY.txt");
    expectGolden("-NEWPAT-PUTATIVE PARENTS.txt", "parentage", "newpat-PUTATIVE PARENTS.txt");
}

// The sex of the known parents decides the putative parents: a male first
// lists the females; a parent of neither code lists every candidate with
// its own letter.
TEST_F(NewPatTest, KnownParentsSexDecidesThePutativeParents) {
    struct Case {
        const char* firstParent;  // the known parent of the first offspring
        std::string putative;
    } cases[] = {
        {"M1", crlf({"1,6,2", "F1longid,F,100,100,100,100"})},
        {"X1", crlf({"4,6,2", "M1,M,150,152,0,0", "F1longid,F,100,100,100,100", "M2,M,152,152,100,100",
                     "X1,U,100,152,100,100"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstParent);
        Rows rows = kNewpatRows;
        rows[3][4] = c.firstParent;
        fill(rows);
        EXPECT_WRITE(NewPat, kNewpatChoices);
        EXPECT_EQ(file("-NEWPAT-PUTATIVE PARENTS.txt"), c.putative);
    }
}

// Without a known-parent column every offspring row is written as "O" and
// every candidate parent with its letter.
TEST_F(NewPatTest, PlainOffspringLayout) {
    untick(kParent1Col);
    EXPECT_WRITE(NewPat, kNewpatChoices);
    EXPECT_EQ(file("-NEWPAT-KNOWN PARENTS AND PROGENY.txt"),
              crlf({"6,6,2", "o1,O,152,150,150,0", "o2,O,0,152,150,150", "o3,O,150,150,152,152",
                    "o4,O,150,150,150,150", "o5,O,150,150,150,150", "o7,O,0,0,100,150"}));
    EXPECT_EQ(file("-NEWPAT-PUTATIVE PARENTS.txt"),
              crlf({"4,6,2", "M1,M,150,152,0,0", "F1longid,F,100,100,100,100", "M2,M,152,152,100,100",
                    "X1,U,100,152,100,100"}));
}

// A known-parent column without identifiers: the offspring whose parent
// names someone, with "Ind-" labels, no parent records; without a sex
// column every candidate is "U".
TEST_F(NewPatTest, FlaggedOffspringLayout) {
    untick(kIndCol);
    untick(kSexCol);
    const std::string choices = R"(
dialog "Population Selection for NEWPAT"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for NEWPAT"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)";
    EXPECT_WRITE(NewPat, choices);
    EXPECT_EQ(file("-NEWPAT-KNOWN PARENTS AND PROGENY.txt"),
              crlf({"5,6,2", "Ind-3,O,152,150,150,0", "Ind-4,O,0,152,150,150", "Ind-5,O,150,150,152,152",
                    "Ind-7,O,150,150,150,150", "Ind-8,O,0,0,100,150"}));
    EXPECT_EQ(file("-NEWPAT-PUTATIVE PARENTS.txt"),
              crlf({"4,6,2", "Ind-1,U,150,152,0,0", "Ind-2,U,100,100,100,100", "Ind-9,U,152,152,100,100",
                    "Ind-10,U,100,152,100,100"}));
}

// No population picked is turned down: no files of a header with the count 0.
TEST_F(NewPatTest, NoPopulationPickedIsTurnedDown) {
    EXPECT_WRITE(NewPat, emptyUseLeft("Population Selection for NEWPAT", "NEWPAT"));
    EXPECT_TRUE(filesWritten().empty());
}

// Without a cohort column: the message only, no file, no dialog.
TEST_F(NewPatTest, WithoutCohortColumnIsRefused) {
    untick(kCohortCol);
    expectRefusal(NewPat, R"(msgbox "No Cohort Information" "A NEWPAT file cannot be created because a cohort identifier was not supplied making it impossible to distinguish between parents and offspring." information OK -> OK)");
}

// The first population, the first sex code for the fathers and the next
// for the mothers, the first cohort for the parents and the next for the
// offspring.
const char* const kFirstPicks = R"(
dialog "Population Selection for NEWPAT"
  click cmdParentAdd
  click cmdSelCohort
dialog "Sex Identification for NEWPAT"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Identification for NEWPAT"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)";

// Two offspring that share an identifier but name different parents each
// stay in their own parent's family.
TEST_F(NewPatTest, OffspringSharingAnIdentifierStayWithTheirParents) {
    fill({kNewpatRows[0], kNewpatRows[1], kNewpatRows[2], {"A", "twin", "2000", "F", "M1", "150", "150", "150", "150"},
          {"A", "twin", "2000", "F", "F1longidentifier", "152", "152", "152", "152"}});
    EXPECT_WRITE(NewPat, kFirstPicks);
    EXPECT_EQ(file("-NEWPAT-KNOWN PARENTS AND PROGENY.txt"),
              crlf({"4,6,2", "M1,M,150,152,0,0", "twin,O,150,150,150,150", "F1longid,F,100,100,100,100",
                    "twin,O,152,152,152,152"}));
}

// Families without a single known parent found: no sex is settled, so the
// putative-parents file lists every candidate parent with its letter.
TEST_F(NewPatTest, NoKnownParentFoundListsEveryCandidate) {
    fill({kNewpatRows[0], kNewpatRows[1], kNewpatRows[2], kNewpatRows[7]});
    EXPECT_WRITE(NewPat, kFirstPicks);
    EXPECT_EQ(file("-NEWPAT-KNOWN PARENTS AND PROGENY.txt"), crlf({"0,6,2"}));
    EXPECT_EQ(file("-NEWPAT-PUTATIVE PARENTS.txt"),
              crlf({"2,6,2", "M1,M,150,152,0,0", "F1longid,F,100,100,100,100"}));
}

// Identifiers that share their first eight characters stay apart (NEWPAT
// keys individuals by them): the later one ends with a running number.
TEST_F(NewPatTest, CutIdentifiersStayDistinct) {
    Rows rows = kNewpatRows;
    rows[10][1] = "F1longidX";
    fill(rows);
    untick(kParent1Col);
    EXPECT_WRITE(NewPat, kNewpatChoices);
    EXPECT_EQ(file("-NEWPAT-PUTATIVE PARENTS.txt"),
              crlf({"4,6,2", "M1,M,150,152,0,0", "F1longid,F,100,100,100,100", "M2,M,152,152,100,100",
                    "F1longi2,U,100,152,100,100"}));
}

}  // namespace
}  // namespace moltra::test
