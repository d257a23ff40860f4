/*
 * Plays scripts against the covariate and model-effects dialog and checks what it shows, refuses
 * and hands back. A scripted test loads a table, registers the code that the click on cmdCall will
 * run, and then plays its lines in order: typing, clicks and answers to message boxes. Checks
 * after the script read the same dialog object from the session, so they see the state it was left
 * in when it closed. One fixture lays the dialog out directly; a second, derived from it, goes
 * through the count question that comes first and that the change button asks again. The
 * heading-group and level tests need no script and call the code directly.
 */
#include "writers/common/covariate_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

using common::askCovariateRows;
using common::CovariateDialog;
using common::kCovariates;
using common::kModelEffects;

class CovariateDialogTest : public DatasetTest {
protected:
    // A heading row H1 .. Hn over one data row; the heading option only
    // when asked for.
    void makeTable(int columns, bool heading) {
        // The heading cells are in the table even without the option, so a test that then expects
        // "Covariate 1" also shows that row 1 is not taken for headings unless the option says so.
        Rows rows(2);
        for (int c = 1; c <= columns; ++c) {
            rows[0].push_back("H" + std::to_string(c));
            rows[1].push_back(std::to_string(10 * c));
        }
        loadTable(session(), rows);
        if (heading) option(kHeadingRow, 1);
    }
    // The caller lays the dialog out and shows it, as a writer does.
    void onLoad(int lastIndex, int mode) {
        // The lambda runs only at the click on cmdCall, after onLoad has returned, so it copies
        // its arguments; references to them would dangle. The column count is read at the click
        // too, so the table must be loaded before the script plays.
        onCall(session(), [this, lastIndex, mode] {
            auto& d = dialog();
            // The first argument is the index of the last row shown, counted from 0, not a number
            // of rows: 2 shows rows 0, 1 and 2.
            d.loadForm17(lastIndex, session().table.colCount(), mode);
            d.showModal();
        });
    }
    CovariateDialog& dialog() { return session().form<CovariateDialog>(); }
};

// The smallest layout: one row in covariate mode, where the effect and analysis controls stay
// hidden. Moving the focus to the name box selects its whole text.
TEST_F(CovariateDialogTest, OneCovariateRowWithoutHeadings) {
    makeTable(8, false);
    onLoad(0, kCovariates);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  expect lblNum(0) caption "1"
  expect txtName(0) text "Covariate 1"
  expect txtCol(0) text "1"
  expect cmdDown(0) caption "<"
  expect cmdUp(0) caption ">"
  expect lblName(0) caption "Covariate"
  expect lblName(0) visible
  expect lblCol(0) visible
  expect lblEffect(0) hidden
  expect cmbEffect(0) hidden
  expect lblName(1) hidden
  expect txtName(1) hidden
  expect cmbAnalysis hidden
  expect lblAnalysis hidden
  expect txtNum hidden
  expect cmdChange caption "Change Number of Covariates"
  focus txtName(0)
  expect txtName(0) selection "Covariate 1"
  click cmdAccept
expect form Form17 hidden
)");
    // The hidden boxes carry the arguments of the layout call: last index 0 and 8 table columns.
    EXPECT_TRUE(dialog().enabled());
    EXPECT_EQ(dialog().txtNum.text(), "0");
    EXPECT_EQ(dialog().txtColCnt.text(), "8");
}

// Row i starts at column i + 1, so row 2 takes column 3 and its heading H3. Last index 2 leaves
// row 3 hidden.
TEST_F(CovariateDialogTest, HeadingCellsNameTheRows) {
    makeTable(8, true);
    onLoad(2, kCovariates);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  expect txtName(0) text "H1"
  expect txtName(2) text "H3"
  expect txtCol(2) text "3"
  expect txtName(3) hidden
  click cmdAccept
)");
}

// Rows come in three groups of ten, 0-9, 10-19 and 20-29, each with its own heading labels; groups
// has one entry for each.
struct GroupCase {
    int lastIndex;
    std::vector<bool> groups;  // heading groups shown
};

class HeadingGroups : public CovariateDialogTest, public ::testing::WithParamInterface<GroupCase> {};

