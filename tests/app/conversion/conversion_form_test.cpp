// The conversion form: its lists, the browser and the boxes it fills, its
// checks, the order of the writers, conpath.txt, and what a failure or a
// refusal leaves.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"
#include "app/conversion/conversion_form.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "session/program_table.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

class ConversionForm : public ConversionTest {
protected:
    ConversionForm() {
        fs::create_directories(r.tmp() / "data" / "sub");
        std::ofstream(r.tmp() / "data" / "bears.2010.txt") << "t\nL1\npop\na, 0102\n";
        std::ofstream(r.tmp() / "data" / "bears.gen") << "t\nL1\npop\na, 0102\n";
        std::ofstream(r.tmp() / "data" / "bears.arp") << "x";
        std::ofstream(r.tmp() / "data" / "bears.gtx") << "x";
    }
    // Opens the form at the data folder with GENEPOP chosen, then `more`.
    static std::string open(const std::string& more) {
        return std::string("click \"Convert Existing Format\"\nchoose cmbConvert \"GENEPOP\"\nfolder Form15.Dir1 "
                     "\"$TMP/data\"\n" +
                     more);
    }
    static constexpr const char* kNames = "dialog \"GENEPOP Population Names\"\nclick Proceed\n";
};

TEST_F(ConversionForm, OpensWithArlequinAndEveryTargetUnchosen) {
    EXPECT_SCRIPT(r, R"S(
click "Convert Existing Format"
expect form "Conversion Selection" visible
expect form Form9 hidden
expect cmbConvert text "ARLEQUIN"
expect cmbConvert items "ARLEQUIN|BOTTLENECK|FSTAT|GENECLASS|GENEPOP|GENETIX|GIMLET|IDENTIX|MICROCHECKER|ML-RELATE|PEDIGREE|WHICHRUN"
expect lstOutput highlighted ""
expect lstOutput items "ARLEQUIN|BAPS|BATWING|BAYESASS|BOTTLENECK|COLONISE|COLONYv1|COLONYv2|FDIST2|FSTAT|GDA|GENECLASS|GENEPOP|GENETIX|IDENTIX|IM|IMMANC|KINGROUP|LAMARC|MICROCHECKER|MICROSAT|MIGRATE|ML-RELATE|MSA|MSVAR|NEWHYBRIDS|PEDIGREE|PHYLIP|PRT|SPAGEDI|STRUCTURE|TFPGA|WHICHRUN"
expect txtFolder text ""
expect txtFilename text ""
expect Label1 caption "Convert from:"
expect Label2 caption "Convert to:"
expect Label3 caption "(Can multi- select by using the shift and control keys)"
expect Label4 caption "Output Folder:"
expect Label5 caption "Output Filename:"
expect cmdUp tooltip "Move up one folder"
expect cmdReturn tooltip "Return to original folder"
expect CONVERT visible
folder Form15.Dir1 "$TMP/data"
expect File1 items "bears.2010.txt|bears.arp"
)S");
    EXPECT_EQ(r.session().form<moltra::ConversionForm>().File1.pattern(), "*.txt;*.arp");
}

// Only the programs this version can write are offered.
TEST(ConversionFormTargets, OnlyProgramsWithWritersAreOffered) {
    static ProgramTable some = programTable();
    some[0].writer = nullptr;   // COLONYv1
    some[47].writer = nullptr;  // IDENTIX
    SessionRunner r;
    r.session().run.programs = &some;
    std::vector<std::string> expected;
    for (const auto& t : conversion::targetPrograms(programTable()))
        if (t.box != 0 && t.box != 47) expected.push_back(t.name);
    auto& form = r.session().form<moltra::ConversionForm>();
    EXPECT_EQ(form.lstOutput.items(), expected);
    EXPECT_EQ(expected.size(), 31u);
}

