#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/spec_form.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(BrowserFolders, ListsFollowTheFolderWithTheirTooltips) {
    SessionRunner r;
    touch(r.tmp() / "data" / "a.txt");
    touch(r.tmp() / "data" / "sub" / "b.txt");
    fs::create_directories(r.tmp() / "data" / "other");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
expect Dir1 tooltip "Selected folder for raw data file"
expect File1 tooltip "Selected raw data file"
folder Dir1 "$TMP/data"
expect Dir1 items "other|sub"
expect File1 items "a.txt"
expect Dir1 tooltip "$TMP/data"
expect File1 tooltip ""
select File1 "a.txt"
expect File1 tooltip "a.txt"
select Dir1 "sub"
expect Dir1 tooltip "$TMP/data/sub"
expect Dir1 text "$TMP/data"
expect File1 items "a.txt"
enter Dir1
expect Dir1 text "$TMP/data/sub"
expect File1 items "b.txt"
expect File1 tooltip ""
expect Drive1 tooltip "Selected Drive for raw data file"
expect cmdUp caption "^"
expect cmdUp tooltip "Move up to the parent folder"
expect cmdReturn caption "<"
expect cmdReturn tooltip "Return to original folder"
)");
}

TEST(BrowserFolders, UpGoesToTheParentAndHighlightsTheFolderLeft) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "data" / "other");
    fs::create_directories(r.tmp() / "data" / "sub");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
folder Dir1 "$TMP/data/sub"
click "^"
expect Dir1 text "$TMP/data"
expect Dir1 listindex 1
expect Dir1 tooltip "$TMP/data/sub"
folder Dir1 "/"
click "^"
expect Dir1 text "/"
expect Dir1 listindex -1
)");
}

TEST(BrowserFolders, DoubleClickOnAFileRereadsTheFolderKeepingTheChoice) {
    SessionRunner r;
    touch(r.tmp() / "data" / "a.txt");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
folder Dir1 "$TMP/data"
select File1 "a.txt"
file "$TMP/data/b.txt" "new"
expect File1 items "a.txt"
dblclick File1 "a.txt"
expect File1 items "a.txt|b.txt"
expect File1 text "a.txt"
)");
}

TEST(BrowserDrives, UnreachableDriveSaysSoAndKeepsTheFolder) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
drive Drive1 "/no/such/drive"
msgbox "Drive Unavailable" "The selected drive is not avialable, please choose another drive." information OK -> OK
expect Drive1 text "/no/such/drive"
expect Dir1 text "$TMP"
)");
}

TEST(BrowserDrives, EachDriveReturnsToItsOwnLastFolder) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\n");
    SpecForm& f = r.session().form<SpecForm>();
    if (f.Drive1.listCount() < 2) GTEST_SKIP() << "only one drive here";
    const std::string home = f.Drive1.item(1);
    fs::create_directories(r.tmp() / "data");
    EXPECT_SCRIPT(r, "folder Dir1 \"$TMP/data\"\ndrive Drive1 \"" + home + "\"\nexpect Dir1 text \"" + home +
                         "\"\ndrive Drive1 \"/\"\nexpect Dir1 text \"$TMP/data\"\n");
}

// "^" stays on the drive in use: at the home folder's top, as at "/", it
// changes nothing, and the drive list and the folder list keep agreeing.
TEST(BrowserDrives, UpStopsAtTheTopOfTheDrive) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\n");
    SpecForm& f = r.session().form<SpecForm>();
    if (f.Drive1.listCount() < 2) GTEST_SKIP() << "only one drive here";
    const std::string home = f.Drive1.item(1);
    EXPECT_SCRIPT(r, "drive Drive1 \"" + home + "\"\nexpect Dir1 text \"" + home + "\"\nclick \"^\"\nexpect Dir1 text \"" +
                         home + "\"\nexpect Drive1 text \"" + home + "\"\n");
}

// ---------------------------------------------------------------- "<" and path.txt

TEST(BrowserReturn, WithoutARecordNothingChanges) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "data");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
folder Dir1 "$TMP/data"
click cmdReturn
expect Dir1 text "$TMP/data"
)");
}

TEST(BrowserReturn, GoesToTheRecordedFolderWhoseNameHoldsACommaAndBlanks) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "runs, north" / " spaced ");
    fs::create_directories(r.tmp() / "runs");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
file "$CONFIG/path.txt" "/\r\n$TMP/runs, north/ spaced \r\n"
click cmdReturn
expect Dir1 text "$TMP/runs, north/ spaced "
file "$CONFIG/path.txt" "/\n$TMP/runs\n"
click cmdReturn
expect Dir1 text "$TMP/runs"
)");
}

TEST(BrowserReturn, StaleFolderLeavesTheBrowserOnTheDrive) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "data");
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
folder Dir1 "$TMP/data"
file "$CONFIG/path.txt" "/\r\n$TMP/gone\r\n"
click cmdReturn
expect Dir1 text "$TMP/data"
file "$CONFIG/path.txt" "/no/such/drive\r\n$TMP\r\n"
click cmdReturn
expect Drive1 text "/"
expect Dir1 text "$TMP"
)");
}

}  // namespace
}  // namespace moltra::test