// The layout call alone sets the visibility, so the form is never shown here. The 40 columns
// exceed the 30 possible rows, which keeps clamping out of the picture.
TEST_P(HeadingGroups, GroupsHoldingARowShowTheirHeadings) {
    makeTable(40, false);
    auto& d = dialog();
    d.loadForm17(GetParam().lastIndex, 40, kModelEffects);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(d.lblName[g].visible(), GetParam().groups[static_cast<std::size_t>(g)]) << g;
        EXPECT_EQ(d.lblEffect[g].visible(), GetParam().groups[static_cast<std::size_t>(g)]) << g;
    }
    // Runs over every row the dialog has, not just those in use, so that rows past the last index
    // are checked to be hidden as well.
    for (int i = 0; i < CovariateDialog::kRows; ++i) {
        EXPECT_EQ(d.txtCol[i].visible(), i <= GetParam().lastIndex) << i;
        EXPECT_EQ(d.cmbEffect[i].visible(), i <= GetParam().lastIndex) << i;
    }
}

// The first and last row of each group: index 9 still needs one set of headings, index 10 brings
// in the second, and index 20 the third.
INSTANTIATE_TEST_SUITE_P(Counts, HeadingGroups,
                         ::testing::Values(GroupCase{0, {true, false, false}}, GroupCase{9, {true, false, false}},
                                           GroupCase{10, {true, true, false}}, GroupCase{19, {true, true, false}},
                                           GroupCase{20, {true, true, true}}, GroupCase{29, {true, true, true}}));

// Both rows start as TRAIT under Univariate, a pair that proceeding would refuse because it wants
// exactly one trait. The script therefore turns row 0 into FIX before it accepts.
TEST_F(CovariateDialogTest, ModelEffectsStartAsUnivariateTraits) {
    makeTable(8, false);
    onLoad(1, kModelEffects);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Model Effects"
  expect txtName(0) text "Trait 1"
  expect txtName(1) text "Trait 2"
  expect cmbEffect(0) items "FIX|COV|RAN|RRC|EXT|TRAIT"
  expect cmbEffect(0) text "TRAIT"
  expect cmbEffect(1) text "TRAIT"
  expect cmbAnalysis items "Univariate|Multivariate|Single Trait Random Regression|Multi-Trait Random Regression"
  expect cmbAnalysis text "Univariate"
  expect lblAnalysis caption "Analysis:"
  expect lblName(0) caption "Variable"
  expect lblEffect(0) caption "Effect"
  expect cmdChange caption "Change Number of Effects"
  choose cmbEffect(0) "FIX"
  click cmdAccept
expect form Form17 hidden
)");
    EXPECT_EQ(dialog().effect(0), common::kFix);
    EXPECT_EQ(dialog().effect(1), common::kTrait);
    EXPECT_EQ(dialog().analysis(), common::kUnivariate);
}

// Five rows over three columns: rows 3 and 4 would start at columns 4 and 5 and are both held at
// 3. The name is taken from the clamped column, hence H3 again, and several rows on one column do
// not stop the dialog from being accepted.
TEST_F(CovariateDialogTest, ColumnsAboveTheTableAreClampedInNameAndBox) {
    makeTable(3, true);
    onLoad(4, kCovariates);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  expect txtCol(2) text "3"
  expect txtCol(3) text "3"
  expect txtName(3) text "H3"
  expect txtCol(4) text "3"
  click cmdAccept
)");
    EXPECT_EQ(dialog().column(4), 3);
}

// start is typed into the column box; result is expected both there and in the row's name.
struct ArrowCase {
    const char* name;
    int columns;
    const char* start;
    const char* action;  // leftclick or rightclick
    const char* button;  // cmdDown or cmdUp
    const char* result;
};

class Arrows : public CovariateDialogTest, public ::testing::WithParamInterface<ArrowCase> {};

// The name is typed after the column because leaving the column box renames the row. With "mine"
// in place when the arrow is pressed, the final "Covariate n" shows that the arrow replaces a name
// of the user's own.
TEST_P(Arrows, ArrowsStepTheColumnAndRenameTheRow) {
    const auto& c = GetParam();
    makeTable(c.columns, false);
    onLoad(0, kCovariates);
    const std::string script = std::string("click cmdCall\ndialog \"Covariates\"\n") + "type txtCol(0) \"" + c.start +
                               "\"\ntype txtName(0) \"mine\"\n" + c.action + " " + c.button + "(0)\n" +
                               "expect txtCol(0) text \"" + c.result + "\"\nexpect txtName(0) text \"Covariate " +
                               c.result + "\"\nclick cmdAccept\n";
    EXPECT_SCRIPT(runner(), script);
}

