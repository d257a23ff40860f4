#include "writers/writers.h"

#include "writers/mark_recapture/capture_fixture.h"

namespace moltra::test {
namespace {

class SurgeTest : public CaptureTest {
protected:
    std::string companion(const char* name) { return (std::filesystem::path(folder()) / name).string(); }
};

TEST_F(SurgeTest, WorkedExample) {
    workedExample();
    EXPECT_WRITE(Surge, twoCovariates() + choices("M-SURGE"));
    expectGolden("-M-SURGE ENCOUNTERS.rh", "mark_recapture", "worked_example-M-SURGE ENCOUNTERS.rh");
    expectGoldenAt(companion("filename1"), "mark_recapture", "worked_example-filename1");
    expectGoldenAt(companion("filename2"), "mark_recapture", "worked_example-filename2");
    expectGolden("-M-SURGE COVARIATES.txt", "mark_recapture", "worked_example-M-SURGE COVARIATES.txt");
}

TEST_F(SurgeTest, WithoutGroupsDeathsOrCovariates) {
    workedExample();
    untick(kGroupCol);
    untick(kDeathCol);
    EXPECT_WRITE(Surge, noCovariates() + choices("M-SURGE"));
    EXPECT_EQ(file("-M-SURGE ENCOUNTERS.rh"), crlf({"2 3", "filename1", "filename2", "1 2 0 1", "1 0 2 1"}));
    EXPECT_EQ(readBytes(companion("filename1")), crlf({"1 2 week_3"}));
    EXPECT_FALSE(written("-M-SURGE COVARIATES.txt"));
}

TEST_F(SurgeTest, AStrataColumnIsRequiredBeforeTheIndividualColumn) {
    workedExample();
    untick(kStrataCol);
    untick(kIndCol);
    EXPECT_WRITE(Surge, "msgbox \"Input Error\" \"You must specify a column containing multi-strata data in order to "
                        "create an M-SURGE input file.\" information OK -> OK\n");
    EXPECT_TRUE(filesWritten().empty());
}

TEST_F(SurgeTest, AnEmptyPopulationChoiceIsTurnedDown) {
    workedExample();
    EXPECT_WRITE(Surge, noCovariates() + emptyUseLeft("Population Selection for M-SURGE", "M-SURGE"));
    EXPECT_TRUE(filesWritten().empty());
}

}  // namespace
}  // namespace moltra::test
