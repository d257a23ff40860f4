// KINGROUP: group, identifier, known parents and "allele/allele" fields,
// an empty allele for a missing one.
#include <string>

#include "writers/sibship/sibship_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class KingroupTest : public SibshipTest {
protected:
    void withParents() {
        table({{"Pop", "Id", "Sire", "Dam", "Loc A", "Loc A", "Loc B", "Loc B"},
               {"A", "a1", "s1", "d1", "112", "114", "201", "201"},
               {"A", "a2", "", "d1", "0", "114", "203", "0"},
               {"B", "b1", "s2", "d2", "0", "0", "201", "203"},
               {"B", "b2", "s2", "", "112", "116", "201", "203"}});
        layout(2, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kParent1Col, 3}, {kParent2Col, 4}});
    }
};

// Populations chosen B, A, both known parents, a base name with a blank:
// the whole file byte for byte, missing alleles included.
TEST_F(KingroupTest, GroupsAndKnownParentsMatchTheGoldenFile) {
    withParents();
    output("kin grp");
    EXPECT_WRITE(KinGroup, oneListChooser("Population Selection for KINGROUP", "Populations", "Select Populations") + R"(
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  click cmdParentAdd
  click cmdSelCohort
)");
    expectGolden("-KINGROUP.txt", "sibship", "kin grp-KINGROUP.txt");
}

// Only the mandatory options, three loci: generic headings, "Group 1" and
// the row's place as identifier.
TEST_F(KingroupTest, MandatoryOptionsOnly) {
    table({{"1", "2", "3", "4", "5", "6"}, {"7", "8", "0", "9", "10", "0"}});
    layout(3, 1, 1);
    write(KinGroup);
    EXPECT_EQ(file("-KINGROUP.txt"), crlf({"*run", "Group\tInd ID\tLocus-1\tLocus-2\tLocus-3",
                                           "Group 1\t1\t1/2\t3/4\t5/6", "Group 1\t2\t7/8\t/9\t10/"}));
}

// KinGroup 2 takes only an empty allele as missing (its reader skips an
// allele of no characters; any other text is an allele of the locus): a
// missing first, second or both alleles leave their places empty.
TEST_F(KingroupTest, MissingAllelesAreEmpty) {
    table({{"0", "9", "8", "0", "0", "0"}});
    layout(3, 1, 1);
    write(KinGroup);
    EXPECT_EQ(file("-KINGROUP.txt"),
              crlf({"*run", "Group\tInd ID\tLocus-1\tLocus-2\tLocus-3", "Group 1\t1\t/9\t8/\t/"}));
}

// Headings ticked, populations and identifiers not: the first two headings
// come from the columns the boxes hold; one parent field; the identifiers
// are row places with a gap where the cohort filter left a row out.
TEST_F(KingroupTest, HeadingsOfUntickedBoxesAndRowPlacesWithGaps) {
    sibPops();
    untick(kPopCol);
    untick(kIndCol);
    option(kParent1Col, 3);
    EXPECT_WRITE(KinGroup, R"(
dialog "Cohort Selection for KINGROUP"
  expect lblCohorts caption "Cohorts"
  expect cmdSelCohort caption "Select Cohorts"
  highlight lstCohorts "NULL" "2001"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-KINGROUP.txt"),
              crlf({"*run", "Pop\tId\tBorn\tLoc A\tLoc B", "Group 1\t1\t2001\t112/114\t201/201",
                    "Group 1\t3\t2001\t116/116\t/", "Group 1\t6\t2001\t112/112\t203/201"}));
}

// Without the missing-data option only "~" is missing; nothing chosen is
// turned down and leaves the earlier file as it was.
TEST_F(KingroupTest, TildeMissingCodeAndEmptyChoice) {
    table({{"P", "0", "~", "", "7"}}, "~");
    layout(2, 1, 2);
    untick(kHeadingRow);
    write(KinGroup);
    EXPECT_EQ(file("-KINGROUP.txt"), crlf({"*run", "Group\tInd ID\tLocus-1\tLocus-2", "Group 1\t1\t0/\t/7"}));

    option(kPopCol, 1);
    EXPECT_WRITE(KinGroup, emptyUseLeft("Population Selection for KINGROUP", "KINGROUP"));
    // The file of the first run stays as it was.
    EXPECT_EQ(file("-KINGROUP.txt"), crlf({"*run", "Group\tInd ID\tLocus-1\tLocus-2", "Group 1\t1\t0/\t/7"}));
}

}  // namespace
}  // namespace moltra::test