// A right click moves by ten and a left click by one, both held between 1 and the last column: 5 +
// 10 gives 15 of 20 columns but 12 of 12, and 11 - 10 and 10 - 10 both end at 1. At either end a
// left click leaves the column as it is, yet still renames the row.
INSTANTIATE_TEST_SUITE_P(Table, Arrows,
                         ::testing::Values(ArrowCase{"rightUpToLast", 12, "5", "rightclick", "cmdUp", "12"},
                                           ArrowCase{"rightUpByTen", 20, "5", "rightclick", "cmdUp", "15"},
                                           ArrowCase{"rightUpAtTenBelowLast", 20, "10", "rightclick", "cmdUp", "20"},
                                           ArrowCase{"rightDownTenToOne", 20, "10", "rightclick", "cmdDown", "1"},
                                           ArrowCase{"rightDownElevenToOne", 20, "11", "rightclick", "cmdDown", "1"},
                                           ArrowCase{"rightDownByTen", 20, "12", "rightclick", "cmdDown", "2"},
                                           ArrowCase{"leftDown", 20, "12", "leftclick", "cmdDown", "11"},
                                           ArrowCase{"leftDownStopsAtOne", 20, "1", "leftclick", "cmdDown", "1"},
                                           ArrowCase{"leftUp", 20, "12", "leftclick", "cmdUp", "13"},
                                           ArrowCase{"leftUpStopsAtLast", 20, "20", "leftclick", "cmdUp", "20"}),
                         [](const auto& test) { return std::string(test.param.name); });

// shown is read only for accepted text; refused cases leave it empty.
struct TypedCase {
    const char* name;
    const char* typed;
    const char* shown;
    bool refused;
};

class TypedColumns : public CovariateDialogTest, public ::testing::WithParamInterface<TypedCase> {};

// Moving the focus to the name box is what sets off the check. Accepted text is replaced by the
// rounded column, and the row is renamed after it.
TEST_P(TypedColumns, LeavingTheColumnBoxChecksIt) {
    const auto& c = GetParam();
    makeTable(12, false);
    onLoad(0, kCovariates);
    std::string script = std::string("click cmdCall\ndialog \"Covariates\"\ntype txtCol(0) \"") + c.typed +
                         "\"\nfocus txtName(0)\n";
    // A refusal puts the focus back and leaves both the typed text and the old name alone. The
    // script then types 4, since the dialog could not be closed with the bad text still in the
    // box.
    if (c.refused)
        script += "msgbox \"Input Error\" \"Please enter an integer between 1 and 12.\" information OK -> OK\n"
                  "expect txtCol(0) focus\nexpect txtCol(0) text \"" +
                  std::string(c.typed) + "\"\nexpect txtName(0) text \"Covariate 1\"\ntype txtCol(0) \"4\"\n";
    else
        script += "expect txtCol(0) text \"" + std::string(c.shown) + "\"\nexpect txtName(0) text \"Covariate " +
                  c.shown + "\"\n";
    script += "click cmdAccept\nexpect form Form17 hidden\n";
    EXPECT_SCRIPT(runner(), script);
}

