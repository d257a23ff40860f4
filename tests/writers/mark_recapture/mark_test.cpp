#include "writers/writers.h"

#include "writers/mark_recapture/capture_fixture.h"
#include "dataset/populations.h"
#include "writers/common/covariate_dialog.h"

namespace moltra::test {
namespace {

class MarkTest : public CaptureTest {};

TEST_F(MarkTest, WorkedExample) {
    workedExample();
    EXPECT_WRITE(Mark, twoCovariates() + choices("MARK"));
    expectGolden("-MARK.inp", "mark_recapture", "worked_example-MARK.inp");
    // Both dialogs are gone; the pick stayed with the writer, and the
    // population runs are the table's.
    auto* dialog = session().loaded<common::CovariateDialog>();
    EXPECT_TRUE(!dialog || dialog->unloaded());
    const PopulationRuns left = session().data.runs;
    dataset::popCount(session());
    EXPECT_EQ(left.popNum, session().data.runs.popNum);
    EXPECT_EQ(left.popIDs, session().data.runs.popIDs);
}

TEST_F(MarkTest, WithoutOptionalColumnsEveryTakenOccasionIsOne) {
    workedExample();
    untick(kStrataCol);
    untick(kGroupCol);
    untick(kDeathCol);
    EXPECT_WRITE(Mark, noCovariates() + choices("MARK"));
    EXPECT_EQ(file("-MARK.inp"), crlf({"/* No multi-strata column was specified. */", "",
                                       "/* No group column was specified. */", "",
                                       "/* No permanent immigration/death column was specified. */", "",
                                       "/* No covariates were specified. */", "",
                                       "/* There were 3 encounter occasions. */", "", "/* G7 */ 110 1;",
                                       "/* F 12 */ 101 1;"}));
}

TEST_F(MarkTest, DeathMarksOnlyFromRecordsOfTheTable) {
    // Without groups: " -1" for F 12 (death 1 on a chosen record); G7's "D"
    // stands on sample 4, which is not chosen.
    workedExample();
    untick(kGroupCol);
    EXPECT_WRITE(Mark, noCovariates() + choices("MARK"));
    const std::string text = file("-MARK.inp");
    EXPECT_NE(text.find("/* G7 */ AB0 1;\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("/* F 12 */ A0B -1;\r\n"), std::string::npos) << text;
}

struct CheckCase {
    const char* name;
    std::vector<int> given;
    const char* message;
};

class MarkChecks : public CaptureTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MarkChecks, MissingColumnsAreRefusedInOrder) {
    workedExample();
    for (int opt : {kPopCol, kSampleCol, kIndCol}) untick(opt);
    for (int opt : GetParam().given) option(opt, opt == kPopCol ? 1 : opt == kIndCol ? 2 : 3);
    EXPECT_WRITE(Mark, std::string("msgbox \"Input Error\" \"") + GetParam().message + "\" information OK -> OK\n");
    EXPECT_TRUE(filesWritten().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkChecks,
    ::testing::Values(
        CheckCase{"none", {}, "You must specify a population identifier column in order to create a MARK input file."},
        CheckCase{"popOnly",
                  {kPopCol},
                  "You must specify a column containing sample number in order to create a MARK input file."},
        CheckCase{"noIndividual",
                  {kPopCol, kSampleCol},
                  "You must specify an individual identifier column in order to create a MARK input file."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MarkTest, CovariateCountIsAskedUntilItFits) {
    workedExample();
    untick(kStrataCol);
    const std::string bound = "Please enter an integer greater than or equal to 0 and less than or equal to 10.";
    EXPECT_WRITE(Mark, "input \"Covariates\" default \"0\" -> \"11\"\n"
                       "msgbox \"Input Error\" \"" + bound + "\" information OK -> OK\n"
                       "input \"Covariates\" default \"11\" -> cancel\n"
                       "msgbox \"Input Error\" \"" + bound + "\" information OK -> OK\n"
                       "input \"Covariates\" default \"\" -> \"1\"\n"
                       "dialog \"Covariates\"\n  click cmdChange\n"
                       "input \"Covariates\" default \"1\" -> \"-0.4\"\n" + choices("MARK"));
    EXPECT_NE(file("-MARK.inp").find("/* No covariates were specified. */"), std::string::npos);
}

TEST_F(MarkTest, AnEmptyPopulationChoiceIsTurnedDown) {
    workedExample();
    untick(kStrataCol);
    EXPECT_WRITE(Mark, noCovariates() + emptyUseLeft("Population Selection for MARK", "MARK"));
    EXPECT_TRUE(filesWritten().empty());
}

// The covariate dialog left by its close box or Escape ends the writer as
// a refusal does: nothing written, the dialog gone.
TEST_F(MarkTest, TheCovariateDialogLeftEndsTheWriter) {
    workedExample();
    for (const char* key : {"close", "escape"}) {
        EXPECT_WRITE(Mark, std::string("input \"Covariates\" default \"0\" -> \"1\"\ndialog \"Covariates\"\n  ") + key +
                               "\n");
        EXPECT_TRUE(left()) << key;
        EXPECT_FALSE(written("-MARK.inp")) << key;
        EXPECT_FALSE(session().loaded<common::CovariateDialog>()) << key;
    }
}

TEST_F(MarkTest, StrataBeyondTheAlphabetAreRefused) {
    Rows rows;
    for (int i = 0; i < 27; ++i)
        rows.push_back(
            {"P1", "I" + std::to_string(i), std::to_string(i % 2 + 1), "s" + std::to_string(i), "g", "0", "1", "1", "1", "1"});
    captureTable(rows);
    option(kStrataCol, 4);
    EXPECT_WRITE(Mark, noCovariates() +
                           "dialog \"Population Selection for MARK\"\n  click cmdParentAddAll\n  click cmdSelCohort\n"
                           "msgbox \"Sample Selection\" information OK -> OK\n"
                           "dialog \"Cohort Selection for MARK\"\n  click cmdParentAddAll\n  click cmdSelCohort\n"
                           "msgbox \"Input Error\" \"There are 27 multi-strata values, but only 26 letters (A to Z) "
                           "to code them with; no file was written.\" information OK -> OK\n");
    EXPECT_FALSE(written("-MARK.inp"));
}

TEST_F(MarkTest, ATakenOccasionWithoutAStratumIsRefused) {
    captureTable({{"P1", "A", "1", "s", "g", "0", "1", "1", "1", "1"},
                  {"P1", "B", "2", kNothing, "g", "0", "1", "1", "1", "1"}});
    option(kStrataCol, 4);
    EXPECT_WRITE(Mark, noCovariates() +
                           "dialog \"Population Selection for MARK\"\n  click cmdParentAddAll\n  click cmdSelCohort\n"
                           "msgbox \"Sample Selection\" information OK -> OK\n"
                           "dialog \"Cohort Selection for MARK\"\n  click cmdParentAddAll\n  click cmdSelCohort\n"
                           "msgbox \"Input Error\" \"Every record of a chosen sample must hold a multi-strata value; "
                           "row 3 holds none, so no file was written.\" information OK -> OK\n");
    EXPECT_FALSE(written("-MARK.inp"));
}

TEST_F(MarkTest, MissingFolderStopsTheRun) {
    workedExample();
    output("run", (runner().tmp() / "nowhere").string());
    auto result = writeWith(Mark, noCovariates() + choices("MARK"));
    EXPECT_TRUE(result.ok) << result;
    ASSERT_TRUE(failure());
    EXPECT_EQ(failure()->kind(), RunFailure::Kind::FileWrite);
}

}  // namespace
}  // namespace moltra::test
