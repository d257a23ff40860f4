// PRT: allele pairs with the individual and population numbers, and the
// two ID tables.
#include <string>
#include <vector>

#include "writers/sibship/sibship_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class PrtTest : public SibshipTest {};

const std::string kPickBCA = oneListChooser("Population Selection for PRT", "Populations", "Select Populations") + R"(
  highlight lstCohorts "A" "B"
  click cmdParentAdd
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "B|C|A"
  click cmdSelCohort
)";

// Populations chosen B, C, A: the files follow that order, the individual
// numbers run on across populations, and a locus with either allele
// missing is "0" TAB "0".
TEST_F(PrtTest, PopulationsInTheOrderChosenMatchTheGoldenFiles) {
    sibPops();
    untick(kCohortCol);
    output("pops_b_c_a");
    EXPECT_WRITE(PRT, kPickBCA);
    expectGolden("-PRT.txt", "sibship", "pops_b_c_a-PRT.txt");
    expectGolden("-PRT-POPULATION ID TABLE.txt", "sibship", "pops_b_c_a-PRT-POPULATION ID TABLE.txt");
    expectGolden("-PRT-INDIVIDUAL ID TABLE.txt", "sibship", "pops_b_c_a-PRT-INDIVIDUAL ID TABLE.txt");
    expectRunsAsTheTableHasThem();
}

// Without populations, identifiers and cohorts: no dialog, no ID table,
// population number 1 everywhere, every row in table order.
TEST_F(PrtTest, WithoutOptionsOneFileInTableOrder) {
    sibPops();
    untick(kPopCol);
    untick(kIndCol);
    untick(kCohortCol);
    write(PRT);
    EXPECT_EQ(file("-PRT.txt"),
              crlf({"112\t114\t201\t201\t1\t1", "0\t0\t203\t205\t2\t1", "116\t116\t0\t0\t3\t1",
                    "112\t116\t201\t203\t4\t1", "0\t0\t205\t205\t5\t1", "112\t112\t203\t201\t6\t1"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-PRT.txt"});
}

// A chosen population whose rows all fail the cohort filter keeps its line
// and its number; the later population is not moved up.
TEST_F(PrtTest, PopulationWithoutPassingRowsKeepsItsNumber) {
    sibPops();
    EXPECT_WRITE(PRT, R"(
dialog "Population Selection for PRT"
  click cmdParentAddAll
  click cmdSelCohort
dialog "Cohort Selection for PRT"
  expect lstCohorts items "NULL|2001|2002"
  highlight lstCohorts "NULL" "2002"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-PRT.txt"), crlf({"0\t0\t203\t205\t1\t1", "0\t0\t205\t205\t2\t3"}));
    EXPECT_EQ(file("-PRT-POPULATION ID TABLE.txt"), crlf({"POP ID\tPRT ID", "A\t1", "B\t2", "C\t3"}));
    EXPECT_EQ(file("-PRT-INDIVIDUAL ID TABLE.txt"), crlf({"RAW ID\tPRT ID", "a2\t1", "c1\t2"}));
}

// Nothing chosen is turned down: no empty data file and bare tables.
TEST_F(PrtTest, NothingChosenIsTurnedDown) {
    sibPops();
    untick(kCohortCol);
    EXPECT_WRITE(PRT, emptyUseLeft("Population Selection for PRT", "PRT"));
    EXPECT_TRUE(filesWritten().empty());
}

// The missing code is compared as text: with the missing-data option off
// ("~") a "0" is an allele, which PRT's "0" for missing would hide, so its
// locus is written by rank; names go out in Windows-1252.
TEST_F(PrtTest, MissingCodeAndWindows1252Names) {
    table({{"Zo\xC3\xAB", "~", "7", "0", "0"}, {"Zo\xC3\xAB", "12", "~", "", "5"}}, "~");
    layout(2, 1, 2);
    option(kPopCol, 1);
    EXPECT_WRITE(PRT, R"(
dialog "Population Selection for PRT"
  click cmdParentAdd
  click cmdSelCohort
)" + missingRankNotice("PRT", "Locus-2"));
    EXPECT_EQ(file("-PRT.txt"), crlf({"0\t0\t1\t1\t1\t1", "0\t0\t\t2\t2\t1"}));
    EXPECT_EQ(file("-PRT-POPULATION ID TABLE.txt"), crlf({"POP ID\tPRT ID", "Zo\xEB\t1"}));
}

TEST_F(PrtTest, MissingFolderStopsTheRun) {
    sibPops();
    untick(kPopCol);
    untick(kCohortCol);
    expectMissingFolderFails(PRT);
}

}  // namespace
}  // namespace moltra::test
