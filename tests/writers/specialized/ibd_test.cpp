// The IBD writer: chosen populations and cohorts, allele index codes over
// the allele lists of the chosen rows, which stay its own: the later
// writers of the run list the alleles of every row.
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class IbdTest : public MultiWriterTest {
protected:
    // Positions 0 up to two past the last allele, as allele() reads them.
    std::vector<std::string> list(std::int32_t locus) {
        const auto& alleles = session().data.alleles;
        std::vector<std::string> out;
        for (std::int32_t a = 0; a <= alleles.alleleList.count(locus) + 1; ++a) out.push_back(alleles.allele(locus, a));
        return out;
    }
};

// Three lakes in table order A, B, C (the run groups them), a cohort column
// and two loci.
const Rows kIbdLakes = {
    {"Lake", "Id", "Year", "L1", "L1", "L2", "L2"},
    {"Lake A", "a1", "2000", "102", "98", "5", "5"},
    {"Lake B", "b1", "2000", "100", "102", "0", "7"},
    {"Lake A", "a2", "2001", "98", "98", "6", "5"},
    {"Lake B", "b2", "2000.0", "98", "102", "7", "5"},
    {"Lake C", "c1", "2000", "99", "99", "9", "9"},
    {"Lake A", "a3", "2000", "102", "100", "5", "7"},
};

// Populations chosen B then A number B's rows 1 and A's 2 while the lines
// keep the table's order; only the chosen rows list their alleles, text
// cells sort as texts (100, 102, 98); a missing allele blanks its locus but
// its partner is listed; "2000.0" belongs to the cohort shown as 2000; the
// loci number is written as typed.
TEST_F(IbdTest, WorkedExampleMatchesTheGoldenFiles) {
    table(kIbdLakes);
    layout(2, 2, 4);
    option(kLociNum, std::string("02"));
    options({{kPopCol, 1}, {kCohortCol, 3}});
    output("two lakes");
    prepareRun();
    const AlleleTable run = session().data.alleles;
    EXPECT_WRITE(IBD, oneListChooser("Population Selection for IBD", "Populations", "Select Populations") + R"(
  expect lstCohorts items "Lake A|Lake B|Lake C"
  select lstCohorts "Lake A"
  select lstCohorts "Lake B"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "Lake B|Lake A"
  click cmdSelCohort
)" + oneListChooser("Cohort Selection for IBD", "Cohorts", "Select Cohorts") + R"(
  click cmdParentAdd
  click cmdSelCohort
expect form Form12 unloaded
)");
    // The blank of the base name becomes "_".
    output("two_lakes");
    expectGolden("-IBD.txt", "specialized", "two_lakes-IBD.txt");
    expectGolden("-IBD-POPULATION NAMES.txt", "specialized", "two_lakes-IBD-POPULATION NAMES.txt");

    // The later writers of the run see the lists of every row, not IBD's.
    const AlleleTable& alleles = dataset::runAlleles(session());
    EXPECT_EQ(list(1), (std::vector<std::string>{"", "98", "99", "100", "102", ""}));
    EXPECT_EQ(alleles.alleleList, run.alleleList);
    EXPECT_EQ(alleles.alleleNum, run.alleleNum);
    EXPECT_EQ(alleles.repeatSize, run.repeatSize);
    // The pick stays with the writer: the population runs are the table's.
    const PopulationRuns left = session().data.runs;
    dataset::popCount(session());
    EXPECT_EQ(left.popNum, session().data.runs.popNum);
    EXPECT_EQ(left.popIDs, session().data.runs.popIDs);
}

