#include "writers/mark_recapture/capture_table.h"

#include <string>
#include <vector>

#include "writers/mark_recapture/capture_fixture.h"
#include "dataset/populations.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

using mark_recapture::CaptureTable;

class CaptureTableTest : public CaptureTest {
protected:
    // Rows as (population, individual, sample).
    void rows(const std::vector<std::vector<std::string>>& cells) {
        Rows data;
        for (const auto& c : cells) data.push_back({c[0], c[1], c[2], "s", "g", "0", "1", "1", "1", "1"});
        captureTable(data);
    }
    void choosePops(const std::vector<std::string>& pops) { pops_ = pops; }
    CaptureTable sorted(const std::vector<std::string>& occasions) {
        return mark_recapture::sampleSort(session(), captureColumns(), pops_, occasions);
    }
    std::vector<std::string> pops_;
    RawColumns captureColumns() { return session().columns(mark_recapture::kCaptureColumns); }
    // "A/3" for each record: individual and sample.
    std::vector<std::string> records(const CaptureTable& c) {
        std::vector<std::string> out;
        for (std::int32_t row : c.rows)
            out.push_back(std::string(session().table.text(row, 2)) + "/" + std::string(session().table.text(row, 3)));
        return out;
    }
    std::vector<std::string> ids(const CaptureTable& c) { return {c.rawIDs.begin() + 1, c.rawIDs.end()}; }
};

TEST_F(CaptureTableTest, RecordsGroupByIndividualInOccasionOrder) {
    rows({{"P", "A", "3"}, {"P", "B", "1"}, {"P", "A", "1"}, {"P", "C", "2"}, {"P", "B", "3"}, {"P", "A", "2"}});
    choosePops({"P"});
    const CaptureTable all = sorted({"1", "2", "3"});
    EXPECT_EQ(records(all), (std::vector<std::string>{"A/1", "A/2", "A/3", "B/1", "B/3", "C/2"}));
    EXPECT_EQ(ids(all), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(all.aliasMax(), 3);
    EXPECT_EQ(all.sampleRows(), 6);
    EXPECT_EQ(all.occasion, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 1}));
    EXPECT_EQ(all.firstRow(2), 3);  // B's record of sample 1

    const CaptureTable two = sorted({"3", "1"});
    EXPECT_EQ(records(two), (std::vector<std::string>{"A/3", "A/1", "B/3", "B/1"}));
    EXPECT_EQ(ids(two), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(two.sampleRows(), 4);
}

TEST_F(CaptureTableTest, OneRecordPerOccasionAndOnlyChosenPopulations) {
    rows({{"P", "A", "1"}, {"Q", "B", "1"}, {"P", "A", "1"}, {"P", "A", "2"}, {"Q", "A", "2"}});
    session().table.setText(4, 7, "second");  // the second row of A in sample 1
    choosePops({"P"});
    const CaptureTable c = sorted({"1", "2"});
    EXPECT_EQ(records(c), (std::vector<std::string>{"A/1", "A/2"}));
    EXPECT_EQ(c.rows[0], 2);  // the earlier row stays
    EXPECT_EQ(c.rows[1], 5);

    // getSamples lists samples of every population.
    option(kSampleCol, 2);
    EXPECT_EQ(entriesUpTo(mark_recapture::getSamples(session(), captureColumns()).sexIDList, 9),
              (std::vector<std::string>{"A", "B"}));
}

TEST_F(CaptureTableTest, EmptyChoicesGiveAnEmptyTable) {
    rows({{"P", "A", "1"}});
    choosePops({});
    EXPECT_EQ(sorted({"1"}).sampleRows(), 0);
    choosePops({"P"});
    const CaptureTable none = sorted({});
    EXPECT_EQ(none.sampleRows(), 0);
    EXPECT_EQ(none.aliasMax(), 0);
    EXPECT_EQ(mark_recapture::captureValues(session().table, none, 5).sexIDNum, 0);
}

TEST_F(CaptureTableTest, ValueListsSkipCellsThatHoldNothing) {
    captureTable({{"P", "A", "1", "s", "", "0", "1", "1", "1", "1"},
                  {"P", "B", "1", "s", kNothing, "0", "1", "1", "1", "1"},
                  {"P", "C", "1", "s", "g2", "0", "1", "1", "1", "1"},
                  {"P", "D", "1", "s", "G2", "0", "1", "1", "1", "1"}});
    choosePops({"P"});
    const CaptureTable c = sorted({"1"});
    const auto groups = mark_recapture::captureValues(session().table, c, 5);
    EXPECT_EQ(entriesUpTo(groups.sexIDList, groups.sexIDNum), (std::vector<std::string>{"", "g2", "G2"}));
    EXPECT_EQ(entriesUpTo(mark_recapture::getSamples(session(), captureColumns()).sexIDList, 9),
              (std::vector<std::string>{"1"}));
}