// Halves round to the even neighbour, and the range is tested after rounding: 2.5 becomes 2 and
// 3.5 becomes 4, while 0.5 becomes 0 and is refused. A number as large as 1E12 gets the same
// message as a word.
INSTANTIATE_TEST_SUITE_P(Table, TypedColumns,
                         ::testing::Values(TypedCase{"halfToEvenDown", "2.5", "2", false},
                                           TypedCase{"halfToEvenUp", "3.5", "4", false},
                                           TypedCase{"last", "12", "12", false},
                                           TypedCase{"zero", "0", "", true},
                                           TypedCase{"halfRoundsToZero", "0.5", "", true},
                                           TypedCase{"word", "abc", "", true},
                                           TypedCase{"aboveLast", "13", "", true},
                                           TypedCase{"huge", "1E12", "", true},
                                           TypedCase{"empty", "", "", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Two different checks answer here. An emptied column box is caught on leaving it, with the range
// message, before proceeding gets its turn; an emptied name is caught only on proceeding. With
// names 1 and 3 both empty, the focus goes to row 1 first and to row 3 only once row 1 is filled.
TEST_F(CovariateDialogTest, ProceedTestsRowsInOrderNameBeforeColumn) {
    makeTable(12, false);
    onLoad(3, kCovariates);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  type txtName(3) ""
  type txtName(1) "weight"
  type txtCol(1) ""
  click cmdAccept
  msgbox "Input Error" "Please enter an integer between 1 and 12." information OK -> OK
  type txtCol(1) "2"
  type txtName(1) ""
  click cmdAccept
  msgbox "Input Error" "All name and column text boxes must be filled." information OK -> OK
  expect txtName(1) focus
  type txtName(1) "weight"
  click cmdAccept
  msgbox "Input Error" "All name and column text boxes must be filled." information OK -> OK
  expect txtName(3) focus
  type txtName(3) "length"
  click cmdAccept
expect form Form17 hidden
)");
    EXPECT_EQ(dialog().rowName(1), "weight");
    EXPECT_EQ(dialog().column(1), 2);
}

TEST_F(CovariateDialogTest, AnEmptyColumnBoxIsRefusedOnProceed) {
    // The box is emptied from the program's side, so no focus check ran.
    makeTable(12, false);
    onCall(session(), [this] {
        auto& d = dialog();
        d.loadForm17(2, 12, kCovariates);
        // Row 2 lacks its name and row 1 its column. The focus lands on row 1's column, so a row
        // is tested completely before the next one is looked at.
        d.txtName[2].setText("");
        d.txtCol[1].setText("");
        d.showModal();
    });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  click cmdAccept
  msgbox "Input Error" "All name and column text boxes must be filled." information OK -> OK
  expect txtCol(1) focus
  type txtCol(1) "5"
  type txtName(2) "z"
  click cmdAccept
)");
}

struct TraitCase {
    const char* name;
    const char* analysis;
    int traits;  // rows 0 .. traits-1 stay TRAIT, the rest become FIX
    const char* refusal;  // nullptr: accepted
};

class TraitCounts : public CovariateDialogTest, public ::testing::WithParamInterface<TraitCase> {};

// All three rows start as TRAIT, so the loop turns the surplus into FIX: with traits = 1, rows 1
// and 2 change. After a refusal the script picks Multivariate and makes row 0 a TRAIT, which
// satisfies the "at least 1" rule whatever the case had set, so every case ends with the form
// hidden.
TEST_P(TraitCounts, TheAnalysisTypeNeedsItsTraitCount) {
    const auto& c = GetParam();
    makeTable(12, false);
    onLoad(2, kModelEffects);
    std::string script = "click cmdCall\ndialog \"Model Effects\"\nchoose cmbAnalysis \"" + std::string(c.analysis) + "\"\n";
    for (int i = c.traits; i < 3; ++i) script += "choose cmbEffect(" + std::to_string(i) + ") \"FIX\"\n";
    script += "click cmdAccept\n";
    if (c.refusal)
        script += "msgbox \"Input Error\" \"" + std::string(c.refusal) +
                  "\" information OK -> OK\nexpect cmbAnalysis focus\nexpect form Form17 visible\n"
                  "choose cmbAnalysis \"Multivariate\"\nchoose cmbEffect(0) \"TRAIT\"\nclick cmdAccept\n";
    script += "expect form Form17 hidden\n";
    EXPECT_SCRIPT(runner(), script);
}

// Univariate and single-trait random regression want exactly one trait; the two multi-trait
// analyses want one or more, so a single trait passes there too.
INSTANTIATE_TEST_SUITE_P(
    Table, TraitCounts,
    ::testing::Values(
        TraitCase{"univariateOne", "Univariate", 1, nullptr},
        TraitCase{"univariateNone", "Univariate", 0,
                  "You must have only 1 trait effect in order to conduct a univariate analysis."},
        TraitCase{"univariateTwo", "Univariate", 2,
                  "You must have only 1 trait effect in order to conduct a univariate analysis."},
        TraitCase{"multivariateOne", "Multivariate", 1, nullptr},
        TraitCase{"multivariateNone", "Multivariate", 0,
                  "You must have at least 1 trait effect in order to conduct a multivariate analysis."},
        TraitCase{"singleTraitRRTwo", "Single Trait Random Regression", 2,
                  "You must have only 1 trait effect in order to conduct a single-trait random regression analysis."},
        TraitCase{"singleTraitRROne", "Single Trait Random Regression", 1, nullptr},
        TraitCase{"multiTraitRROne", "Multi-Trait Random Regression", 1, nullptr},
        TraitCase{"multiTraitRRNone", "Multi-Trait Random Regression", 0,
                  "You must have at least 1 trait effect in order to conduct a multi-trait random regression "
                  "analysis."}),
    [](const auto& test) { return std::string(test.param.name); });

// Without effects there is nothing to count: the same two rows left at their defaults in
// model-effects mode would be refused.
TEST_F(CovariateDialogTest, ModeOneCountsNoTraits) {
    makeTable(12, false);
    onLoad(1, kCovariates);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Covariates"
  click cmdAccept
expect form Form17 hidden
)");
}

