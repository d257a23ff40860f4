// The MLNE writer: focal and source populations, picked temporal samples,
// allele counts per sample and for the pooled source.
#include "core/output_file.h"
#include "writers/writers.h"
#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

// Allele lists 150, 152, 156 and 98, 100; focal A in 2000 and 2002,
// source B in other years.
const Rows kFocalSource = {
    {"Pop", "Id", "Cohort", "L1", "L1", "L2", "L2"},
    {"B", "b1", "1999", "150", "156", "98", "100"},
    {"A", "a3", "2002", "152", "156", "100", "100"},
    {"A", "a1", "2000", "150", "152", "98", "98"},
    {"B", "b2", "", "150", "150", "100", "100"},
    {"A", "a2", "2000", "152", "152", "98", "100"},
    {"A", "a4", "2002", "156", "156", "0", "0"},
};

class MlneTest : public TemporalWriterTest {
protected:
    void focalSource(bool populations = true) {
        table(kFocalSource);
        layout(2, 2, 4);
        option(kHeadingRow, 1);
        if (populations) option(kPopCol, 1);
        options({{kIndCol, 2}, {kCohortCol, 3}});
        output("focal source");
        prepareRun();
    }
};

// The worked example: the source counts every cohort, blank included; the
// rows end grouped by population, each population in cohort order.
TEST_F(MlneTest, FocalAndSourceMatchTheGoldenFile) {
    focalSource();
    EXPECT_WRITE(MLNE, R"(
dialog "Population Identification for MLNE"
  expect lblCohorts caption "Populations"
  expect lblMale caption "Source"
  expect lblFemale caption "Focal"
  expect cmdSelCohort caption "Select Populations"
  expect lstCohorts items "B|A"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Selection for MLNE"
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Use"
  expect lblFemale caption ""
  expect lstOffspring disabled
  expect lstCohorts items "2000|2002"
  click cmdParentAddAll
  click cmdSelCohort
expect form Form12 unloaded
)");
    expectGolden("-MLNE.txt", "effective_size", "focal_source-MLNE.txt");
    EXPECT_EQ(rowOrder(), "b1 b2 a1 a2 a3 a4 ");
    EXPECT_EQ(session().table.text(3, 3), "NULL");
    EXPECT_EQ(session().data.cohorts.cohortNum, 2);
    expectRunsAsTheTableHasThem();
}

// Sources only: the chooser comes back with the sources still in place.
// Samples go in the order picked; the times are 0..n-1 whatever the years.
TEST_F(MlneTest, AFocalPopulationIsRequiredAndSamplesKeepThePickOrder) {
    focalSource();
    EXPECT_WRITE(MLNE, R"(
dialog "Population Identification for MLNE"
  click cmdParentAdd
  click cmdSelCohort
msgbox "No Focal Population" "There must be a focal population." information OK -> OK
dialog "Population Identification for MLNE"
  expect lstParents items "B"
  click cmdOffspringAdd
  click cmdSelCohort
dialog "Cohort Selection for MLNE"
  highlight lstCohorts "2000" "2002"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MLNE.txt"), crlf({"1", "5000", "3", "0", "2", "3,2", "1", "0", "", "0\t1\t3", "0\t2", "",
                                       "3\t0\t1", "1\t3", "", "1"}));
}

// Focal populations only: the whole table is cohort-sorted, so a blank
// cohort anywhere stops the run, and no file replaces an earlier one.
TEST_F(MlneTest, WithoutASourceABlankCohortStopsTheRunBeforeTheFileIsOpened) {
    focalSource();
    std::filesystem::create_directories(folder());
    { LineWriter earlier(path("-MLNE.txt")); earlier.line("earlier"); }
    EXPECT_WRITE(MLNE, R"(
dialog "Population Identification for MLNE"
  click cmdOffspringAddAll
  click cmdSelCohort
)");
    ASSERT_TRUE(failure());
    EXPECT_EQ(file("-MLNE.txt"), crlf({"earlier"}));
}

// One population: no role chooser, flag 0, no source block; a blank
// cohort is offered as "NULL".
TEST_F(MlneTest, WithOnePopulationEveryRowIsFocal) {
    focalSource(false);
    EXPECT_WRITE(MLNE, R"(
dialog "Cohort Selection for MLNE"
  expect lstCohorts items "NULL|1999|2000|2002"
  highlight lstCohorts "NULL" "1999"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MLNE.txt"), crlf({"0", "5000", "3", "0", "2", "3,2", "1", "0", "", "1\t0\t1", "1\t1", ""}));
}

TEST_F(MlneTest, RefusalsWriteNoFile) {
    focalSource(false);
    untick(kCohortCol);
    EXPECT_WRITE(MLNE, R"(msgbox "No Cohort/Birth Information" "To create a MLNE input file, you must use the column containing cohort/birth information for temporal sample differentiation." information OK -> OK)");
    option(kCohortCol, 3);
    for (std::int32_t r = 2; r <= session().table.lastRow(); ++r) session().table.setText(r, 3, "2000");
    EXPECT_WRITE(MLNE, R"(msgbox "Only 1 Cohort Sample" "There must be at least two cohort (temporal) samples to create an MLNE input file." information OK -> OK)");
    EXPECT_TRUE(filesWritten().empty());
}

// A cohort cell 2000.0 is offered as 2000 and counted with it; no pick
// writes a file with no sample block.
TEST_F(MlneTest, ACohortWrittenOtherwiseCountsWithTheNumberOffered) {
    table({{"C", "L", "L"}, {"2000.0", "1", "2"}, {"2000", "2", "2"}, {"2001", "1", "1"}});
    layout(1, 2, 2);
    option(kCohortCol, 1);
    prepareRun();
    EXPECT_WRITE(MLNE, R"(
dialog "Cohort Selection for MLNE"
  expect lstCohorts items "2000|2001"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MLNE.txt"), crlf({"0", "5000", "3", "0", "1", "2", "1", "0", "", "1\t3", ""}));
    EXPECT_WRITE(MLNE, R"(
dialog "Cohort Selection for MLNE"
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MLNE.txt"), crlf({"0", "5000", "3", "0", "1", "2", "0", "", ""}));
}

// A locus whose cells are all missing has no alleles: 0 on the allele
// line and an empty count line in every block.
TEST_F(MlneTest, ALocusWithoutAllelesHasEmptyCountLines) {
    table({{"C", "L", "L", "M", "M"}, {"1", "5", "7", "0", "0"}, {"2", "7", "7", "0", "0"}});
    layout(2, 2, 2);
    option(kCohortCol, 1);
    prepareRun();
    EXPECT_WRITE(MLNE, R"(
dialog "Cohort Selection for MLNE"
  click cmdParentAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(file("-MLNE.txt"), crlf({"0", "5000", "3", "0", "2", "2,0", "2", "0,1", "", "1\t1", "", "", "0\t2", "",
                                       ""}));
}

}  // namespace
}  // namespace moltra::test