// Without population and cohort columns every row is chosen with number 1
// and no key is written. Alleles need not be numbers; index codes are
// joined smaller-as-text first, so 2 and 10 give 10,2.
TEST_F(IbdTest, EveryRowWithoutPopulationsOrCohorts) {
    table({{"L", "L"}, {"b", "j"}, {"a", "c"}, {"d", "e"}, {"g", "f"}, {"h", "i"}, {"0", "k"}});
    layout(1, 2, 1);
    prepareRun();
    write(IBD);
    EXPECT_EQ(file("-IBD.txt"), crlf({"1 LOCI 11 ALLELES 6 INDIVIDUALS", "1\t10,2", "1\t1,3", "1\t4,5", "1\t6,7",
                                      "1\t8,9", "1\t0,0", "0\t0,0"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-IBD.txt"});
    // Its list of texts is its own: the run lists numbers alone.
    EXPECT_EQ(dataset::runAlleles(session()).alleleNum, (std::vector<std::int32_t>{0, 0}));
}

// No population chosen is turned down: no file without one individual.
TEST_F(IbdTest, NoPopulationChosen) {
    table(kIbdLakes);
    layout(2, 2, 4);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(IBD, emptyUseLeft("Population Selection for IBD", "IBD"));
    EXPECT_TRUE(filesWritten().empty());
}

// The individual count is the largest population's; typed numbers (a
// database import) sort by value.
TEST_F(IbdTest, LargestPopulationCountsAndTypedNumbersSortByValue) {
    table({{"P", "L", "L"}, {"A", "", ""}, {"B", "", ""}, {"B", "", ""}, {"B", "", ""}});
    const char* const cells[][2] = {{"102", "98"}, {"100", "102"}, {"98", "98"}, {"100", "100"}};
    for (std::int32_t r = 2; r <= 5; ++r)
        for (std::int32_t c = 2; c <= 3; ++c) session().table.setNumber(r, c, cells[r - 2][c - 2]);
    layout(1, 2, 2);
    option(kPopCol, 1);
    prepareRun();
    EXPECT_WRITE(IBD, R"(
dialog "Population Selection for IBD"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-IBD.txt"), crlf({"1 LOCI 3 ALLELES 3 INDIVIDUALS", "1\t1,3", "2\t2,3", "2\t1,1", "2\t2,2",
                                      "0\t0,0"}));
    EXPECT_EQ(list(1), (std::vector<std::string>{"", "98", "100", "102", ""}));
}

// An empty cell or an empty database field is no allele: its locus is
// written 0,0 and it never enters the list as an empty entry, which would
// cut the list short.
TEST_F(IbdTest, EmptyCellsAreNoAlleles) {
    table({{"L", "L", "L", "L"}, {"", "4", "3", kNull}, {"4", "2", kNothing, "3"}, {"2", "2", "3", "3"}});
    layout(2, 2, 1);
    prepareRun();
    write(IBD);
    EXPECT_EQ(file("-IBD.txt"), crlf({"2 LOCI 2 ALLELES 3 INDIVIDUALS", "1\t0,0\t0,0", "1\t1,2\t0,0", "1\t1,1\t1,1",
                                      "0\t0,0\t0,0"}));
    EXPECT_EQ(list(1), (std::vector<std::string>{"", "2", "4", ""}));
    EXPECT_EQ(list(2), (std::vector<std::string>{"", "3", ""}));
    EXPECT_EQ(dataset::runAlleles(session()).alleleNum, (std::vector<std::int32_t>{0, 2, 1}));
}

// COLONY v2.0 follows IBD in a run and lists the alleles of every row, 14
// and 16 of the cohort IBD left out among them.
TEST_F(IbdTest, ColonyV2LaterInTheRunListsEveryRowsAlleles) {
    table({{"C", "L", "L"}, {"1", "12", "10"}, {"2", "14", "16"}, {"1", "12", "12"}});
    layout(1, 2, 2);
    option(kCohortCol, 1);
    session().run.parentOffspring = ParentOffspring::Offspring;
    prepareRun();
    EXPECT_WRITE(
        [](Session& s) {
            IBD(s);
            Colonyv2(s);
        },
        R"(
dialog "Cohort Selection for IBD"
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort identification for COLONY V2"
  click cmdOffspringAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-IBD.txt"), crlf({"1 LOCI 2 ALLELES 2 INDIVIDUALS", "1\t1,2", "1\t2,2", "0\t0,0"}));
    const std::string colony = file("-COLONY_V2 NON-WINDOWS PLATFORM.txt");
    EXPECT_NE(colony.find(crlf({"4  ! Number of alleles per locus", "10 12 14 16"})), std::string::npos) << colony;
}

TEST_F(IbdTest, MissingFolderStopsTheRun) {
    table({{"L", "L"}, {"1", "2"}});
    layout(1, 2, 1);
    expectMissingFolderFails(IBD);
}

}  // namespace
}  // namespace moltra::test
