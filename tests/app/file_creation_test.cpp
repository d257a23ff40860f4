/*
 * Presses the MOLTRA button in scripted sessions and checks what a run does, in which order, and
 * what it leaves on disk. Many tests put recordingPrograms() into the session's run.programs
 * before the click; its writers log their index in writerCalls() and run the hook set in
 * writerAction(), which lets a test look into the session or fail from inside a writer. A run
 * prepares the data, asks its dialogs and then calls the writers of the ticked boxes by rising
 * index. Two tests use the program's own writers, to see a real output folder go missing.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/destination_dialog.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/numbers.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "dataset/alleles.h"
#include "dataset/parent_offspring_dialog.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/selection_dialog.h"
#include "session/messages.h"
#include "support/another_user.h"
#include "support/script.h"
#include "support/session_runner.h"
#include "support/test_programs.h"
#include "writers/common/multi_common.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<int>;

// A genotype file in the layout of tests/data/run: population, identifier,
// then `loci` loci of two alleles each, one row per population given.
void writeGenotypes(const fs::path& path, int loci, const std::vector<std::string>& pops) {
    // The folder is created here because the tests name one below the temporary folder that does
    // not exist yet.
    fs::create_directories(path.parent_path());
    // Binary mode, so that the line ends written out below reach the file as they are.
    std::ofstream out(path, std::ios::binary);
    out << "Pop\tID";
    // Two columns a locus: for two loci the heading ends in L1a, L1b, L2a, L2b.
    for (int l = 1; l <= loci; ++l) out << "\tL" << l << "a\tL" << l << "b";
    out << "\r\n";
    for (std::size_t i = 0; i < pops.size(); ++i) {
        out << pops[i] << "\tind" << i;
        // The first allele depends on the row, the second does not: row 0 holds 150 and 152, row 1
        // holds 152 and 152. Every locus of a row is alike.
        for (int l = 1; l <= loci; ++l) out << "\t" << 150 + 2 * static_cast<int>(i) << "\t152";
        out << "\r\n";
    }
}

// Keeps the order it is given: {64, 14} ticks box 64 first. Tests use that to tick in an order
// other than the one the writers must run in.
std::string tickLines(const Calls& boxes) {
    std::string s;
    for (int i : boxes) s += "tick chkProgram(" + std::to_string(i) + ")\n";
    return s;
}

// ------------------------------------------------------------ the order

TEST(FileCreation, WritersRunInIndexOrderNotInScreenOrderAndTheStartFormReturns) {
    // Five boxes are ticked as 64, 14, 17, 0, 57 and the writers must come as 0, 14, 17, 57, 64.
    // The recording writers put their program's caption into the file, which ties box 17 to
    // GENEPOP and box 64 to TEMPOFS. Afterwards Form10 is hidden and the start form, Form9, is
    // back.
    SessionRunner r;
    // The session keeps only a pointer, so the table has to outlive the run; it is set before the
    // click that starts it.
    r.session().run.programs = &recordingPrograms();
    // Ticked as they stand on the screen: last column first.
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({64, 14, 17, 0, 57}) + R"(
type txtFolder "$TMP"
click MOLTRA
beep
expect form Form10 hidden
expect form Form9 visible
contains "$TMP/plot-P17.txt" exactly "GENEPOP\r\n"
contains "$TMP/plot-P64.txt" exactly "TEMPOFS\r\n"
)");
    EXPECT_EQ(writerCalls(), (Calls{0, 14, 17, 57, 64}));
    EXPECT_EQ(r.session().run.parentOffspring, std::nullopt);  // nobody asked
}

// The second pass ticks nothing and types no folder, yet box 17 and $TMP are still there and the
// writer runs again. That works only because the form was hidden with its controls intact;
// unloading it after a run would lose them.
TEST(FileCreation, AfterARunTheFormIsHiddenNotClosedAndTheNextRoadKeepsItsTicks) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
tick chkProgram(17)
type txtFolder "$TMP"
click MOLTRA
beep
)" + roadTo("plot.2010.txt") + R"(
expect chkProgram(17) checked
expect txtFolder text "$TMP"
click MOLTRA
beep
)");
    EXPECT_EQ(writerCalls(), (Calls{17, 17}));
}

struct QuestionCase {
    // Forms the test's name, so letters, digits and underscores only, and unique in the suite.
    const char* name;
    // Must be in rising order, because the test compares it directly with the order in which the
    // writers ran.
    Calls boxes;
    // The number of loci in the generated file; it decides whether the repeat motifs are asked.
    int loci;
    std::vector<const char*> dialogs;  // in the order they must come
};
// gtest would otherwise print the struct as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class FileCreationQuestions : public ::testing::TestWithParam<QuestionCase> {};

// Both kinds of dialog must be answered before the first writer starts, the repeat motifs ahead of
// the parent and offspring question. The script fails if a dialog is missing, comes in another
// order or comes uninvited.
TEST_P(FileCreationQuestions, ComeBeforeTheWritersInTheirOrder) {
    const QuestionCase& c = GetParam();
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    // Two populations with one individual each; only the number of loci matters here.
    writeGenotypes(r.tmp() / "in" / "loci.txt", c.loci, {"A", "B"});
    // What the writers find: the repeat-motif dialog stays loaded, hidden,
    // for the whole run once it was shown.
    std::vector<bool> repeatDialogLoaded;
    // Runs inside each writer and notes whether the repeat-motif dialog is loaded but not visible
    // at that moment.
    writerAction() = [&](Session& s, int) {
        auto* dialog = s.loaded<dataset::RepeatMotifDialog>();
        repeatDialogLoaded.push_back(dialog && !dialog->visible());
    };
    // roadTo is given the number of loci as well, since the file differs from the usual one in
    // that number.
    std::string script = roadTo("loci.txt", "$TMP/in", c.loci) + tickLines(c.boxes) +
                         "type txtFolder \"$TMP\"\nclick MOLTRA\n";
    for (const char* d : c.dialogs) {
        script += std::string("dialog \"") + d + "\"\n";
        // Each dialog has its own button to accept it. Neither is changed first, so the run goes
        // on with the defaults.
        script += std::string(d) == "Loci Repeat Motifs" ? "click cmdAccept\n" : "click cmdParOff\n";
    }
    script += "beep\nexpect form Form13 unloaded\nexpect form Form14 unloaded\n";
    EXPECT_SCRIPT(r, script);
    EXPECT_EQ(writerCalls(), c.boxes);
    // The list holds the dialogs in order, so the repeat motifs can only stand first and the
    // parent and offspring question only last.
    bool repeatShown = !c.dialogs.empty() && std::string(c.dialogs[0]) == "Loci Repeat Motifs";
    // One entry for each writer: for boxes 9 and 59 both must have seen the hidden dialog, and
    // where it was not asked, none may have.
    EXPECT_EQ(repeatDialogLoaded, std::vector<bool>(c.boxes.size(), repeatShown));
    bool parOffAsked = !c.dialogs.empty() && std::string(c.dialogs.back()) == "Data Specifications";
    // Accepting without a choice means Both. A run that did not ask must leave no answer at all,
    // so that a writer cannot mistake an old one for its own.
    EXPECT_EQ(r.session().run.parentOffspring,
              parOffAsked ? std::optional(ParentOffspring::Both) : std::nullopt);
}

// 96 loci is the last number at which boxes 10 and 21 ask the repeat motifs. At 97 that question
// is dropped but the writer still runs, and box 10 keeps its other question.
INSTANTIATE_TEST_SUITE_P(
    Runs, FileCreationQuestions,
    ::testing::Values(QuestionCase{"PapaWith96Loci", {10}, 96, {"Loci Repeat Motifs", "Data Specifications"}},
                      QuestionCase{"PapaWith97Loci", {10}, 97, {"Data Specifications"}},
                      QuestionCase{"MsaWith96Loci", {21}, 96, {"Loci Repeat Motifs"}},
                      QuestionCase{"MsaWith97Loci", {21}, 97, {}},
                      QuestionCase{"GimletAlone", {8}, 2, {"Data Specifications"}},
                      QuestionCase{"OnesampAndCervus", {9, 59}, 2, {"Loci Repeat Motifs", "Data Specifications"}},
                      QuestionCase{"GenepopAlone", {17}, 2, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct AnswerCase {
    // Serves both as the control clicked in the script and as the name of the test.
    const char* option;
    ParentOffspring answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.option; }

class FileCreationParentOffspring : public ::testing::TestWithParam<AnswerCase> {};

// The first run picks the tested option, the second accepts the dialog untouched. Even after
// optPar the second must open with optParOff checked and give Both, so an answer never carries
// over.
TEST_P(FileCreationParentOffspring, EveryRunAsksAfreshStartingFromParentAndOffspringData) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    std::vector<std::optional<ParentOffspring>> answersSeen;
    // Read from inside the writer, because that is the moment at which the answer has to be in
    // place.
    writerAction() = [&](Session& s, int) { answersSeen.push_back(s.run.parentOffspring); };
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + "tick chkProgram(3)\ntype txtFolder \"$TMP\"\nclick MOLTRA\n" +
                         "dialog \"Data Specifications\"\nexpect optParOff checked\nclick " + GetParam().option +
                         "\nclick cmdParOff\nbeep\n" + roadTo("plot.2010.txt") +
                         "click MOLTRA\ndialog \"Data Specifications\"\nexpect optParOff checked\n"
                         "click cmdParOff\nbeep\n");
    EXPECT_EQ(answersSeen, (std::vector<std::optional<ParentOffspring>>{GetParam().answer, ParentOffspring::Both}));
}

INSTANTIATE_TEST_SUITE_P(Answers, FileCreationParentOffspring,
                         ::testing::Values(AnswerCase{"optPar", ParentOffspring::Parents},
                                           AnswerCase{"optOff", ParentOffspring::Offspring},
                                           AnswerCase{"optParOff", ParentOffspring::Both}),
                         [](const auto& tested) { return std::string(tested.param.option); });

// Two runs with two writers each. In the first, locus 2 is changed from 4 to 6, and both writers
// must see 6 although the first of them rebuilds the allele lists. The second run offers 4 again.
// The second road uses plain clicks and no new file, so the same data is prepared twice.
TEST(FileCreation, RepeatSizesAcceptedInARunHoldForItsWritersButNotForTheNextRun) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    std::vector<std::vector<std::int32_t>> seen;
    writerAction() = [&](Session& s, int index) {
        // MSA's place is taken by a writer that rebuilds the allele lists.
        if (index == 21) dataset::alleleOrder(s);
        // Stores a copy after the rebuild above, so a size lost there would show in this very
        // entry.
        seen.push_back(s.data.alleles.repeatSize);
    };
    // plot.2010.txt: locus 1 alleles 148, 150, 152; locus 2 alleles 200, 204,
    // 208, of which 6 gives 204 and 208 one count: a notice, and 6 is kept.
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({21, 22}) + R"(
type txtFolder "$TMP"
click MOLTRA
dialog "Loci Repeat Motifs"
  expect txtRepeat(0) text "2"
  expect txtRepeat(1) text "4"
  type txtRepeat(1) "6"
  click cmdAccept
  msgbox "Alleles Sharing a Repeat Count" -> OK
beep
click "Create From Raw Data"
click Proceed
msgbox "Data Preview" -> Yes
click MOLTRA
dialog "Loci Repeat Motifs"
  expect txtRepeat(1) text "4"
  click cmdAccept
beep
)");
    using Sizes = std::vector<std::int32_t>;
    // Position 0 is unused, loci count from 1, and box txtRepeat(0) therefore belongs to entry 1.
    // The four entries are writers 21 and 22 of the first run, then the same two of the second.
    EXPECT_EQ(seen, (std::vector<Sizes>{{0, 2, 6}, {0, 2, 6}, {0, 2, 4}, {0, 2, 4}}));
}

// Stand-ins for the dialogs of other roads that a writer may leave loaded
// (the conversion form, the population-names and covariate dialogs); each
// notes when it is unloaded.
std::vector<std::string>& unloadedStandIns() {
    // One list for all the template's types, and it outlives the forms that write to it while they
    // are unloaded.
    static std::vector<std::string> names;
    return names;
}
// Each number makes a type of its own, so a session can hold several at once.
template <int N>
class StandIn : public ui::Form {
public:
    // The name is built from the number: 17 gives "Form17", which is what the script's form lines
    // look up.
    explicit StandIn(Session& session) : ui::Form(session.host(), "Form" + std::to_string(N), "Stand-in") {}
    void formUnload() override { unloadedStandIns().push_back(name()); }
};

// The writer loads six forms and closes none. Three are the program's own dialogs, the other three
// only note their names. After the run none may remain loaded, while the forms the program lives
// on, Form6, Form9 and Form10, are only hidden or shown.
TEST(FileCreation, DialogsAWriterLeftLoadedAreUnloadedAfterTheRun) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    // The list is static, so entries from an earlier test in the same process would still be in
    // it.
    unloadedStandIns().clear();
    writerAction() = [](Session& s, int) {
        s.form<StandIn<17>>();
        s.form<StandIn<16>>();
        s.form<StandIn<15>>();
        s.form<dataset::ParentOffspringDialog>();
        s.form<dataset::SelectionDialog>();
        s.form<DestinationDialog>();
    };
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
tick chkProgram(17)
type txtFolder "$TMP"
click MOLTRA
beep
expect form Form11 unloaded
expect form Form12 unloaded
expect form Form14 unloaded
expect form Form15 unloaded
expect form Form16 unloaded
expect form Form17 unloaded
expect form Form10 hidden
expect form Form6 hidden
expect form Form9 visible
)");
    // Loaded as 17, 16, 15 and unloaded as 15, 16, 17. Each name stands once, so no form is
    // unloaded twice.
    EXPECT_EQ(unloadedStandIns(), (std::vector<std::string>{"Form15", "Form16", "Form17"}));
}

// ------------------------------------------------------------ preparation

class FileCreationPopulations : public ::testing::TestWithParam<bool> {};

// The parameter says whether the population column is declared on the raw-data form. Only then may
// the run move rows, since without it the first column has no known meaning.
TEST_P(FileCreationPopulations, RowsAreRegroupedOnlyWithAPopulationColumn) {
    bool populationColumn = GetParam();
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    std::vector<std::string> seen;
    writerAction() = [&](Session& s, int) {
        // Individuals start at row 2, so the three of them fill rows 2 to 4.
        for (std::int32_t row = 2; row <= s.table.lastRow(); ++row) seen.emplace_back(s.table.text(row, 1));
    };
    // plot.2010.txt holds the populations A, B, A.
    std::string road = roadTo("plot.2010.txt");
    // The tick has to come before the form is left, so it is inserted ahead of "click Proceed". If
    // roadTo stopped producing that text, insert would throw and the test would fail.
    if (populationColumn) road.insert(road.find("click Proceed"), "tick Form6.chkOpt(3)\n");
    EXPECT_SCRIPT(r, road + "tick chkProgram(17)\ntype txtFolder \"$TMP\"\nclick MOLTRA\nbeep\n");
    // A, B, A becomes A, A, B: the groups stand in the order in which each population first
    // appears.
    EXPECT_EQ(seen, populationColumn ? (std::vector<std::string>{"A", "A", "B"})
                                     : (std::vector<std::string>{"A", "B", "A"}));
}

INSTANTIATE_TEST_SUITE_P(Column, FileCreationPopulations, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "Given" : "NotGiven"; });

// ------------------------------------------------------------ leaving

// A writer that refuses after it has begun its files (it tells the user
// why it writes nothing): its earlier file stays, the next writer writes.
TEST(FileCreation, AWriterThatRefusesKeepsItsEarlierFilesAndTheRunGoesOn) {
    // Both writers begin a file and put a line into it; 17 then refuses. Its half-made file must
    // not replace the earlier one, while the file of 20 is completed. A refusal is a message about
    // the data and not a failure, so the closing beep still comes.
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    std::ofstream(r.tmp() / "plot-P17.txt") << "earlier\r\n";
    writerAction() = [](Session& s, int index) {
        LineWriter out(recordedFileName(s, index));
        out.line("half");
        if (index == 17) refuse(s, "Refused.");
    };
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({17, 20}) + R"(
type txtFolder "$TMP"
click MOLTRA
msgbox "Data Error" "Refused." information OK -> OK
beep
contains "$TMP/plot-P17.txt" exactly "earlier\r\n"
contains "$TMP/plot-P20.txt" exactly "half\r\n"
)");
    EXPECT_EQ(writerCalls(), (Calls{17, 20}));
}

// The dialogs of the run's preparation answer for every ticked program
// that asks them: left by the close box or Escape, the run stops before
// any writer, says so, and the Output Selections form stays.
struct LeftCase {
    const char* name;
    // Holds 17 as well, which asks nothing: its missing file shows that leaving a dialog stops the
    // writers that did not need the answer too.
    Calls boxes;
    const char* dialog;
    // The script word that leaves the dialog without accepting it.
    const char* key;
    // The words by which the message names the dialog; they differ from its title.
    const char* what;
};
void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class FileCreationLeft : public ::testing::TestWithParam<LeftCase> {};

// Closing a dialog must not count as accepting its defaults. The form stays open with its ticks,
// both dialogs are unloaded, and the log of writers is empty.
TEST_P(FileCreationLeft, APreparationDialogLeftStopsTheRunBeforeAnyWriter) {
    const LeftCase& c = GetParam();
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines(c.boxes) + "type txtFolder \"$TMP\"\nclick MOLTRA\n" +
                         "dialog \"" + c.dialog + "\"\n  " + c.key + "\nmsgbox \"Run Stopped\" \"The " + c.what +
                         " dialog was closed, so the run has stopped: no file was created or changed.\" information OK "
                         "-> OK\nexpect form Form10 visible\nexpect form Form13 unloaded\nexpect form Form14 unloaded\n"
                         "absent \"$TMP/plot-P17.txt\"\n");
    EXPECT_TRUE(writerCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileCreationLeft,
    ::testing::Values(LeftCase{"RepeatMotifsClosed", {17, 21}, "Loci Repeat Motifs", "close", "repeat motif"},
                      LeftCase{"RepeatMotifsEscaped", {17, 21}, "Loci Repeat Motifs", "escape", "repeat motif"},
                      LeftCase{"ParentOffspringClosed", {3, 17}, "Data Specifications", "close",
                               "parent and offspring data"},
                      LeftCase{"ParentOffspringEscaped", {3, 17}, "Data Specifications", "escape",
                               "parent and offspring data"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ------------------------------------------------------------ failures

// What a failing writer does after writing the first line of its own file.
struct RunFailureCase {
    const char* name;
    // Called from inside the failing writer and expected to throw; returning normally is reported
    // as a fault of the case.
    void (*fail)(Session&);
};
void PrintTo(const RunFailureCase& c, std::ostream* os) { *os << c.name; }

// The folder "gone" does not exist, so opening the file already throws.
void unwritableFile(Session& s) {
    auto& form = s.form<OutputForm>();
    LineWriter out(outputFileName(form.txtFolder.text() + "/gone", form.txtFilename.text(), "-MSA.txt"));
}
void boxNotANumber(Session& s) {
    // Set from code, as the text would not get into the box by typing. Reading the column number
    // from it is what throws.
    s.form<SpecForm>().txtPopID.setText("3a");
    (void)s.spec().value(kPopCol);
}
// Twice the largest 32-bit value does not fit, and the checked product throws where a plain one
// would be undefined.
void overflow(Session&) { (void)checkedMul(INT32_MAX, 2); }
// Plain floating-point division would give infinity and carry on; the checked one throws.
void divisionByZero(Session&) { (void)checkedDiv(1.0, 0.0); }
// One row past the end of the table.
void cellOutsideTheTable(Session& s) { (void)s.table.text(s.table.lastRow() + 1, 1); }
// at() on an empty vector throws std::out_of_range, so this case reaches the run as a standard
// exception that is not of the program's own making.
void libraryFailure(Session&) { (void)std::vector<int>().at(1); }

class FileCreationFailure : public ::testing::TestWithParam<RunFailureCase> {};

// Boxes 22, 21 and 0 are ticked and 21 fails. Writer 0 has finished, so its new file stays. Writer
// 21 had begun one, which is dropped in favour of the earlier file. Writer 22 never starts. The
// message must name the program, the reason and the file left as it was.
TEST_P(FileCreationFailure, StopsTheRunAtTheFailingWriterSaysWhyAndLeavesTheFormsUsable) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    // The files a user had: the failing writer's and the next one's stay.
    for (int box : {0, 21, 22}) std::ofstream(r.tmp() / ("plot-P" + std::to_string(box) + ".txt")) << "earlier\r\n";
    std::string reason;
    // Stays in force for the second run as well, where 21 is no longer ticked and so nothing
    // fails.
    writerAction() = [&](Session& s, int index) {
        LineWriter out(recordedFileName(s, index));
        out.line("first");
        if (index != 21) return;
        // The exception is caught only to note its text for the comparison below. It is thrown on,
        // because the run itself has to deal with it.
        try {
            GetParam().fail(s);
        } catch (const std::exception& e) {
            reason = e.what();
            throw;
        }
        ADD_FAILURE() << "the case did not fail";
    };
    // MSA (21) asks the repeat motifs, so the run leaves that dialog loaded.
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({22, 21, 0}) + R"(
type txtFolder "$TMP"
click MOLTRA
dialog "Loci Repeat Motifs"
click cmdAccept
msgbox "Run Failure" critical OK -> OK
expect form Form10 visible
expect form Form9 hidden
expect form Form13 unloaded
contains "$TMP/plot-P0.txt" exactly "first\r\n"
contains "$TMP/plot-P21.txt" exactly "earlier\r\n"
contains "$TMP/plot-P22.txt" exactly "earlier\r\n"
)");
    EXPECT_EQ(writerCalls(), (Calls{0, 21}));
    // Put together here and not in the script, because the reason differs from case to case.
    // visible() brings it into the form in which the transcript shows control characters.
    std::string message = "The files for MSA could not be created:\r" + reason +
                          "\r\rThese files of this program were left as they were:\r" + r.tmp().string() +
                          "/plot-P21.txt\r\rThe run has stopped; no further program was processed.";
    EXPECT_NE(r.host().transcript().find(visible(message)), std::string::npos) << r.host().transcript();

    // The user can go on: without MSA the run completes.
    writerCalls().clear();
    // Box 22 asks for the repeat motifs on its own account, so the dialog comes again without 21.
    // It was unloaded by the failure and has to open afresh.
    EXPECT_SCRIPT(r, R"(
untick chkProgram(21)
click MOLTRA
dialog "Loci Repeat Motifs"
click cmdAccept
beep
contains "$TMP/plot-P22.txt" exactly "first\r\n"
)");
    EXPECT_EQ(writerCalls(), (Calls{0, 22}));
    // Nothing of the writers' own making is left in the folder.
    for (const auto& entry : fs::directory_iterator(r.tmp()))
        EXPECT_EQ(entry.path().filename().string().find(".moltra-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Causes, FileCreationFailure,
                         ::testing::Values(RunFailureCase{"FileCannotBeWritten", unwritableFile},
                                           RunFailureCase{"BoxNotANumber", boxNotANumber},
                                           RunFailureCase{"Overflow", overflow},
                                           RunFailureCase{"DivisionByZero", divisionByZero},
                                           RunFailureCase{"CellOutsideTheTable", cellOutsideTheTable},
                                           RunFailureCase{"LibraryFailure", libraryFailure}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Between two writers another user renames the output folder (its parent
// lets anybody write) and puts a link to another folder in its place: the
// later writer's file goes where the run began, beside the first one's,
// and the file of that name in the link's folder is left as it was.
TEST(FileCreation, AFolderSwappedForALinkDuringTheRunKeepsTheRunsFiles) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    ::chmod(r.tmp().c_str(), 0755);  // nobody may pass
    // chosen is the folder the run is given, moved is where it ends up after the rename, and other
    // is the target of the link that takes its place.
    const fs::path shared = r.tmp() / "shared", chosen = shared / "out", moved = shared / "moved",
                   other = r.tmp() / "other";
    fs::create_directories(chosen);
    fs::create_directories(other);
    ::chmod(shared.c_str(), 0777);
    // Has the very name the second writer will use, so a file written through the link would
    // overwrite it and show.
    std::ofstream(other / "plot-P17.txt", std::ios::binary) << "other's\r\n";
    // Writer 0 runs before the swap. Writer 17 makes the swap first and opens its file afterwards,
    // so a run that looked the folder up by name again would end in other.
    writerAction() = [&](Session& session, int index) {
        if (index == 17) {
            // Zero only if both steps worked. Renaming needs write permission on the parent
            // folder, which is why shared is open to everybody.
            const int racer = asAnotherUser([&] {
                return ::rename(chosen.c_str(), moved.c_str()) == 0 && ::symlink(other.c_str(), chosen.c_str()) == 0
                           ? 0
                           : 3;
            });
            ASSERT_EQ(racer, 0) << "the other user could not swap the folder";
        }
        // The writer is a temporary, so the file is finished and closed when the statement ends.
        LineWriter(recordedFileName(session, index)).line((*session.run.programs)[index].caption);
    };
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({0, 17}) + "type txtFolder \"" + chosen.string() +
                         "\"\nclick MOLTRA\nbeep\n");
    EXPECT_EQ(writerCalls(), (Calls{0, 17}));
    // A missing file gives "(none)" and can be told from an empty one in the failure text.
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(none)");
    };
    EXPECT_EQ(bytes(moved / "plot-P0.txt"), "COLONY v1.2\r\n");
    EXPECT_EQ(bytes(moved / "plot-P17.txt"), "GENEPOP\r\n");
    EXPECT_EQ(bytes(other / "plot-P17.txt"), "other's\r\n");
    // Exactly the file that was there before: no second output and no leftover working file.
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
}

// The run does not create the folder, and COLONY, index 0, fails before GENEPOP is reached. Once
// the folder exists, the same click succeeds without ticking anything again.
TEST(FileCreation, AMissingOutputFolderStopsTheRunAtTheFirstWriter) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({17, 0}) + R"(
type txtFolder "$TMP/missing"
click MOLTRA
msgbox "Run Failure" "The files for COLONY v1.2 could not be created:\rThe file '$TMP/missing/plot-P0.txt' could not be opened for writing: No such file or directory.\r\rNo file of this program was written.\r\rThe run has stopped; no further program was processed." critical OK -> OK
expect form Form10 visible
absent "$TMP/missing"
mkdir "$TMP/missing"
click MOLTRA
beep
exists "$TMP/missing/plot-P0.txt"
exists "$TMP/missing/plot-P17.txt"
)");
    // Writer 0 is logged on being called, before its file fails to open, so it stands there once
    // for the stopped run and once for the good one.
    EXPECT_EQ(writerCalls(), (Calls{0, 0, 17}));
}

// The same with the program's own writers: GENEPOP (17) fails to open its
// file, FSTAT (20) never runs; once the folder exists both write.
TEST(FileCreation, TheProgramsOwnWritersStopAtAMissingFolderAndRunOnceItExists) {
    // No table is set, so the session's own programs run. The ticks are checked after the failure
    // because the second click depends on them.
    SessionRunner r;
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({20, 17}) + R"(
type txtFolder "$TMP/missing"
click MOLTRA
msgbox "Run Failure" "The files for GENEPOP could not be created:\rThe file '$TMP/missing/plot-GENEPOP.txt' could not be opened for writing: No such file or directory.\r\rNo file of this program was written.\r\rThe run has stopped; no further program was processed." critical OK -> OK
expect form Form10 visible
expect form Form9 hidden
expect chkProgram(17) checked
expect chkProgram(20) checked
mkdir "$TMP/missing"
click MOLTRA
beep
exists "$TMP/missing/plot-GENEPOP.txt"
exists "$TMP/missing/plot-FSTAT.dat"
expect form Form9 visible
)");
}

// An empty folder box must not put the files at the top of the filesystem.
TEST(FileCreation, AnEmptyOutputFolderStopsTheRunAtTheFirstWriter) {
    SessionRunner r;
    // Joining an empty folder and the file name with a slash would give "/plot-GENEPOP.txt", the
    // path checked last. The run stops with a reason of its own and does not try to open that
    // path.
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + tickLines({20, 17}) + R"(
type txtFolder ""
click MOLTRA
msgbox "Run Failure" "The files for GENEPOP could not be created:\rThe file 'plot-GENEPOP.txt' could not be opened for writing: no output folder was given.\r\rNo file of this program was written.\r\rThe run has stopped; no further program was processed." critical OK -> OK
expect form Form10 visible
absent "/plot-GENEPOP.txt"
absent "/plot-FSTAT.dat"
)");
}

TEST(FileCreation, AFailureWhilePreparingTheDataRunsNoWriter) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    // An ASSERT, because the steps below make sense only once the road has been taken as far as
    // the ticked form.
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + "tick chkProgram(17)\ntype txtFolder \"$TMP\"\n");
    // Only code can leave a number box without a number.
    r.session().form<SpecForm>().txtLociNumImport.setText("two");
    EXPECT_SCRIPT(r, R"(
click MOLTRA
msgbox "Run Failure" critical OK -> OK
expect form Form10 visible
absent "$TMP/plot-P17.txt"
)");
    // The preparation comes before the writers, so none may have been called.
    EXPECT_TRUE(writerCalls().empty());
    // The opening words differ from those for a failing writer, as no program is to blame yet. The
    // transcript shows a carriage return as a backslash and an r, hence the doubled backslash.
    EXPECT_NE(r.host().transcript().find("The data could not be prepared for the run:\\r"), std::string::npos);
}

TEST(FileCreation, ABoxWithoutItsWriterTickedByCodeFailsTheRunBeforeAnythingHappens) {
    // A copy, so that taking out a writer does not change the table other tests share. It is
    // static and therefore outlives the session that points to it.
    static ProgramTable noGenepop = recordingPrograms();
    noGenepop[17].writer = nullptr;
    SessionRunner r;
    r.session().run.programs = &noGenepop;
    // plot.2010.txt holds A, B, A: a regrouping would show.
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + "tick Form6.chkOpt(3)\ntick chkProgram(0)\ntype txtFolder \"$TMP\"\n");
    // Set from code because the script ticks boxes the way a user does, and this program has
    // nothing to run.
    r.session().form<OutputForm>().chkProgram[17].setValue(1);
    // Row 4 is the third individual. A regrouping would have put B there, so "A" shows that the
    // check comes before the data is prepared.
    EXPECT_SCRIPT(r, R"(
click MOLTRA
msgbox "Run Failure" "The files for GENEPOP could not be created:\rThis version of MOLTRA cannot create its files.\r\rThe run has stopped; no further program was processed." critical OK -> OK
cell 4 1 "A"
)");
    // Box 0 has a writer and comes before 17, yet it did not run either: the whole selection is
    // checked before the first call.
    EXPECT_TRUE(writerCalls().empty());
}

}  // namespace
}  // namespace moltra::test
