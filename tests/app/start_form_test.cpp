#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/destination_dialog.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "app/start_form.h"
#include "dataset/parent_offspring_dialog.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/selection_dialog.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(StartForm, AboutShowsTheVersionInTwoLines) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
expect form "File Creation/Conversion" visible
expect Command1 caption "Create From Raw Data"
expect Command1 tooltip "Click to create a file from raw data"
expect Command2 caption "Convert Existing Format"
expect Command2 tooltip "Click to convert a preexisting input file"
# the menu itself does nothing
menu "&Information"
menu "&About"
msgbox "Version" "MOLTRA v1.38\rLast Updated 02/22/2012" information OK -> OK
)");
}

// The menu bar as the user sees it: access keys and the order of entries.
TEST(StartForm, MenusCarryTheirAccessKeys) {
    SessionRunner r;
    auto& start = r.session().form<StartForm>();
    std::vector<std::string> bar, entries;
    for (const ui::MenuItem* m : start.menuBar()) bar.push_back(m->caption);
    for (const ui::MenuItem* m : start.information.children) entries.push_back(m->caption);
    EXPECT_EQ(bar, (std::vector<std::string>{"&About", "&Information"}));
    EXPECT_EQ(entries, (std::vector<std::string>{"&Version History", "&User Guide", "&Manuscript"}));
    EXPECT_TRUE(start.info.children.empty());
}

struct HelpCase {
    const char* entry;
    const char* file;
    const char* name;  // the test's name
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.entry << " -> " << c.file; }

class HelpDocuments : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpDocuments, MissingDocumentSaysFileNotFound) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string("menu \"") + GetParam().entry + "\"\n" + "msgbox \"File Not Found\" \"The file '" +
                         GetParam().file + "' could not be located.\" information -> OK\n");
}

TEST_P(HelpDocuments, PresentDocumentIsOpenedWithoutWaiting) {
    SessionRunner r;
    std::ofstream(r.tmp() / GetParam().file) << "help";
    EXPECT_SCRIPT(r, std::string("menu \"") + GetParam().entry + "\"\nopen \"" + GetParam().file + "\"\n");
    ASSERT_EQ(r.host().openedDocuments().size(), 1u);
    EXPECT_EQ(std::filesystem::path(r.host().openedDocuments()[0]), r.tmp() / GetParam().file);
}

// No program on the desktop opens the document: the user is told where it
// is, to open it some other way.
TEST_P(HelpDocuments, DocumentNoProgramOpensSaysWhereItIs) {
    SessionRunner r;
    std::ofstream(r.tmp() / GetParam().file) << "help";
    EXPECT_SCRIPT(r, std::string("menu \"") + GetParam().entry + "\"\nopen \"" + GetParam().file +
                         "\" -> none\nmsgbox \"Document Not Opened\" \"No program on this computer opens '" +
                         GetParam().file + "'. The file is here:\\r$TMP/" + GetParam().file +
                         "\" information OK -> OK\n");
}

// A folder of the document's name is not the document.
TEST_P(HelpDocuments, FolderOfThatNameIsNotFound) {
    SessionRunner r;
    std::filesystem::create_directory(r.tmp() / GetParam().file);
    EXPECT_SCRIPT(r, std::string("menu \"") + GetParam().entry + "\"\n" + "msgbox \"File Not Found\" \"The file '" +
                         GetParam().file + "' could not be located.\" information OK -> OK\n");
}

INSTANTIATE_TEST_SUITE_P(Entries, HelpDocuments,
                         ::testing::Values(HelpCase{"&Version History", "MOLTRA Version History.txt", "VersionHistory"},
                                           HelpCase{"&User Guide", "MOLTRA User Guide.pdf", "UserGuide"},
                                           HelpCase{"&Manuscript", "MOLTRA Manuscript.pdf", "Manuscript"}),
                         [](const ::testing::TestParamInfo<HelpCase>& p) { return std::string(p.param.name); });

TEST(StartForm, DocumentsBesideTheProgramButNotInTheCurrentFolderAreNotFound) {
    SessionRunner r;
    std::filesystem::create_directory(r.tmp() / "elsewhere");
    std::ofstream(r.tmp() / "MOLTRA User Guide.pdf") << "help";
    EXPECT_SCRIPT(r, R"(
cd "$TMP/elsewhere"
menu "User Guide"
msgbox "File Not Found" "The file 'MOLTRA User Guide.pdf' could not be located." -> OK
)");
}

TEST(StartForm, CreateFromRawDataLeadsToTheRawDataForm) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
expect form Form9 hidden
expect form Form6 visible
expect Form6.chkOpt(0) checked
)");
}

// The raw-data form's start values describe twelve loci from column
// 13: the table of an import keeps columns 1 to 36.
TEST(StartForm, TheRawDataRoadStartsFromTheDefaultLayout) {
    SessionRunner r;
    ASSERT_SCRIPT(r, R"(
click "Create From Raw Data"
expect form Form6 visible
)");
    RawDataSpec spec = r.session().spec();
    EXPECT_EQ(spec.alleleColumn(1, 0), 13);
    EXPECT_EQ(spec.alleleColumn(1, 1), 14);
    EXPECT_EQ(spec.alleleColumn(12, 0), 35);
    EXPECT_EQ(spec.alleleColumn(12, 1), 36);
    EXPECT_EQ(spec.colCount(), 36);
    EXPECT_SCRIPT(r, R"(
tick chkOpt(13)
type txtAddCol "3"
)");
    EXPECT_EQ(spec.colCount(), 39);
    EXPECT_EQ(spec.alleleColumn(12, 1), 36);
}

// Closing the start form unloads the others in a fixed order, whatever the
// order they were loaded in, and a dialog's own refusal does not hold it up.
TEST(StartForm, ClosingUnloadsTheOtherFormsInOrder) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "expect form Form9 visible\n");
    Session& s = r.session();
    s.form<dataset::ParentOffspringDialog>();
    s.form<dataset::RepeatMotifDialog>();
    s.form<dataset::SelectionDialog>();
    s.form<DestinationDialog>();
    s.form<OutputForm>();
    s.form<SpecForm>();
    EXPECT_SCRIPT(r, R"(
close Form9
expect form Form9 unloaded
)");
    EXPECT_EQ(r.host().unloadedForms(),
              (std::vector<std::string>{"Form6", "Form10", "Form11", "Form12", "Form13", "Form14", "Form9"}));
    EXPECT_TRUE(s.loadedForms().empty());
}

TEST(StartForm, ClosingUnloadsTheOtherForms) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
click Command1
show Form9
close Form9
expect form Form6 unloaded
expect form Form9 unloaded
)");
}

}  // namespace
}  // namespace moltra::test