// Each name the list offers ticks the box of the program it names, and
// that program has its writer.
TEST(ConversionFormTargets, EachTargetTicksItsOwnProgram) {
    const char* kBoxOf[][2] = {
        {"ARLEQUIN", "ARLEQUIN"}, {"BAPS", "BAPS4"},         {"COLONYv1", "COLONY v1.2"}, {"COLONYv2", "COLONY v2.0"},
        {"GENECLASS", "GENECLASS2"}, {"IM", "IM/IMa"},       {"ML-RELATE", "ML-RELATE"},  {"WHICHRUN", "WHICHRUN"},
    };
    const auto targets = conversion::targetPrograms(programTable());
    ASSERT_EQ(targets.size(), 33u);
    for (const auto& t : targets) EXPECT_NE(programTable()[static_cast<std::size_t>(t.box)].writer, nullptr) << t.name;
    for (const auto& [name, caption] : kBoxOf) {
        SCOPED_TRACE(name);
        auto t = std::find_if(targets.begin(), targets.end(),
                              [&](const conversion::TargetProgram& x) { return std::string(x.name) == name; });
        ASSERT_NE(t, targets.end());
        EXPECT_STREQ(programTable()[static_cast<std::size_t>(t->box)].caption, caption);
    }
}

TEST_F(ConversionForm, ChoosingAFileFillsFolderAndBaseName) {
    EXPECT_SCRIPT(r, open(R"(
select File1 "bears.2010.txt"
expect txtFilename text "bears"
expect txtFilename tooltip "bears"
expect txtFolder text "$TMP/data"
expect txtFolder tooltip "$TMP/data"
expect File1 tooltip "bears.2010.txt"
# both show the same files: the choice stays
choose cmbConvert "FSTAT"
expect File1 text "bears.2010.txt"
select File1 "bears.gen"
choose cmbConvert "GENETIX"
expect File1 text ""
expect File1 items "bears.2010.txt|bears.gtx"
click "^"
expect Dir1 text "$TMP"
)"));
}

TEST_F(ConversionForm, CheckTheFileThenTheTargets) {
    EXPECT_SCRIPT(r, open(R"(
click CONVERT
msgbox "No File Selected" "Please select a file to convert." exclamation OK -> OK
expect File1 focus
select File1 "bears.gen"
click CONVERT
msgbox "No Output Sources" "You must select output sources (programs) to convert the input file into." exclamation OK -> OK
expect lstOutput focus
expect form Form15 visible
)"));
    EXPECT_TRUE(writerCalls().empty());
}

// The dispatch follows the program boxes, not the list: GENEPOP (17)
// before IDENTIX (47).
TEST_F(ConversionForm, WritersRunInTheOrderOfTheirBoxes) {
    EXPECT_SCRIPT(r, open(std::string(R"(
select File1 "bears.gen"
type txtFolder "$TMP/out"
type txtFilename "converted"
mkdir "$TMP/out"
highlight lstOutput "IDENTIX" "GENEPOP" "COLONYv1"
click CONVERT
)") + kNames + R"(
expect form Form9 visible
exists "$TMP/out/converted-P17.txt"
contains "$CONFIG/conpath.txt" "$TMP/data\r\n"
)"));
    EXPECT_EQ(writerCalls(), (std::vector<int>{0, 17, 47}));
}

TEST_F(ConversionForm, TheStartFormUnticksEveryBoxAndAnErrorKeepsTheTicks) {
    writerAction() = [](Session&, int index) {
        if (index == 47) throw RunFailure(RunFailure::Kind::NotANumber, "'x' is not a number.");
    };
    EXPECT_SCRIPT(r, open(std::string(R"(
select File1 "bears.gen"
type txtFolder "$TMP"
highlight lstOutput "IDENTIX" "GENEPOP"
click CONVERT
)") + kNames + conversionError() + R"(
expect form Form15 visible
expect Form10.chkProgram(47) checked
absent "$CONFIG/conpath.txt"
highlight lstOutput "FSTAT"
)"));
    EXPECT_EQ(writerCalls(), (std::vector<int>{17, 47}));
    // The boxes of the failed attempt stay ticked for the next one.
    writerCalls().clear();
    writerAction() = nullptr;
    EXPECT_SCRIPT(r, std::string("click CONVERT\n") + kNames + "expect form Form9 visible\n");
    EXPECT_EQ(writerCalls(), (std::vector<int>{17, 20, 47}));
    // "Convert Existing Format" starts with every box unticked.
    writerCalls().clear();
    EXPECT_SCRIPT(r, std::string("click \"Convert Existing Format\"\nexpect File1 text \"bears.gen\"\n"
                                 "expect lstOutput highlighted \"FSTAT\"\n"
                                 "expect Form10.chkProgram(17) unchecked\nclick CONVERT\n") +
                         kNames);
    EXPECT_EQ(writerCalls(), (std::vector<int>{20}));
}

// The text that blames the input is for input that is not of its format;
// a file that could not be read or written says which and why.
struct ConversionFailureCase {
    const char* name;
    RunFailure::Kind kind;
    const char* reason;
    const char* box;  // the message box that follows the conversion
};
void PrintTo(const ConversionFailureCase& c, std::ostream* os) { *os << c.name; }

class ConversionFailures : public ConversionForm, public ::testing::WithParamInterface<ConversionFailureCase> {};

TEST_P(ConversionFailures, NameTheirCause) {
    const ConversionFailureCase& c = GetParam();
    writerAction() = [&c](Session&, int index) {
        if (index == 47) throw RunFailure(c.kind, c.reason);
    };
    EXPECT_SCRIPT(r, open(std::string(R"(
select File1 "bears.gen"
type txtFolder "$TMP"
highlight lstOutput "IDENTIX" "GENEPOP"
click CONVERT
)") + kNames + c.box + "expect form Form15 visible\nabsent \"$CONFIG/conpath.txt\"\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ConversionFailures,
    ::testing::Values(
        ConversionFailureCase{"OutputCannotBeWritten", RunFailure::Kind::FileWrite,
                    "The file '/out/bears-IDENTIX.gtx' could not be opened for writing: Permission denied.",
                    "msgbox \"Run Failure\" \"The files for IDENTIX could not be created:\\rThe file "
                    "'/out/bears-IDENTIX.gtx' could not be opened for writing: Permission denied.\\r\\rNo file of this "
                    "program was written.\\r\\rThe run has "
                    "stopped; no further program was processed.\" critical OK -> OK\n"},
        ConversionFailureCase{"NotANumberBlamesTheInput", RunFailure::Kind::NotANumber, "'x' is not a number.",
                    "msgbox \"Conversion Error\" \"There was an error converting your file, please verify that the "
                    "file you have specified is an input file for the program you have selected to convert from.\" "
                    "critical OK -> OK\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The input file itself cannot be read: the reader says so. Permissions do
// not stop the superuser, so the read fails on the process's own memory
// file, whose first page is never mapped.
TEST_F(ConversionForm, AnInputThatCannotBeReadSaysWhy) {
    const fs::path memory("/proc/self/mem");
    if (!fs::is_regular_file(memory)) GTEST_SKIP() << "no memory file in /proc here";
    fs::create_symlink(memory, r.tmp() / "data" / "unreadable.gen");
    EXPECT_SCRIPT(r, open(R"(
select File1 "unreadable.gen"
type txtFolder "$TMP"
highlight lstOutput "GENEPOP"
click CONVERT
msgbox "Conversion Error" "Cannot read '$TMP/data/unreadable.gen': Input/output error." critical OK -> OK
expect form Form15 visible
)"));
    EXPECT_TRUE(writerCalls().empty());
}

TEST_F(ConversionForm, EscapeDoesWhatCancelDoes) {
    EXPECT_SCRIPT(r, open(R"(
select File1 "bears.gen"
escape Form15
expect form Form9 visible
expect form Form15 hidden
click "Convert Existing Format"
expect File1 text "bears.gen"
)"));
}

TEST_F(ConversionForm, CancelAndTheCloseBoxLeadBackToTheStartForm) {
    EXPECT_SCRIPT(r, open(R"(
select File1 "bears.gen"
highlight lstOutput "GENEPOP"
click Cancel
expect form Form9 visible
expect form Form15 hidden
click "Convert Existing Format"
expect File1 text "bears.gen"
expect lstOutput highlighted "GENEPOP"
expect txtFilename text "bears"
close Form15
expect form Form9 visible
expect form Form15 unloaded
click "Convert Existing Format"
expect txtFilename text ""
expect lstOutput highlighted ""
expect cmbConvert text "ARLEQUIN"
)"));
}

// Files and folders that came or went while the form was hidden show when
// it is shown again; the chosen file stays chosen while it is there.
TEST_F(ConversionForm, ListsShowWhatCameOrWentWhenShownAgain) {
    EXPECT_SCRIPT(r, open(R"(
select File1 "bears.gen"
expect File1 items "bears.2010.txt|bears.gen"
click Cancel
file "$TMP/data/added.gen" "t"
mkdir "$TMP/data/new folder"
click "Convert Existing Format"
expect File1 items "added.gen|bears.2010.txt|bears.gen"
expect File1 text "bears.gen"
expect Dir1 items "new folder|sub"
click Cancel
remove "$TMP/data/bears.gen"
remove "$TMP/data/sub"
click "Convert Existing Format"
expect File1 items "added.gen|bears.2010.txt"
expect File1 text ""
expect Dir1 items "new folder"
)"));
}

TEST_F(ConversionForm, ConpathLeadsTheBrowserBack) {
    EXPECT_SCRIPT(r, open(std::string(R"(
select File1 "bears.gen"
type txtFolder "$TMP"
highlight lstOutput "GENEPOP"
click CONVERT
)") + kNames + R"(
click "Convert Existing Format"
folder Form15.Dir1 "$TMP/data/sub"
click "<"
expect Dir1 text "$TMP/data"
close Form15
click "Convert Existing Format"
expect Dir1 text "$TMP/data"
)"));
    // A record whose folder has gone leaves the browser where it is.
    fs::remove_all(r.tmp() / "data");
    EXPECT_SCRIPT(r, "click \"<\"\nexpect Dir1 text \"$TMP/data\"\n");
}

// The record holds whole lines: a folder with a comma in its name is
// found again.
TEST_F(ConversionForm, ConpathKeepsAFolderWithAComma) {
    fs::create_directories(r.tmp() / "bears, 2010");
    std::ofstream(r.tmp() / "bears, 2010" / "bears.gen") << "t\nL1\npop\na, 0102\n";
    EXPECT_SCRIPT(r, std::string(R"(
click "Convert Existing Format"
choose cmbConvert "GENEPOP"
folder Form15.Dir1 "$TMP/bears, 2010"
select File1 "bears.gen"
type txtFolder "$TMP"
highlight lstOutput "GENEPOP"
click CONVERT
)") + kNames + R"(
contains "$CONFIG/conpath.txt" "\r\n$TMP/bears, 2010\r\n"
click "Convert Existing Format"
close Form15
click "Convert Existing Format"
expect Dir1 text "$TMP/bears, 2010"
choose cmbConvert "GENEPOP"
expect File1 items "bears.gen"
)");
}

// A conversion keeps what the user left on the raw-data form for the options
// the readers do not set: a ticked cohort column reaches the writers.
TEST_F(ConversionForm, OptionsTheReaderLeavesKeepTheUsersSetting) {
    bool cohort = false;
    std::string cohortColumn;
    writerAction() = [&](Session& s, int) {
        cohort = s.spec().ticked(kCohortCol);
        cohortColumn = s.spec().boxText(kCohortCol);
    };
    EXPECT_SCRIPT(r, std::string(R"(
click "Create From Raw Data"
tick chkOpt(5)
type txtCohort "2"
click Cancel
click "Convert Existing Format"
choose cmbConvert "GENEPOP"
folder Form15.Dir1 "$TMP/data"
select File1 "bears.gen"
type txtFolder "$TMP"
highlight lstOutput "GENEPOP"
click CONVERT
)") + kNames);
    EXPECT_TRUE(cohort);
    EXPECT_EQ(cohortColumn, "2");
}

}  // namespace
}  // namespace moltra::test