// The writers' side: the count question and the change button.
class RowCountTest : public CovariateDialogTest {
protected:
    // first is kept as a bare pointer until the click, so callers must pass text that lives that
    // long, such as a string literal. rows_ is set only once the question and the dialog are both
    // done.
    void ask(int lowest, const char* first, int mode) {
        onCall(session(), [this, lowest, first, mode] {
            rows_ = askCovariateRows(session(), {"Please enter the number of model effects you wish to include.",
                                                 "VCE", lowest, first},
                                     mode);
        });
    }
    // A value no test expects, so a call that never finished cannot pass for a result.
    std::int32_t rows_ = -99;
};

// Each new question offers the current count as its default. Going from 3 rows to 1 hides rows 1
// and 2 without clearing them, and the trait count skips hidden rows: only the RAN row is left, so
// Multivariate is refused. Back at 3, row 2 still has column 9 and FIX, and row 1's TRAIT counts
// again, so the dialog can be accepted.
TEST_F(RowCountTest, ChangeAsksAgainAndKeepsEarlierRows) {
    makeTable(12, false);
    ask(1, "1", kModelEffects);
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
input "VCE" "Please enter the number of model effects you wish to include." default "1" -> "3"
dialog "Model Effects"
  type txtCol(0) "7"
  choose cmbEffect(0) "RAN"
  type txtCol(2) "9"
  choose cmbEffect(2) "FIX"
  choose cmbAnalysis "Multivariate"
  click cmdChange
input "VCE" default "3" -> "1"
dialog "Model Effects"
  expect txtCol(1) hidden
  expect txtCol(2) hidden
  expect lblName(0) visible
  expect cmbAnalysis text "Multivariate"
  expect txtCol(0) text "7"
  expect cmbEffect(0) text "RAN"
  click cmdAccept
  msgbox "Input Error" "You must have at least 1 trait effect in order to conduct a multivariate analysis." information OK -> OK
  click cmdChange
input "VCE" default "1" -> "3"
dialog "Model Effects"
  expect txtCol(2) text "9"
  expect txtName(2) text "Trait 9"
  expect cmbEffect(2) text "FIX"
  expect cmbEffect(1) text "TRAIT"
  click cmdAccept
)");
    // The result is the last count answered, not the first.
    EXPECT_EQ(rows_, 3);
    EXPECT_TRUE(dialog().enabled());
    EXPECT_EQ(dialog().column(0), 7);
    EXPECT_EQ(dialog().effect(0), common::kRan);
}

struct CountCase {
    const char* name;
    int columns;
    int lowest;
    const char* answer;  // "cancel" presses Cancel
    int rows;            // -1: refused
};

class RowCounts : public RowCountTest, public ::testing::WithParamInterface<CountCase> {};

