// The TEMPOFS writer: allele frequencies of each picked temporal sample,
// oldest first as the user arranges them.
#include "core/output_file.h"
#include "writers/common/temporal_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

const char* const kOrder =
    "msgbox \"TEMPOFS Cohort Order\" \"On the succeeding form, please arrange selected cohorts in chronological "
    "order from oldest to most recent\" information OK -> OK\n";

class TempofsTest : public TemporalWriterTest {
protected:
    // Cohort in column 1 (or 2 after a population column), one locus.
    void cohorts(const Rows& rows, bool populations = false) {
        table(rows);
        layout(static_cast<int>(rows[0].size() - (populations ? 2 : 1)) / 2, 2, populations ? 3 : 2);
        if (populations) option(kPopCol, 1);
        option(kCohortCol, populations ? 2 : 1);
        prepareRun();
    }
    // The cohort chooser with the items picked in this order.
    static std::string pick(const std::vector<std::string>& items) {
        std::string s = "dialog \"Cohort Selection for TempoFS\"\n";
        for (const std::string& item : items) s += "  select lstCohorts \"" + item + "\"\n  click cmdParentAdd\n";
        return s + "  click cmdSelCohort\n";
    }
};

// The worked example: an allele of an unpicked cohort is not listed, a
// missing allele lowers the gene count.
TEST_F(TempofsTest, WorkedExampleMatchesTheGoldenFile) {
    cohorts({{"C", "L", "L"},
             {"2000", "150", "152"},
             {"2003", "150", "156"},
             {"2001", "158", "158"},
             {"2000", "152", "152"},
             {"2003", "0", "0"}});
    output("run1");
    EXPECT_WRITE(tempoFS, std::string(kOrder) + oneListChooser("Cohort Selection for TempoFS", "Cohorts", "Select Cohorts") + R"(
  expect lstCohorts items "2000|2003|2001"
  click cmdParentAdd
  click cmdParentAdd
  expect lstParents items "2000|2003"
  click cmdSelCohort
expect form Form12 unloaded
)");
    expectGolden("-TEMPOFS.txt", "effective_size", "run1-TEMPOFS.txt");
}

// The population chooser shows even for one population; only the rows of
// the picked populations count. Times follow the picks' years from the
// first pick, whatever their order; 150.6 is the allele 151.
TEST_F(TempofsTest, PopulationsAndTimes) {
    cohorts({{"P", "C", "L", "L"},
             {"A", "2004", "150", "151"},
             {"B", "2000", "152", "152"},
             {"A", "2000", "150.6", "150"}},
            true);
    EXPECT_WRITE(tempoFS, oneListChooser("Population Selection for TempoFS", "Populations", "Select Populations") + R"(
  expect lstCohorts items "A|B"
  click cmdParentAdd
  click cmdSelCohort
)" + std::string(kOrder) + pick({"2004", "2000"}));
    EXPECT_EQ(file("-TEMPOFS.txt"), crlf({"2 1 run", "2", "0.5 0.5 2 Locus-1 1", "0.5 0.5 2 Locus-1 -3"}));
    expectRunsAsTheTableHasThem();
}

// Non-numeric cohorts give times by position; with a heading row blanks in
// names become "_"; a locus with no allele among the picks has gene count 0.
TEST_F(TempofsTest, TextCohortsAndALocusWithoutAlleles) {
    cohorts({{"C", "Loc A", "Loc A", "Loc B", "Loc B"},
             {"A", "1", "2", "0", "0"},
             {"2001", "2", "2", "0", "0"},
             {"B", "1", "1", "5", "5"}});
    option(kHeadingRow, 1);
    EXPECT_WRITE(tempoFS, std::string(kOrder) + pick({"A", "2001"}));
    EXPECT_EQ(file("-TEMPOFS.txt"), crlf({"2 2 run", "2 0", "0.5 0.5 2 Loc_A 0", "0 1 2 Loc_A 1", " 0 Loc_B 0",
                                          " 0 Loc_B 1"}));
}

// Fewer than two picks: Yes shows the chooser again with an empty "Use"
// list, No writes nothing.
TEST_F(TempofsTest, TooFewPicksAskToReselect) {
    cohorts({{"C", "L", "L"}, {"1", "1", "2"}, {"2", "2", "2"}});
    const std::string again =
        "msgbox \"Only 1 Cohort Sample Selected\" \"There must be at least two cohort (temporal) samples selected in "
        "order to create a TEMPOFS input file.\\r\\rDo you wish to reselect cohorts?\" information YesNo -> ";
    EXPECT_WRITE(tempoFS, std::string(kOrder) + pick({"1"}) + again + "Yes\n" +
                              "dialog \"Cohort Selection for TempoFS\"\n  expect lstParents items \"\"\n"
                              "  click cmdSelCohort\n" +
                              again + "No\n");
    EXPECT_TRUE(filesWritten().empty());
}

TEST_F(TempofsTest, RefusalsWriteNothing) {
    cohorts({{"C", "L", "L"}, {"1", "1", "2"}, {"1", "2", "2"}});
    EXPECT_WRITE(tempoFS, R"(msgbox "Only 1 Cohort Sample" "There must be at least two cohort (temporal) samples to create a TEMPOFS input file." information OK -> OK)");
    untick(kCohortCol);
    EXPECT_WRITE(tempoFS, R"(msgbox "No Cohort/Birth Information" "To create a TEMPOFS input file, you must use the column containing cohort/birth information for temporal sample differentiation." information OK -> OK)");
    EXPECT_TRUE(filesWritten().empty());
}

// A picked cohort without a typed allele, or an allele beyond 1000, stops
// the run before the file is opened: an earlier file stays.
TEST_F(TempofsTest, UndefinedFrequenciesStopTheRunWithoutTouchingTheFile) {
    const std::pair<Rows, const char*> cases[] = {
        {{{"C", "L", "L"}, {"1", "1", "2"}, {"2", "0", "0"}}, "has no typed allele at locus 1"},
        {{{"C", "L", "L"}, {"1", "1", "2"}, {"2", "1001", "1"}}, "\"1001\" in row 3 at locus 1"},
        {{{"C", "L", "L"}, {"1", "0", "0"}, {"2", "0", "0"}}, "hold no typed allele"},
    };
    for (const auto& [rows, message] : cases) {
        cohorts(rows);
        std::filesystem::create_directories(folder());
        { LineWriter earlier(path("-TEMPOFS.txt")); earlier.line("earlier"); }
        EXPECT_WRITE(tempoFS, std::string(kOrder) + pick({"1", "2"}));
        ASSERT_TRUE(failure()) << message;
        EXPECT_NE(std::string(failure()->what()).find(message), std::string::npos) << failure()->what();
        EXPECT_EQ(file("-TEMPOFS.txt"), crlf({"earlier"}));
    }
}

}  // namespace
}  // namespace moltra::test
