/*
 * Drives the output-folder dialog through scripted sessions and checks what it shows, what OK
 * writes back, and which folders it will make, replace or remove. The fixture builds a small
 * folder tree below the session's temporary folder and points HOME into it. openAt then gives the
 * script lines that lead to the open dialog, and the tests append their own clicks and
 * expectations. One test hands the dialog controls of its own through openFor, without a script.
 * The guard on removal is also called directly, as mayRemoveFolder, with tables of paths and, in
 * one suite, a made-up list of mounts.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversion/conversion_form.h"
#include "app/destination_dialog.h"
#include "app/output_form.h"
#include "session/session.h"
#include "support/answering_host.h"
#include "support/session_runner.h"
#include "support/test_programs.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// Every test runs with a home folder inside its own temporary folder, so a
// fault in "Delete" could never reach the real one.
class DestinationDialogTest : public ::testing::Test {
protected:
    // Runs after r is constructed, which is what lets the new home lie inside r's temporary
    // folder. HOME has to be changed before a test opens the dialog, since the home folder counts
    // both as a drive and as a folder that may not go.
    void SetUp() override {
        // Copied into a string because the pointer from getenv may no longer hold the old value
        // after the setenv below. If HOME was not set at all, oldHome_ stays empty.
        if (const char* home = std::getenv("HOME")) oldHome_ = home;
        home_ = r.tmp() / "home";
        // Makes home and docs in one call. The tests look for docs afterwards to prove that a
        // refused removal left the home folder whole.
        fs::create_directories(home_ / "docs");
        setenv("HOME", home_.c_str(), 1);
        // In the dialog's list these stand as Alpha 0, Run1 1, Zeta 2, and tests rely on both the
        // order and the positions. Another folder here would break every expectation on the items
        // of $TMP/Data.
        for (const char* d : {"Data/Alpha", "Data/Run1", "Data/Zeta"}) fs::create_directories(r.tmp() / d);
        // The witness file: Run1 counts as untouched while keep.txt still reads "kept". The
        // unnamed stream closes at the end of the statement, so the text is on disk before a test
        // runs.
        std::ofstream(r.tmp() / "Data/Run1/keep.txt") << "kept";
    }
    void TearDown() override {
        // An unset HOME and an empty one are different states, so a variable that was missing is
        // removed again and not set to "". gtest calls TearDown before the members are destroyed,
        // so HOME is back before r goes.
        if (oldHome_)
            setenv("HOME", oldHome_->c_str(), 1);
        else
            unsetenv("HOME");
    }

    // Script lines up to the open dialog, started from `folder` typed into
    // the output folder box.
    static std::string openAt(const std::string& folder) {
        // Ends with the dialog line, so whatever a test appends runs while the dialog is open. The
        // folder is pasted between quotes as it stands; a quote or backslash in it would be read
        // as script syntax.
        return roadTo("plot.2010.txt") + "type txtFolder \"" + folder +
               "\"\nclick Change\ndialog \"Output Destination\"\n";
    }

    // gtest builds a new fixture for each test, so session, forms and folder tree are not shared.
    // Declared first, it is destroyed last, after the paths that point into its folder.
    SessionRunner r;
    fs::path home_;

private:
    // Empty means that HOME was not set when the test began.
    std::optional<std::string> oldHome_;
};

// The home folder is a drive of its own here. $TMP/Data therefore shows "/" as its drive, while
// $TMP/home/docs shows "$TMP/home", the nearer of the two drives that contain it. The dialog is
// cancelled and opened anew in between because it takes its starting folder on opening.
TEST_F(DestinationDialogTest, OpensAtTheOutputFolderWithItsDrive) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
expect Dir1 text "$TMP/Data"
expect Dir1 items "Alpha|Run1|Zeta"
expect Drive1 text "/"
expect "^" tooltip "Move up one folder"
expect "<" tooltip "Return to original folder"
expect New tooltip "Create a new folder using the highlighted folder as its parent"
expect OK tooltip "Accept current output file pathway"
expect Cancel tooltip "Cancel changing file output pathway"
click Cancel
type txtFolder "$TMP/home/docs"
click Change
dialog "Output Destination"
expect Dir1 text "$TMP/home/docs"
expect Drive1 text "$TMP/home"
click Cancel
)");
}

// Uses WithParamInterface and not TestWithParam, because the latter derives from ::testing::Test
// itself and would give the class that base twice.
class DestinationDialogFallback : public DestinationDialogTest, public ::testing::WithParamInterface<const char*> {};

// The parameters are texts for the output box that do not open as a folder: nothing, missing
// folders, a plain file and a relative name. keep.txt does exist, so a mere test for existence
// would not do. In each case Dir1 has to show $DATA/run, the folder the raw data was loaded from.
TEST_P(DestinationDialogFallback, AnOutputFolderThatCannotBeOpenedStartsAtTheBrowserFolder) {
    EXPECT_SCRIPT(r, openAt(GetParam()) + R"(
expect Dir1 text "$DATA/run"
expect Drive1 text "/"
click Cancel
)");
}

// "$TMP/home/missing" lies on the home drive: the drive falls back too.
INSTANTIATE_TEST_SUITE_P(Folders, DestinationDialogFallback,
                         ::testing::Values("", "$TMP/missing", "$TMP/home/missing", "$TMP/Data/Run1/keep.txt",
                                           "relative nonsense"));

// The dialog knows only what its opener hands it: a box on a form the
// session has never heard of, and a browser beside it, serve as well as the
// Output Selections and conversion forms.
TEST_F(DestinationDialogTest, ServesTheBoxAndBrowserItIsHanded) {
    // A form made only for this test. Its controls are given the form they sit on, which works
    // because the base class is constructed before the members.
    struct Opener : ui::Form {
        explicit Opener(ui::Host& host) : ui::Form(host, "Opener", "Opener") {}
        ui::TextBox folder{*this, "folder"};
        ui::DriveList drive{*this, "drive"};
        ui::DirList dir{*this, "dir"};
        ui::FileList files{*this, "files"};
    };
    // Declared before the session and the openers, so that it outlives them; they are built on it.
    // This test uses r for its temporary folder only, not for its session.
    AnsweringHost host;
    // Should the dialog ever ask about Run1 where it ought to refuse, the answer is No and the
    // folder stays.
    host.question = ui::MsgAnswer::No;
    Session s(host);
    const std::string data = (r.tmp() / "Data").string(), zeta = (r.tmp() / "Data/Zeta").string();
    const std::string run1 = (r.tmp() / "Data/Run1").string();

    Opener byBox(host);
    byBox.folder.setText(data);
    auto& dialog = s.form<DestinationDialog>();
    // Only the box is handed over, so its text is the one source for the starting folder.
    dialog.openFor({byBox.folder});
    EXPECT_EQ(dialog.Dir1.path(), data);
    dialog.Dir1.setPath(zeta);
    // Does the work of OK: the folder open in Dir1, here Zeta, goes into both the text and the
    // tooltip of the box.
    dialog.cmdFileName.click();
    EXPECT_EQ(byBox.folder.text(), zeta);
    EXPECT_EQ(byBox.folder.tooltip(), zeta);
    // The first dialog is closed before the second opener is served. The second half takes a
    // reference of its own and leaves this one alone.
    dialog.unload();
    s.collectGarbage();

    // With a browser, the dialog opens on its folder, "<" returns there, and
    // the folder holding its chosen file may not go.
    Opener byBrowser(host);
    // The file list stands at Run1 while the folder list below stands at Data. That keeps two
    // roles apart: the folder list decides where the dialog starts, the chosen file decides which
    // folder is protected.
    byBrowser.files.setPath(run1);
    byBrowser.files.setListIndex(byBrowser.files.findItem("keep.txt"));
    byBrowser.dir.setPath(data);
    auto& again = s.form<DestinationDialog>();
    // The box of this opener is empty, so the starting folder can come only from the browser.
    again.openFor({byBrowser.folder, &byBrowser.drive, &byBrowser.dir, &byBrowser.files});
    EXPECT_EQ(again.Dir1.path(), data);
    again.Dir1.setPath(zeta);
    again.cmdReturn.click();
    // An ASSERT, because the search below needs the entries of Data; with Zeta still open it would
    // find nothing.
    ASSERT_EQ(again.Dir1.path(), data);
    // The entries are full paths, so Run1 is looked up by its whole path. If no entry matched,
    // nothing would be selected here and the ASSERT after the loop would end the test before
    // Delete is clicked.
    for (int i = 0; i < again.Dir1.count(); ++i)
        if (again.Dir1.entries()[static_cast<std::size_t>(i)] == run1) again.Dir1.setListIndex(i);
    ASSERT_EQ(again.Dir1.highlightedPath(), run1);
    again.cmdDelete.click();
    // The whole list is compared, so the refusal, with title and text joined by ": ", must be the
    // one message recorded.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Folder Delete: '" + run1 +
                                                      "' holds the file being converted, '" + run1 +
                                                      "/keep.txt', and cannot be deleted."});
    EXPECT_TRUE(fs::exists(r.tmp() / "Data/Run1/keep.txt"));
    again.cmdCancel.click();
    // The box began empty and Cancel must not fill it, although the dialog had a folder open.
    EXPECT_EQ(byBrowser.folder.text(), "");
}

// Going up from Run1 opens Data and highlights index 1, the place of Run1 between Alpha and Zeta,
// so the user sees where they came from. "/" has no parent: the click leaves the folder as it is
// and nothing highlighted, which is index -1.
TEST_F(DestinationDialogTest, UpOpensTheParentAndHighlightsTheFolderLeftButDoesNothingAtARoot) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data/Run1") + R"(
click "^"
expect Dir1 text "$TMP/Data"
expect Dir1 listindex 1
expect Dir1 tooltip "$TMP/Data/Run1"
folder Dir1 "/"
click "^"
expect Dir1 text "/"
expect Dir1 listindex -1
click Cancel
)");
}

// Selecting only highlights a folder; Enter opens it. The tooltip then names the folder now open,
// as nothing below it is highlighted yet.
TEST_F(DestinationDialogTest, EnterOpensTheHighlightedFolder) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Zeta"
enter Dir1
expect Dir1 text "$TMP/Data/Zeta"
expect Dir1 tooltip "$TMP/Data/Zeta"
click Cancel
)");
}

// The tooltip of Dir1 follows the highlight, but OK takes the folder that is open. With Run1
// highlighted inside Data, the box receives $TMP/Data.
TEST_F(DestinationDialogTest, OkWritesTheCurrentFolderNotTheHighlightedOne) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
expect Dir1 tooltip "$TMP/Data/Run1"
click OK
expect form Form11 unloaded
expect form Form10 visible
expect txtFolder text "$TMP/Data"
expect txtFolder tooltip "$TMP/Data"
)");
}

class DestinationDialogLeaving : public DestinationDialogTest, public ::testing::WithParamInterface<const char*> {};

// Run1 is opened first, so the dialog holds a folder other than the one in the box. Typing had
// changed the box's text but not its tooltip; the tooltip still being $DATA/run shows that nothing
// was written, not even the same text again.
TEST_P(DestinationDialogLeaving, WithoutOkNothingIsWritten) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + "dblclick Dir1 \"Run1\"\n" + GetParam() + R"(
expect form Form11 unloaded
expect txtFolder text "$TMP/Data"
expect txtFolder tooltip "$DATA/run"
)");
}

INSTANTIATE_TEST_SUITE_P(Ways, DestinationDialogLeaving, ::testing::Values("click Cancel\n", "close\n"));

// Choosing a drive moves the folder list to it, but "<" resets only the folder list. Drive and
// folder may therefore disagree afterwards: Drive1 shows $TMP/home while Dir1 shows $TMP/Data.
TEST_F(DestinationDialogTest, ReturnOpensTheStartingFolderAndLeavesTheDrive) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
drive Drive1 "$TMP/home"
expect Dir1 text "$TMP/home"
click "<"
expect Dir1 text "$TMP/Data"
expect Drive1 text "$TMP/home"
click Cancel
)");
}

// After the message the drive box keeps the choice that failed, while the folder list stays where
// it was, so OK would still write a folder that opened.
TEST_F(DestinationDialogTest, ADriveThatCannotBeReadSaysSoAndKeepsTheFolder) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
drive Drive1 "$TMP/no drive"
msgbox "Invalid Path" "This path is not currently valid." information OK -> OK
expect Dir1 text "$TMP/Data"
expect Drive1 text "$TMP/no drive"
click Cancel
)");
}

// Form10 and Form15 both have a box named txtFolder, hence the form names in front. The dialog
// takes over the drive and the folder as the conversion form's lists show them, although they do
// not belong together. OK then writes $TMP/Data to Form15, and Form10 keeps $TMP/Data/Alpha.
TEST_F(DestinationDialogTest, ServingTheConversionFormStartsAtItsListsAndWritesOnlyItsBox) {
    // The Output Selections form is loaded but hidden on the conversion road.
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + "type txtFolder \"$TMP/Data/Alpha\"\n");
    Session& s = r.session();
    s.form<OutputForm>().hide();
    auto& conversion = s.form<ConversionForm>();
    // A drive chosen first, then a folder of another drive reached through
    // the folder list: the dialog must start at that folder all the same.
    conversion.Drive1.setDrive(home_.string());
    conversion.Dir1.setPath((r.tmp() / "Data").string());
    conversion.show();
    EXPECT_SCRIPT(r, R"(
click Form15.cmdChangeFolder
dialog "Output Destination"
expect Dir1 text "$TMP/Data"
expect Drive1 text "$TMP/home"
dblclick Dir1 "Zeta"
click "<"
expect Dir1 text "$TMP/Data"
select Dir1 "Run1"
click OK
expect form Form11 unloaded
expect Form15.txtFolder text "$TMP/Data"
expect Form15.txtFolder tooltip "$TMP/Data"
expect Form10.txtFolder text "$TMP/Data/Alpha"
)");
}

// ------------------------------------------------------------ New

TEST_F(DestinationDialogTest, NewMakesTheFolderInsideTheCurrentOneEvenWithAnotherHighlighted) {
    // The parent of the new folder is the one open in Dir1, so Run2 lands in Data and not in the
    // highlighted Run1. The dialog then opens Run2, which is why OK writes that path.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
click New
input "New Folder Name" "Name of new Folder" default "New Folder" -> "Run2"
expect Dir1 text "$TMP/Data/Run2"
click OK
exists "$TMP/Data/Run2"
absent "$TMP/Data/Run1/Run2"
expect txtFolder text "$TMP/Data/Run2"
)");
}

// "New" at a root makes the folder directly under it: one separator only.
TEST(DestinationDialogNewPath, JoinsTheNameWithOneSeparator) {
    // Checked on the path function alone, since clicking New at "/" would have to write to the
    // real root. A base that already ends in a slash gets no second one.
    EXPECT_EQ(ui::joinPath("/", "Run2"), "/Run2");
    EXPECT_EQ(ui::joinPath("/data", "Run2"), "/data/Run2");
    EXPECT_EQ(ui::joinPath("/data/", "Run2"), "/data/Run2");
}

class DestinationDialogNoName : public DestinationDialogTest, public ::testing::WithParamInterface<const char*> {};

// The parameter follows the arrow unquoted, so one case is the word cancel and the other an empty
// name in quotes. Both must end without a message box, a new folder or a change of folder.
TEST_P(DestinationDialogNoName, NewWithoutANameChangesNothing) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + "click New\ninput \"New Folder Name\" -> " + GetParam() + R"(
expect Dir1 items "Alpha|Run1|Zeta"
expect Dir1 text "$TMP/Data"
click Cancel
)");
}

INSTANTIATE_TEST_SUITE_P(Answers, DestinationDialogNoName, ::testing::Values("cancel", "\"\""));

// After No the old folder is untouched. After Yes it is first moved to the trash and an empty Run1
// is then made and opened, so keep.txt is gone and not merged into the new folder. A msgbox line
// without the text checks only title, icon and buttons.
TEST_F(DestinationDialogTest, NewOnAnExistingFolderReplacesItOnlyAfterYes) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
click New
input "New Folder Name" -> "Run1"
msgbox "Folder Already Exists" "This folder already exists, do you want to replace it and all of its contents?" critical YesNoDefaultNo -> No
expect Dir1 text "$TMP/Data"
contains "$TMP/Data/Run1/keep.txt" exactly "kept"
click New
input "New Folder Name" -> "Run1"
msgbox "Folder Already Exists" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> moved
expect Dir1 text "$TMP/Data/Run1"
absent "$TMP/Data/Run1/keep.txt"
click Cancel
)");
}

// Link points to its neighbour Run1. The link itself goes to the trash, and keep.txt, reachable
// through it before, has to survive.
TEST_F(DestinationDialogTest, ReplacingALinkedFolderRemovesTheLinkNotItsTarget) {
    fs::create_directory_symlink(r.tmp() / "Data/Run1", r.tmp() / "Data/Link");
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
click New
input "New Folder Name" -> "Link"
msgbox "Folder Already Exists" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Link" -> moved
expect Dir1 text "$TMP/Data/Link"
contains "$TMP/Data/Run1/keep.txt" exactly "kept"
click Cancel
)");
    // The script cannot tell the two apart, since a link to a folder opens like a folder. This
    // shows that a real one took its place.
    EXPECT_FALSE(fs::is_symlink(r.tmp() / "Data/Link"));
}

// The refusal comes after the question here: Yes alone is not enough, as the guard is applied once
// more to the folder that would go.
TEST_F(DestinationDialogTest, NewNeverReplacesTheHomeFolder) {
    EXPECT_SCRIPT(r, openAt("$TMP") + R"(
click New
input "New Folder Name" -> "home"
msgbox "Folder Already Exists" critical YesNoDefaultNo -> Yes
msgbox "Folder Not Created" "'$TMP/home' cannot be replaced: it is a drive, the home folder or a folder holding one." information OK -> OK
exists "$TMP/home/docs"
click Cancel
)");
}

class DestinationDialogBadName : public DestinationDialogTest, public ::testing::WithParamInterface<const char*> {};

// The name must be a single path component, so separators and the two dot names are refused before
// anything touches the disk. For "a/b" the missing $TMP/Data/a shows that no first half was
// created either. The backslash is doubled twice, once for C++ and once for the script.
TEST_P(DestinationDialogBadName, NewRefusesANameThatIsNotOneFolder) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + "click New\ninput \"New Folder Name\" -> \"" + GetParam() +
                         "\"\nmsgbox \"Invalid Folder Name\" information OK -> OK\n" + R"(
expect Dir1 text "$TMP/Data"
expect Dir1 items "Alpha|Run1|Zeta"
absent "$TMP/Data/a"
click Cancel
)");
}

// "\" is a folder separator to the writers' file names.
INSTANTIATE_TEST_SUITE_P(Names, DestinationDialogBadName, ::testing::Values("a/b", "a\\\\b", "..", "."));

// A plain file is not offered for replacement: there is no question, only the notice, and its
// content stays.
TEST_F(DestinationDialogTest, NewWhereAFileOfThatNameExistsLeavesTheFile) {
    std::ofstream(r.tmp() / "Data/notes") << "mine";
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
click New
input "New Folder Name" -> "notes"
msgbox "Folder Not Created" "A file named 'notes' already exists in this folder." information OK -> OK
contains "$TMP/Data/notes" exactly "mine"
click Cancel
)");
}

// ------------------------------------------------------------ Delete

TEST_F(DestinationDialogTest, DeleteRemovesTheHighlightedFolderOnlyAfterYes) {
    // Run1 is selected again before the second click because Delete falls back to the open folder
    // when nothing is highlighted; a lost highlight would aim it at Data.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
click Delete
msgbox "Folder Delete" "Are you sure you want to delete '$TMP/Data/Run1' and all of the files and folders located within it?" critical YesNoDefaultNo -> No
exists "$TMP/Data/Run1/keep.txt"
select Dir1 "Run1"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> moved
absent "$TMP/Data/Run1"
expect Dir1 text "$TMP/Data"
expect Dir1 items "Alpha|Zeta"
click Cancel
)");
}

// With no highlight the target is the open folder itself. It cannot stay open once removed, so the
// dialog moves up to $TMP/Data.
TEST_F(DestinationDialogTest, DeleteWithNothingHighlightedRemovesTheCurrentFolderAndOpensItsParent) {
    EXPECT_SCRIPT(r, openAt("$TMP/Data/Run1") + R"(
click Delete
msgbox "Folder Delete" "Are you sure you want to delete '$TMP/Data/Run1' and all of the files and folders located within it?" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> moved
absent "$TMP/Data/Run1"
expect Dir1 text "$TMP/Data"
click Cancel
)");
}

struct ProtectedCase {
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores, and must be unique in the suite.
    const char* name;
    const char* lines;   // reach the folder
    const char* folder;  // the one named in the refusal
};
// gtest finds this by argument lookup, so it has to stay in the namespace of the type. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const ProtectedCase& c, std::ostream* os) { *os << c.name; }

class DestinationDialogProtected : public DestinationDialogTest, public ::testing::WithParamInterface<ProtectedCase> {};

// Were the guard missing, the program would ask its question instead of
// refusing, and the script would stop there before anything is removed.
TEST_P(DestinationDialogProtected, DeleteNeverRemovesARootADriveTheHomeFolderOrAFolderHoldingOne) {
    const ProtectedCase& c = GetParam();
    // Delete is refused at once, with no question before it.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + c.lines + "\nclick Delete\nmsgbox \"Folder Delete\" \"'" + c.folder +
                         "' cannot be deleted: it is a drive, the home folder or a folder holding one.\" "
                         "information OK -> OK\nexists \"$TMP/home/docs\"\nclick Cancel\n");
}

// Root, Home and HoldingHome leave nothing highlighted, so the open folder is the target. The
// other two highlight an entry, and the refusal must name that entry and not the folder it is
// listed in.
INSTANTIATE_TEST_SUITE_P(
    Folders, DestinationDialogProtected,
    ::testing::Values(ProtectedCase{"Root", "folder Dir1 \"/\"", "/"},
                      ProtectedCase{"Home", "folder Dir1 \"$TMP/home\"", "$TMP/home"},
                      ProtectedCase{"HomeHighlighted", "folder Dir1 \"$TMP\"\nselect Dir1 \"home\"", "$TMP/home"},
                      ProtectedCase{"HoldingHome", "folder Dir1 \"$TMP\"", "$TMP"},
                      // Where the system mounts its process filesystem.
                      ProtectedCase{"MountPoint", "folder Dir1 \"/\"\nselect Dir1 \"proc\"", "/proc"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DestinationDialogTest, DeleteRemovesSymbolicLinksAndNeverWhatTheyPointTo) {
    fs::create_directories(r.tmp() / "outside");
    std::ofstream(r.tmp() / "outside/keep.txt") << "kept";
    fs::create_directories(r.tmp() / "Data/Run1/deep");
    // A link deep inside a folder that is deleted: the removal has to drop the link and not walk
    // through it into outside.
    fs::create_directory_symlink(r.tmp() / "outside", r.tmp() / "Data/Run1/deep/out");
    fs::create_directory_symlink(r.tmp() / "outside", r.tmp() / "Data/ToOutside");
    // The home folder may not go, but a link to it may, because only the link is removed.
    fs::create_directory_symlink(home_, r.tmp() / "Data/ToHome");
    // The trash lines answer with a reason and not with moved, which forces the removal for good.
    // That is the path that deletes entry by entry and so could follow a link out of the folder.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> "there is no trash here"
msgbox "Folder Delete" "'$TMP/Data/Run1' cannot be moved to the trash (there is no trash here).\r\rDelete it and everything in it for good? This cannot be undone." critical YesNoDefaultNo -> Yes
absent "$TMP/Data/Run1"
select Dir1 "ToOutside"
click Delete
msgbox "Folder Delete" "Are you sure you want to delete '$TMP/Data/ToOutside' and all of the files and folders located within it?" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/ToOutside" -> "no trash"
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
select Dir1 "ToHome"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/ToHome" -> "no trash"
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
expect Dir1 items "Alpha|Zeta"
contains "$TMP/outside/keep.txt" exactly "kept"
exists "$TMP/home/docs"
click Cancel
)");
}

// Where the desktop has no trash the folder goes for good only after a
// second question that says so; its default answer keeps the folder.
TEST_F(DestinationDialogTest, WithoutATrashAFolderGoesOnlyAfterASecondYes) {
    // Delete and New share the second question and differ in its title. The reason given by the
    // trash stands in brackets in the text. No keeps the folder on both ways, and New then makes
    // nothing and stays in Data.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> "Cannot find or create the trash folder"
msgbox "Folder Delete" "'$TMP/Data/Run1' cannot be moved to the trash (Cannot find or create the trash folder).\r\rDelete it and everything in it for good? This cannot be undone." critical YesNoDefaultNo -> No
contains "$TMP/Data/Run1/keep.txt" exactly "kept"
click New
input "New Folder Name" -> "Run1"
msgbox "Folder Already Exists" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> "no trash"
msgbox "Folder Not Created" "'$TMP/Data/Run1' cannot be moved to the trash (no trash).\r\rDelete it and everything in it for good? This cannot be undone." critical YesNoDefaultNo -> No
contains "$TMP/Data/Run1/keep.txt" exactly "kept"
expect Dir1 text "$TMP/Data"
click Cancel
)");
}

// What Yes removes can be had back from the trash, whole.
TEST_F(DestinationDialogTest, AFolderRemovedOnYesIsInTheTrash) {
    // Reads the file back below $TRASH, so the folder must have been moved with its content and
    // not emptied first.
    EXPECT_SCRIPT(r, openAt("$TMP/Data") + R"(
select Dir1 "Run1"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/Data/Run1" -> moved
contains "$TRASH/1-Run1/keep.txt" exactly "kept"
click Cancel
)");
}

// The folder of the raw data (where the dialog opens by default) and the
// folder of the file being converted are never offered for removal.
TEST_F(DestinationDialogTest, TheFolderOfTheRawDataIsNeverOffered) {
    fs::create_directories(r.tmp() / "raw/inner");
    // A copy inside the temporary folder, so that the folder put at risk is not the one holding
    // the shared test data.
    fs::copy_file(fs::path(MOLTRA_TEST_DATA) / "run/plot.2010.txt", r.tmp() / "raw/plot.2010.txt");
    // New refuses "raw" without asking about a replacement first, unlike the home folder, where
    // the question comes before the refusal. Protection covers the folder that holds the file, not
    // what lies beside the file: inner can still be removed.
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt", "$TMP/raw") + R"(
click Change
dialog "Output Destination"
expect Dir1 text "$TMP/raw"
click Delete
msgbox "Folder Delete" "'$TMP/raw' holds the raw-data file '$TMP/raw/plot.2010.txt' and cannot be deleted." information OK -> OK
folder Dir1 "$TMP"
click New
input "New Folder Name" -> "raw"
msgbox "Folder Not Created" "'$TMP/raw' holds the raw-data file '$TMP/raw/plot.2010.txt' and cannot be replaced." information OK -> OK
exists "$TMP/raw/plot.2010.txt"
folder Dir1 "$TMP/raw"
select Dir1 "inner"
click Delete
msgbox "Folder Delete" critical YesNoDefaultNo -> Yes
trash "$TMP/raw/inner" -> moved
click Cancel
)");
}

TEST_F(DestinationDialogTest, TheFolderOfTheFileBeingConvertedIsNeverOffered) {
    fs::create_directories(r.tmp() / "gen");
    // A minimal GENEPOP file: a title, one locus, one population with one individual.
    std::ofstream(r.tmp() / "gen/bears.gen") << "t\nL1\npop\na, 0102\n";
    // This road never passes the raw-data form, so the protected file is known only from the file
    // list of Form15, which the conversion form hands to the dialog.
    EXPECT_SCRIPT(r, R"(
click "Convert Existing Format"
choose cmbConvert "GENEPOP"
folder Form15.Dir1 "$TMP/gen"
select Form15.File1 "bears.gen"
click Form15.cmdChangeFolder
dialog "Output Destination"
folder Dir1 "$TMP"
select Dir1 "gen"
click Delete
msgbox "Folder Delete" "'$TMP/gen' holds the file being converted, '$TMP/gen/bears.gen', and cannot be deleted." information OK -> OK
exists "$TMP/gen/bears.gen"
click Cancel
)");
}

struct RemovableCase {
    const char* path;  // below the test's folder unless absolute
    bool removable;
};
void PrintTo(const RemovableCase& c, std::ostream* os) { *os << c.path; }

class DestinationDialogRemovable : public DestinationDialogTest, public ::testing::WithParamInterface<RemovableCase> {};

// Only a relative path is put below the temporary folder. The empty one must stay empty, or the
// case would test the temporary folder itself.
TEST_P(DestinationDialogRemovable, OnlyFoldersHoldingNoDriveMayBeRemoved) {
    fs::create_directory_symlink(home_, r.tmp() / "Data/ToHome");
    std::string path = GetParam().path;
    if (!path.empty() && path[0] != '/') path = (r.tmp() / path).string();
    EXPECT_EQ(mayRemoveFolder(path), GetParam().removable) << path;
}

// The path is judged by where it leads, not by its spelling: "/tmp/.." is the root and
// "Data/../home" the home folder. "." is refused because it contains home. ToHome is allowed as a
// link, and ToHome/docs as an ordinary folder inside home.
INSTANTIATE_TEST_SUITE_P(Paths, DestinationDialogRemovable,
                         ::testing::Values(RemovableCase{"", false}, RemovableCase{"/", false}, RemovableCase{"//", false},
                                           RemovableCase{"/tmp/..", false}, RemovableCase{"home", false},
                                           RemovableCase{"home/", false}, RemovableCase{"Data/../home", false},
                                           RemovableCase{".", false}, RemovableCase{"home/docs", true},
                                           RemovableCase{"Data/Run1", true}, RemovableCase{"Data/ToHome", true},
                                           RemovableCase{"Data/ToHome/docs", true}, RemovableCase{"/proc", false}));

class DestinationDialogMounted : public DestinationDialogTest, public ::testing::WithParamInterface<RemovableCase> {};

// A memory stick mounted inside Run1: neither it nor a folder holding it may
// go, only what lies on it or beside it.
TEST_P(DestinationDialogMounted, NoFolderWhereAFilesystemIsMountedNorAnyHoldingOne) {
    // An ordinary folder plays the stick. It counts as mounted only through the list passed below,
    // so the test needs no right to mount anything.
    fs::create_directories(r.tmp() / "Data/Run1/stick/photos");
    fs::create_directory_symlink(r.tmp() / "Data/Run1/stick", r.tmp() / "Data/ToStick");
    const std::vector<std::string> mounts{"/", (r.tmp() / "Data/Run1/stick").string()};
    std::string path = (r.tmp() / GetParam().path).string();
    EXPECT_EQ(mayRemoveFolder(path, mounts), GetParam().removable) << path;
}

// The link ToStick may go although its target may not, and photos may go because it lies on the
// stick without being the mount point.
INSTANTIATE_TEST_SUITE_P(Paths, DestinationDialogMounted,
                         ::testing::Values(RemovableCase{"Data/Run1/stick", false}, RemovableCase{"Data/Run1", false},
                                           RemovableCase{"Data", false}, RemovableCase{"Data/Run1/../Run1/", false},
                                           RemovableCase{"Data/Run1/stick/photos", true},
                                           RemovableCase{"Data/Alpha", true}, RemovableCase{"Data/ToStick", true}));

}  // namespace
}  // namespace moltra::test
