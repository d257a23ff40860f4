#include "dataset/alleles.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/repeat_sizes.h"
#include "dataset/run.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

using dataset::RepeatMotifDialog;

class RepeatMotifTest : public DatasetTest {
protected:
    // Three loci whose inferred sizes are 2, 4 and 100, with heading names.
    void SetUp() override {
        loadTable(session(), {{"Ind", "Mfo1", "", "Mfo2", "", "Mfo3", ""},
                              {"a", "148", "150", "200", "204", "200", "200"},
                              {"b", "150", "148", "204", "200", "0", "200"}});
        layout(3, 2, 2);
        option(kHeadingRow, 1);
        onCall(session(), [this] { showDialog(); });
    }
    // What the run dispatch does before the writers.
    void showDialog() {
        dataset::beginRun(session());
        dataset::alleleOrder(session());
        auto& dialog = session().form<RepeatMotifDialog>();
        dialog.loadForm13();
        dialog.showModal();
    }
    const std::vector<std::int32_t>& sizes() { return session().data.alleles.repeatSize; }
};

TEST_F(RepeatMotifTest, OneRowPerLocusFromTheInferredSizes) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  expect txtRepeat(0) text "2"
  expect txtRepeat(1) text "4"
  expect txtRepeat(2) text "100"
  expect lblLocus(0) caption "Mfo1"
  expect lblLocus(2) caption "Mfo3"
  expect cmdUp(2) visible
  expect lblLocus(3) hidden
  expect txtRepeat(3) hidden
  expect cmdDown(95) hidden
  expect txtRepeat(0) tooltip "The number of nucleotide bases the locus repeats"
  expect cmdDown(0) tooltip "Reduces the repeat unit by one"
  expect cmdUp(0) tooltip "Increases the repeat unit by one"
  focus txtRepeat(2)
  expect txtRepeat(2) selection "100"
  click cmdAccept
expect form Form13 hidden
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 2, 4, 100}));
}

TEST_F(RepeatMotifTest, StepButtonsStopAtOneAndHaveNoCeiling) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  click cmdDown(0)
  expect txtRepeat(0) text "1"
  click cmdDown(0)
  expect txtRepeat(0) text "1"
  click cmdUp(2)
  expect txtRepeat(2) text "101"
  click cmdAccept
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 1, 4, 101}));
}

struct EditCase {
    const char* name;
    const char* typed;
    const char* shown;  // the box after leaving it
    bool refused;
};

class RepeatEdits : public RepeatMotifTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(RepeatEdits, LeavingTheBoxChecksTheLength) {
    const auto& c = GetParam();
    std::string script = std::string("click cmdCall\ndialog \"Loci Repeat Motifs\"\n") + "type txtRepeat(1) \"" +
                         c.typed + "\"\nclick cmdAccept\n";
    if (c.refused)
        script += "msgbox \"Input Error\" \"Please enter an integer greater than 0.\" information OK -> OK\n"
                  "expect form Form13 visible\nexpect txtRepeat(1) focus\nexpect txtRepeat(1) text \"" +
                  std::string(c.shown) + "\"\nclick cmdAccept\n";
    script += "expect form Form13 hidden\nexpect Form13.txtRepeat(1) text \"" + std::string(c.shown) + "\"\n";
    EXPECT_SCRIPT(runner(), script);
    EXPECT_EQ(sizes()[2], std::stoi(c.shown));
    EXPECT_EQ(sizes()[1], 2);
    EXPECT_EQ(sizes()[3], 100);
}

INSTANTIATE_TEST_SUITE_P(Tables, RepeatEdits,
                         ::testing::Values(EditCase{"halfDownToEven", "2.5", "2", false},
                                           EditCase{"halfUpToEven", "3.5", "4", false},
                                           EditCase{"rounds", "3.6", "4", false},
                                           EditCase{"blanksGo", " 5", "5", false},
                                           EditCase{"zero", "0", "4", true},
                                           EditCase{"halfRoundsToZero", "0.5", "4", true},
                                           EditCase{"negative", "-3", "4", true},
                                           EditCase{"empty", "", "4", true},
                                           EditCase{"notANumber", "abc", "4", true},
                                           EditCase{"tooLarge", "1E12", "4", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RepeatMotifTest, ARefusedEntryNeverReachesTheStepButtons) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  type txtRepeat(1) "x"
  click cmdUp(1)
  msgbox "Input Error" "Please enter an integer greater than 0." information OK -> OK
  expect txtRepeat(1) text "4"
  click cmdUp(1)
  expect txtRepeat(1) text "5"
  click cmdAccept
)");
    EXPECT_EQ(sizes()[2], 5);
}