// MARK and M-SURGE share the sample chooser: without a sample in "Use"
// there is no encounter occasion to write, so it is asked again.
struct SampleChooserCase {
    const char* name;
    const char* program;
    Writer writer;
    const char* mainFile;  // the file written once samples are chosen
};

class EmptySampleChoice : public CaptureTest, public ::testing::WithParamInterface<SampleChooserCase> {};

TEST_P(EmptySampleChoice, IsTurnedDownAndAskedAgain) {
    workedExample();
    const std::string program = GetParam().program;
    EXPECT_WRITE(GetParam().writer, noCovariates() + "dialog \"Population Selection for " + program +
                                        "\"\n  click cmdParentAdd\n  click cmdSelCohort\n"
                                        "msgbox \"Sample Selection\" information OK -> OK\n" +
                                        emptyUseLeft("Cohort Selection for " + program, program, "sample"));
    EXPECT_TRUE(left());
    EXPECT_TRUE(filesWritten().empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, EmptySampleChoice,
                         ::testing::Values(SampleChooserCase{"Mark", "MARK", Mark, "-MARK.inp"},
                                           SampleChooserCase{"Surge", "M-SURGE", Surge, "-M-SURGE ENCOUNTERS.rh"}),
                         [](const auto& test) { return std::string(test.param.name); });

// One sample is one occasion: a capture history without a recapture, from
// which neither MARK nor M-SURGE estimates anything. One chosen is turned
// down and asked again; one offered ends the turn at once.
std::string oneSampleReason(const std::string& program) {
    return "a capture history of one occasion holds no recapture, and " + program +
           " needs two sampling occasions or more";
}

class OneSampleChoice : public CaptureTest, public ::testing::WithParamInterface<SampleChooserCase> {};

TEST_P(OneSampleChoice, IsTurnedDownAndAskedAgain) {
    workedExample();
    const std::string program = GetParam().program;
    const std::string samples = "dialog \"Cohort Selection for " + program + "\"\n";
    EXPECT_WRITE(GetParam().writer,
                 noCovariates() + "dialog \"Population Selection for " + program +
                     "\"\n  click cmdParentAdd\n  click cmdSelCohort\n"
                     "msgbox \"Sample Selection\" information OK -> OK\n" +
                     samples + "  click cmdParentAdd\n  click cmdSelCohort\n"
                     "msgbox \"Data Error\" \"Only one sample was moved to \\\"Use\\\": " + oneSampleReason(program) +
                     ".\\r\\rMove two samples or more into \\\"Use\\\", earliest first, or close this window to create no "
                     "file for " + program + ".\" exclamation OK -> OK\n" +
                     samples + "  expect lstParents items \"1\"\n  highlight lstCohorts \"2\"\n  click cmdParentAdd\n"
                     "  click cmdSelCohort\n");
    EXPECT_FALSE(left());
    EXPECT_TRUE(written(GetParam().mainFile));
}

TEST_P(OneSampleChoice, OneSampleOfferedEndsTheTurn) {
    captureTable({{"P1", "A", "1", "s", "g", "0", "1", "1", "1", "1"}, {"P1", "B", "1", "s", "g", "0", "1", "1", "1", "1"}});
    option(kStrataCol, 4);
    const std::string program = GetParam().program;
    EXPECT_WRITE(GetParam().writer, noCovariates() + "dialog \"Population Selection for " + program +
                                        "\"\n  click cmdParentAdd\n  click cmdSelCohort\n"
                                        "msgbox \"Sample Selection\" information OK -> OK\n"
                                        "msgbox \"Data Error\" \"There is only one sample to move to \\\"Use\\\": " +
                                        oneSampleReason(program) + "; no file was written.\" information OK -> OK\n");
    EXPECT_TRUE(left());
    EXPECT_TRUE(filesWritten().empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, OneSampleChoice,
                         ::testing::Values(SampleChooserCase{"Mark", "MARK", Mark, "-MARK.inp"},
                                           SampleChooserCase{"Surge", "M-SURGE", Surge, "-M-SURGE ENCOUNTERS.rh"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GetLetter, OneToTwentySixOnly) {
    std::string letter = "x";
    mark_recapture::getLetter(1, letter);
    EXPECT_EQ(letter, "A");
    mark_recapture::getLetter(26, letter);
    EXPECT_EQ(letter, "Z");
    mark_recapture::getLetter(0, letter);
    EXPECT_EQ(letter, "Z");
    mark_recapture::getLetter(27, letter);
    EXPECT_EQ(letter, "Z");
}

}  // namespace
}  // namespace moltra::test