// A refused answer is followed by the message and by the same question, which the script then
// answers with 1; refused cases therefore end with one row.
TEST_P(RowCounts, TheCountIsAskedUntilItFits) {
    const auto& c = GetParam();
    makeTable(c.columns, false);
    ask(c.lowest, "1", kCovariates);
    // The upper bound is the smaller of the table's columns and the dialog's 30 rows: 40 columns
    // give 30, 12 columns give 12.
    const std::string limit = std::to_string(std::min(c.columns, 30));
    // Cancel is written as a bare word in the script; in quotes it would be typed as text.
    const std::string answer = std::string(c.answer) == "cancel" ? "cancel" : "\"" + std::string(c.answer) + "\"";
    // The refused text comes back as the default of the next question. Cancel comes back as empty
    // text and is refused like an empty answer.
    const std::string shownAnswer = std::string(c.answer) == "cancel" ? "" : c.answer;
    std::string script = "click cmdCall\ninput \"VCE\" default \"1\" -> " + answer + "\n";
    if (c.rows < 0)
        script += "msgbox \"Input Error\" \"Please enter an integer greater than or equal to " +
                  std::to_string(c.lowest) + " and less than or equal to " + limit +
                  ".\" information OK -> OK\ninput \"VCE\" default \"" + shownAnswer + "\" -> \"1\"\n";
    // A count of 0 opens no dialog, so the script must not wait for one.
    if (c.rows != 0) script += "dialog \"Covariates\"\nclick cmdAccept\n";
    EXPECT_SCRIPT(runner(), script);
    EXPECT_EQ(rows_, c.rows < 0 ? 1 : c.rows);
}

// The bounds are tested after rounding half to even: -0.4 becomes 0 and passes when 0 is allowed,
// while -1 does not. The value 1E300 is refused with the ordinary message.
INSTANTIATE_TEST_SUITE_P(Table, RowCounts,
                         ::testing::Values(CountCase{"thirtyAtMost", 40, 1, "31", -1},
                                           CountCase{"thirty", 40, 1, "30", 30},
                                           CountCase{"columnsBound", 12, 1, "13", -1},
                                           CountCase{"halfToEven", 12, 1, "2.5", 2},
                                           CountCase{"halfUpToEven", 12, 1, "3.5", 4},
                                           CountCase{"word", 12, 1, "abc", -1},
                                           CountCase{"empty", 12, 1, "", -1},
                                           CountCase{"cancel", 12, 1, "cancel", -1},
                                           CountCase{"zeroRefusedForEffects", 12, 1, "0", -1},
                                           CountCase{"zeroMeansNoDialog", 12, 0, "0", 0},
                                           CountCase{"smallNegativeIsZero", 12, 0, "-0.4", 0},
                                           CountCase{"negative", 12, 0, "-1", -1},
                                           CountCase{"huge", 12, 0, "1E300", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CovariateDialogTest, LevelsInOrderOfFirstAppearance) {
    makeTable(3, false);
    auto& d = dialog();
    d.loadForm17(0, 3, kModelEffects);
    // The column to read comes from the row's box, so changing the box is enough to redirect the
    // reading from column 1 to column 2.
    d.txtCol[0].setText("2");
    const std::vector<std::string> cells{"A", "B", "A", "", "C"};
    std::vector<std::int32_t> columnsRead;
    // The reader is called with row numbers from 1 to 5, hence the r - 1 into cells.
    auto levels = common::getGeneric(d, 0, 5, [&](std::int32_t r, std::int32_t c) {
        columnsRead.push_back(c);
        return std::string_view(cells[static_cast<std::size_t>(r - 1)]);
    });
    // Empty text is a level like any other: the five cells give A = 1, B = 2, empty = 3 and C = 4,
    // the second A adding nothing. Levels count from 1, and 0 means the text is not among them;
    // "a" shows that case matters.
    EXPECT_EQ(levels.levels(), (std::vector<std::string>{"A", "B", "", "C"}));
    EXPECT_EQ(levels.count(), 4);
    EXPECT_EQ(levels.levelOf("A"), 1);
    EXPECT_EQ(levels.levelOf(""), 3);
    EXPECT_EQ(levels.levelOf("a"), 0);
    EXPECT_EQ(levels.level(4), "C");
    // Five entries, all 2: each cell is read once, and only in the chosen column.
    EXPECT_EQ(columnsRead, (std::vector<std::int32_t>(5, 2)));

    auto none = common::getGeneric(d, 0, 0, [](std::int32_t, std::int32_t) { return std::string_view(); });
    EXPECT_EQ(none.count(), 0);
}

}  // namespace
}  // namespace moltra::test
