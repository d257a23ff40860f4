#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(StartForm, AboutShowsTheVersionInTwoLines) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
expect Command1 caption "Create From Raw Data"
expect Command1 tooltip "Click to create a file from raw data"
expect Command2 tooltip "Click to convert a preexisting input file"
menu "&About"
msgbox "Version" "MOLTRA v1.38\rLast Updated 02/22/2012" information OK -> OK
)");
}

struct HelpCase {
    const char* entry;
    const char* file;
};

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

INSTANTIATE_TEST_SUITE_P(Entries, HelpDocuments,
                         ::testing::Values(HelpCase{"&Version History", "MOLTRA Version History.txt"},
                                           HelpCase{"&User Guide", "MOLTRA User Guide.pdf"},
                                           HelpCase{"&Manuscript", "MOLTRA Manuscript.pdf"}));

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

TEST(StartForm, CreateFromRawDataLeadsToTheSpecificationForm) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
click "Create From Raw Data"
expect form Form9 hidden
expect form Form6 visible
expect Form6.chkOpt(0) checked
)");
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