TEST_F(RepeatMotifTest, AcceptedSizesSurviveARebuildInTheSameRunOnly) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  type txtRepeat(1) "2"
  click cmdAccept
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 2, 2, 100}));
    dataset::alleleOrder(session());  // a writer rebuilding the lists
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 2, 2, 100}));
    session().form<RepeatMotifDialog>().unload();  // the run ends
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  expect txtRepeat(1) text "4"
  click cmdAccept
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 2, 4, 100}));
}

TEST_F(RepeatMotifTest, RowsAreNamedByNumberWithoutHeadings) {
    untick(kHeadingRow);
    dataset::alleleOrder(session());
    dataset::fillRepeat(session());
    auto& dialog = session().form<RepeatMotifDialog>();
    EXPECT_EQ(dialog.lblLocus[0].caption(), "Locus-1");
    EXPECT_EQ(dialog.lblLocus[2].caption(), "Locus-3");
    EXPECT_EQ(dialog.lblLocus[3].caption(), "Locus Name Temp");
}

TEST_F(RepeatMotifTest, NinetySixLociFillEveryRowAndMoreFillNone) {
    for (int loci : {96, 97}) {
        Rows rows{{"Ind"}, {"a"}};
        for (int L = 0; L < loci; ++L) {
            rows[0].insert(rows[0].end(), {"L" + std::to_string(L + 1), ""});
            rows[1].insert(rows[1].end(), {"100", "104"});
        }
        loadTable(session(), rows);
        layout(loci, 2, 2);
        if (auto* old = session().loaded<RepeatMotifDialog>()) old->unload();
        dataset::alleleOrder(session());
        if (loci == 96) {
            auto& dialog = session().form<RepeatMotifDialog>();
            dialog.loadForm13();
            EXPECT_TRUE(dialog.txtRepeat[95].visible());
            EXPECT_EQ(dialog.txtRepeat[95].text(), "4");
            EXPECT_EQ(dialog.lblLocus[95].caption(), "L96");
        } else {
            dataset::fillRepeat(session());
            EXPECT_EQ(session().loaded<RepeatMotifDialog>(), nullptr);
        }
    }
}

// The dialog offers, for each locus, a size that keeps its distinct alleles
// apart (eHGDP loc-140: 170, 176, 180, 184, 188, smallest gap 4, gets 2; a
// one-base variant 151 among dinucleotides gets 1). A size the user leaves
// or types that gives distinct alleles one count is kept, and a notice
// names the loci and those alleles before any file is written.
class RepeatSharedCounts : public DatasetTest {
protected:
    void SetUp() override {
        loadTable(session(), {{"Ind", "loc-140", "", "Fs", "", "Mfo2", ""},
                              {"a", "170", "176", "150", "151", "200", "204"},
                              {"b", "180", "184", "154", "158", "204", "204"},
                              {"c", "188", "170", "150", "150", "200", "200"}});
        layout(3, 2, 2);
        option(kHeadingRow, 1);
        onCall(session(), [this] {
            dataset::beginRun(session());
            dataset::alleleOrder(session());
            auto& dialog = session().form<RepeatMotifDialog>();
            dialog.loadForm13();
            dialog.showModal();
        });
    }
    const std::vector<std::int32_t>& sizes() { return session().data.alleles.repeatSize; }
};

TEST_F(RepeatSharedCounts, OfferedSizesKeepEveryAlleleApart) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  expect txtRepeat(0) text "2"
  expect txtRepeat(1) text "1"
  expect txtRepeat(2) text "4"
  click cmdAccept
expect form Form13 hidden
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 2, 1, 4}));
}

TEST_F(RepeatSharedCounts, TypedSizesThatShareACountAreKeptAfterANotice) {
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Loci Repeat Motifs"
  type txtRepeat(0) "4"
  type txtRepeat(1) "4"
  click cmdAccept
  msgbox "Alleles Sharing a Repeat Count" "With the repeat sizes given, these alleles share one repeat count and the files will not tell them apart:\rloc-140 (repeat size 4): 176 and 180; 184 and 188\rFs (repeat size 4): 150 and 151\r\rA repeat size that divides the distances between a locus's alleles keeps them apart." information OK -> OK
expect form Form13 hidden
)");
    EXPECT_EQ(sizes(), (std::vector<std::int32_t>{0, 4, 4, 4}));
}

}  // namespace
}  // namespace moltra::test
