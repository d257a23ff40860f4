#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/spec_form.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpen = "click \"Create From Raw Data\"\n";

SpecForm& specForm(SessionRunner& r) { return r.session().form<SpecForm>(); }

// ---------------------------------------------------------------- loading

TEST(SpecFormLoad, StartsOnTextWithTabAndOnlyTheFixedOptionsInUse) {
    SessionRunner r;
    ASSERT_SCRIPT(r, std::string(kOpen) + R"S(
expect form Form6 visible
expect cmbFileType text "Text Files (*.txt, *.dat)"
expect cmbFileType items "Text Files (*.txt, *.dat)|CSV Files (*.csv)|PRN Files (*.prn)|Excel Files (*.xls, *.xlsx)|Access Files (*.mdb, *.accdb)"
expect cmbDelimit text "Tab"
expect cmbDelimit usable
expect cmbDelimit unlocked
expect cmbDelimit items "Space|Tab|,|;|Other"
expect cmbMissingData text "0"
expect cmbMissingData disabled
expect txtLociNumImport text "12"
expect txtLineStart text "2"
expect txtFirstAllele text "13"
expect frmExcel hidden
expect frmAccess hidden
expect cmdImport caption "Proceed"
expect cmdCancel tooltip "Cancel file creation"
expect txtLineStart tooltip "Raw data row containing information on the first indidivual"
expect cmdgenericDown(3) tooltip "If left clicked it decreases the adjacent value by 1, if right clicked it decreases the adjacent value by 10"
)S");
    SpecForm& f = specForm(r);
    EXPECT_EQ(f.File1.pattern(), "*.txt;*.dat");
    for (int i = 0; i < kOptionCount; ++i) {
        SCOPED_TRACE("option " + std::to_string(i));
        const bool fixed = i == kLociNum || i == kFirstDataRow || i == kFirstAllele;
        EXPECT_EQ(f.chkOpt[i].checked(), fixed);
        // Fixed options cannot be unticked; 9 and 11 wait for 8 and 10.
        EXPECT_EQ(f.chkOpt[i].enabled(), !fixed && i != kParent2Col && i != kSpatial2Col);
        EXPECT_EQ(f.Label1[i].enabled(), fixed);
        EXPECT_EQ(i == kMissing ? f.cmbMissingData.enabled() : f.box(i)->enabled(), fixed);
        if (int k = SpecForm::spinPairOf(i); k >= 0) {
            EXPECT_EQ(f.cmdgenericDown[k].enabled(), fixed);
            EXPECT_EQ(f.cmdgenericUp[k].enabled(), fixed);
        }
        EXPECT_EQ(f.chkOpt[i].tooltip(), "Check this box if you want MOLTRA to use the specified data");
    }
    EXPECT_TRUE(f.delimChar.empty());
    EXPECT_TRUE(r.session().table.missingCode().empty());
}

// Every row of options as the writers rely on it: caption, value box, the
// box's start text and tooltip, and the spin pair beside it.
TEST(SpecFormLoad, EveryOptionRowWithItsBoxStartTextAndTooltip) {
    struct Row {
        const char* caption;
        const char* box;
        const char* start;
        const char* tooltip;
        int spinPair;  // -1: none
    };
    const Row rows[kOptionCount] = {
        {"Number of Loci", "txtLociNumImport", "12", "The number of loci in the raw data file", 0},
        {"Row Containing Column Headings", "txtLociNameLine", "1", "Raw data row containing column headings", 1},
        {"Row Data Begins On", "txtLineStart", "2", "Raw data row containing information on the first indidivual", 2},
        {"Population Identifier Column", "txtPopID", "1", "Raw data column containing a population identifier", 3},
        {"Individual Identifier Column", "txtIndIDCol", "2",
         "Raw data column containing a unique individual identifier", 4},
        {"Column Containing Cohort/Birth", "txtCohort", "3", "Raw data column containing the cohort or birth year", 5},
        {"Column Containing Death", "txtDeath", "4", "Raw data containing the death or emigration year", 6},
        {"Column Containing Sex", "txtSex", "5", "Raw data column containing sex", 7},
        {"Column Containing Known Parent 1", "txtKnownParent", "6", "Raw data column containing a  known parent", 8},
        {"Column Containing Known Parent 2", "txtKnownParent2", "7",
         "Raw data column containing a  second known parent", 9},
        {"Column Containing Spatial Data 1", "txtSpatialData", "8", "Raw data column containing spatial location data ",
         10},
        {"Column Containing Spatial Data 2", "txtSpatialData2", "9",
         "Raw data column containing a second spatial location data ", 11},
        {"Column Containing First Allele", "txtFirstAllele", "13",
         "Raw data column containing the first allele of the first loci for the contiguous genetic data", 12},
        {"# Columns After Allelic Data", "txtAddCol", "0",
         "Tells the program how many columns appear after the genetic data", 13},
        {"Missing Data Symbol", "cmbMissingData", "0",
         "Selects the character used to represent missing allele values in the raw data", -1},
        {"Column Containing Sample Number", "txtSampleCol", "10", "", 14},
        {"Column Containing Multi-Strata Data", "txtMSCol", "11", "", 15},
        {"Column Containing Group Data", "txtGroupCol", "12", "", 16},
    };
    SessionRunner r;
    std::string script = kOpen;
    script += "expect Label7 caption \"Use\"\nexpect Label6 caption \"Text File Delimiter\"\n";
    script += "expect cmbFileType tooltip \"Select type of file housing raw data\"\n";
    script += "expect cmbDelimit tooltip \"Selects the character used to delimit the raw data text file\"\n";
    script += "expect cmbMissingData items \"0|?|Empty|Other\"\n";
    for (int i = 0; i < kOptionCount; ++i) {
        const Row& row = rows[i];
        const std::string n = std::to_string(i);
        script += "expect Label1(" + n + ") caption \"" + row.caption + "\"\n";
        script += std::string("expect ") + row.box + " text \"" + row.start + "\"\n";
        script += std::string("expect ") + row.box + " tooltip \"" + row.tooltip + "\"\n";
        if (row.spinPair >= 0) {
            const std::string k = std::to_string(row.spinPair);
            script += "expect cmdgenericDown(" + k + ") caption \"<\"\nexpect cmdgenericUp(" + k + ") caption \">\"\n";
        }
    }
    EXPECT_SCRIPT(r, script);

    // The settings read option i from that very box.
    SpecForm& f = specForm(r);
    RawDataSpec spec = r.session().spec();
    for (int i = 0; i < kOptionCount; ++i) {
        SCOPED_TRACE(rows[i].box);
        EXPECT_EQ(SpecForm::spinPairOf(i), rows[i].spinPair);
        if (i == kMissing) continue;
        f.box(i)->setText(std::to_string(100 + i));
        EXPECT_EQ(f.box(i)->id(), rows[i].box);
        EXPECT_EQ(spec.boxText(i), std::to_string(100 + i));
        EXPECT_EQ(spec.value(i), 100 + i);
    }
}

TEST(SpecFormLoad, SpinPairsServeTheirOptions) {
    for (int i = 0; i < kOptionCount; ++i) {
        int k = SpecForm::spinPairOf(i);
        if (i == kMissing) {
            EXPECT_EQ(k, -1);
        } else {
            EXPECT_EQ(SpecForm::optionOfSpinPair(k), i);
        }
    }
    EXPECT_EQ(SpecForm::spinPairOf(kSampleCol), 14);
    EXPECT_EQ(SpecForm::spinPairOf(kGroupCol), 16);
}

// ---------------------------------------------------------------- gating

struct GateCase {
    const char* first;
    const char* second;
    const char* secondBox;
};

class SpecFormGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(SpecFormGates, SecondColumnOnlyWithTheFirst) {
    const GateCase& c = GetParam();
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + "expect " + c.second + " disabled\n" +  //
                         "tick " + c.first + "\n" +                            //
                         "expect " + c.second + " enabled\n" +                 //
                         "expect " + c.second + " unchecked\n" +               //
                         "expect " + c.secondBox + " disabled\n" +             //
                         "tick " + c.second + "\n" +                           //
                         "expect " + c.secondBox + " enabled\n" +              //
                         "untick " + c.first + "\n" +                          //
                         "expect " + c.second + " unchecked\n" +               //
                         "expect " + c.second + " disabled\n" +                //
                         "expect " + c.secondBox + " disabled\n");
}

INSTANTIATE_TEST_SUITE_P(Pairs, SpecFormGates,
                         ::testing::Values(GateCase{"chkOpt(8)", "chkOpt(9)", "txtKnownParent2"},
                                           GateCase{"chkOpt(10)", "chkOpt(11)", "txtSpatialData2"}));

TEST(SpecFormGates, TickingEnablesBoxCaptionAndSpinPair) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
tick chkOpt(15)
expect txtSampleCol enabled
expect Label1(15) enabled
expect cmdgenericDown(14) enabled
expect cmdgenericUp(14) enabled
tick chkOpt(14)
expect cmbMissingData enabled
untick chkOpt(15)
expect txtSampleCol disabled
expect Label1(15) disabled
expect cmdgenericUp(14) disabled
)S");
}

// ---------------------------------------------------------------- file types

struct FileTypeCase {
    const char* item;
    const char* pattern;
    const char* files;      // what the file list shows of the fixture folder
    const char* delimiter;  // item shown; "" when the list is greyed
    bool locked;
    bool forced;  // options 1 and 2 fixed for a database
};

class SpecFormFileTypes : public ::testing::TestWithParam<FileTypeCase> {};

TEST_P(SpecFormFileTypes, ReshapeTheForm) {
    const FileTypeCase& c = GetParam();
    SessionRunner r;
    fs::create_directory(r.tmp() / "data");
    for (const char* name : {"a.txt", "b.DAT", "c.csv", "d.prn", "e.xls", "f.xlsx", "g.mdb", "h.accdb", "i.doc"})
        std::ofstream(r.tmp() / "data" / name) << "x";
    std::string script = std::string(kOpen) + "folder Dir1 \"$TMP/data\"\nchoose cmbFileType \"" + c.item + "\"\n" +
                         "expect File1 items \"" + c.files + "\"\n";
    if (*c.delimiter) {
        script += std::string("expect cmbDelimit text \"") + c.delimiter + "\"\nexpect cmbDelimit enabled\n" +
                  "expect Label6 enabled\nexpect cmbDelimit " + (c.locked ? "locked" : "unlocked") + "\n";
    } else {
        script += "expect cmbDelimit disabled\nexpect Label6 disabled\n";
    }
    if (c.forced) {
        script += R"S(expect chkOpt(1) checked
expect chkOpt(1) disabled
expect txtLociNameLine text "1"
expect txtLociNameLine locked
expect cmdgenericUp(1) disabled
expect chkOpt(2) checked
expect chkOpt(2) disabled
expect txtLineStart text "2"
expect txtLineStart locked
expect cmdgenericDown(2) disabled
)S";
    } else {
        script += R"S(expect chkOpt(1) enabled
expect chkOpt(1) unchecked
expect chkOpt(2) checked
expect chkOpt(2) disabled
expect txtLineStart unlocked
expect cmdgenericUp(2) enabled
)S";
    }
    EXPECT_SCRIPT(r, script);
    EXPECT_EQ(specForm(r).File1.pattern(), c.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SpecFormFileTypes,
    ::testing::Values(FileTypeCase{"Text Files (*.txt, *.dat)", "*.txt;*.dat", "a.txt|b.DAT", "Tab", false, false},
                      FileTypeCase{"CSV Files (*.csv)", "*.csv", "c.csv", ",", true, false},
                      FileTypeCase{"PRN Files (*.prn)", "*.prn", "d.prn", "Space", true, false},
                      FileTypeCase{"Excel Files (*.xls, *.xlsx)", "*.xls;*.xlsx", "e.xls|f.xlsx", "", false, false},
                      FileTypeCase{"Access Files (*.mdb, *.accdb)", "*.mdb;*.accdb", "g.mdb|h.accdb", "", false,
                                   true}));

TEST(SpecFormFileTypes, CsvThenTextLeavesTheCommaFreeToChange) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
choose cmbFileType "CSV Files (*.csv)"
choose cmbFileType "Text Files (*.txt, *.dat)"
expect cmbDelimit text ","
expect cmbDelimit unlocked
choose cmbDelimit ";"
expect cmbDelimit text ";"
)S");
}

TEST(SpecFormFileTypes, AccessThenTextFreesTheHeadingAndFirstRows) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
type txtLineStart "5"
choose cmbFileType "Access Files (*.mdb, *.accdb)"
expect txtLineStart text "2"
choose cmbFileType "Text Files (*.txt, *.dat)"
expect chkOpt(1) enabled
expect chkOpt(1) unchecked
expect txtLociNameLine text "1"
expect txtLociNameLine disabled
expect txtLociNameLine unlocked
expect chkOpt(2) checked
expect chkOpt(2) disabled
expect txtLineStart unlocked
type txtLineStart "3"
expect txtLineStart text "3"
tick chkOpt(1)
expect txtLociNameLine enabled
expect cmdgenericUp(1) enabled
)S");
}

TEST(SpecFormFileTypes, TickedHeadingRowSurvivesATextKindChange) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
tick chkOpt(1)
choose cmbFileType "PRN Files (*.prn)"
expect chkOpt(1) checked
expect chkOpt(1) enabled
)S");
}

// ---------------------------------------------------------------- "Other"

TEST(SpecFormOther, DelimiterAnswerIsKeptAndCancelKeepsTheLastOne) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
choose cmbDelimit "Other"
input "Other Delimeter" "Specify Delimiting Character" default "" -> "|"
choose cmbDelimit "Other"
input "Other Delimeter" "Specify Delimiting Character" default "|" -> cancel
choose cmbDelimit "Other"
input "Other Delimeter" default "|" -> ""
)S");
    EXPECT_EQ(specForm(r).delimChar, "|");
}

TEST(SpecFormOther, MissingSymbolAnswerIsKeptAndCancelKeepsTheLastOne) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
tick chkOpt(14)
choose cmbMissingData "Other"
input "Other Missing Data Symbol" "Specify Missing Data Symbol" default "" -> "-9"
choose cmbMissingData "?"
choose cmbMissingData "Other"
input "Other Missing Data Symbol" "Specify Missing Data Symbol" default "-9" -> cancel
)S");
    EXPECT_EQ(r.session().table.missingCode(), "-9");
}

// ---------------------------------------------------------------- spin buttons

struct SpinCase {
    const char* tick;  // option to tick first, or ""
    const char* box;
    const char* start;
    const char* action;  // leftclick or rightclick
    const char* button;
    const char* result;
};

class SpecFormSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpecFormSpin, StepsTheBox) {
    const SpinCase& c = GetParam();
    SessionRunner r;
    std::string script = kOpen;
    if (*c.tick) script += std::string("tick ") + c.tick + "\n";
    ASSERT_SCRIPT(r, script);
    // Set from code: typing 0 and leaving the box would be refused.
    static_cast<ui::TextBox*>(specForm(r).findById(c.box))->setText(c.start);
    EXPECT_SCRIPT(r, std::string(c.action) + " " + c.button + "\nexpect " + c.box + " text \"" + c.result + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecFormSpin,
    ::testing::Values(SpinCase{"", "txtLociNumImport", "5", "leftclick", "cmdgenericUp(0)", "6"},
                      SpinCase{"", "txtLociNumImport", "5", "rightclick", "cmdgenericUp(0)", "15"},
                      SpinCase{"", "txtLociNumImport", "15", "rightclick", "cmdgenericDown(0)", "5"},
                      SpinCase{"", "txtLociNumImport", "10", "rightclick", "cmdgenericDown(0)", "1"},
                      SpinCase{"", "txtLociNumImport", "3", "rightclick", "cmdgenericDown(0)", "1"},
                      SpinCase{"", "txtLociNumImport", "1", "leftclick", "cmdgenericDown(0)", "1"},
                      SpinCase{"", "txtLociNumImport", "2", "leftclick", "cmdgenericDown(0)", "1"},
                      SpinCase{"", "txtFirstAllele", "2147483640", "rightclick", "cmdgenericUp(12)", "2147483647"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "1", "leftclick", "cmdgenericDown(13)", "0"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "0", "leftclick", "cmdgenericDown(13)", "0"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "0", "rightclick", "cmdgenericDown(13)", "1"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "10", "rightclick", "cmdgenericDown(13)", "0"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "9", "rightclick", "cmdgenericDown(13)", "1"},
                      SpinCase{"chkOpt(13)", "txtAddCol", "0", "leftclick", "cmdgenericUp(13)", "1"},
                      SpinCase{"chkOpt(15)", "txtSampleCol", "10", "rightclick", "cmdgenericDown(14)", "1"},
                      SpinCase{"chkOpt(17)", "txtGroupCol", "12", "leftclick", "cmdgenericUp(16)", "13"},
                      SpinCase{"", "txtLineStart", "abc", "leftclick", "cmdgenericUp(2)", "abc"}));

TEST(SpecFormSpin, MiddleButtonDoesNothing) {
    SessionRunner r;
    ASSERT_SCRIPT(r, kOpen);
    specForm(r).cmdgenericUp[0].mouseUp(ui::MouseButton::Middle);
    EXPECT_EQ(specForm(r).txtLociNumImport.text(), "12");
}

TEST(SpecFormSpin, AStepIsOneClickNotTwo) {
    // The scripted left click also presses the button; a spin button must
    // act on the release alone.
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + "leftclick cmdgenericUp(0)\nexpect txtLociNumImport text \"13\"\n");
}

// ---------------------------------------------------------------- focus

TEST(SpecFormFocus, EnteringABoxSelectsItsText) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + "focus txtFirstAllele\nexpect txtFirstAllele selection \"13\"\n");
}

struct LeaveCase {
    const char* typed;
    const char* result;  // nullptr: refused
};

class SpecFormLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SpecFormLeave, ChecksTheBoxOnLeaving) {
    const LeaveCase& c = GetParam();
    SessionRunner r;
    std::string script = std::string(kOpen) + "tick chkOpt(3)\ntype txtPopID \"" + c.typed + "\"\nfocus txtLineStart\n";
    if (c.result) {
        script += std::string("expect txtPopID text \"") + c.result + "\"\nexpect txtLineStart focus\n";
    } else {
        script += "msgbox \"Input Error\" \"Please enter an integer greater than or equal to 1.\" information OK -> OK\n";
        script += std::string("expect txtPopID focus\nexpect txtPopID text \"") + c.typed + "\"\n";
    }
    EXPECT_SCRIPT(r, script);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecFormLeave,
                         ::testing::Values(LeaveCase{"", nullptr}, LeaveCase{"abc", nullptr}, LeaveCase{"0", nullptr},
                                           LeaveCase{"-3", nullptr}, LeaveCase{"0.4", nullptr},
                                           LeaveCase{"99999999999", nullptr}, LeaveCase{"2.6", "3"},
                                           LeaveCase{"2.5", "2"}, LeaveCase{"3.5", "4"}, LeaveCase{" 7 ", "7"},
                                           LeaveCase{"1e1", "10"}));

TEST(SpecFormFocus, RefusedBoxKeepsTheFocusAndProceedDoesNotRun) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
type txtLociNumImport "0"
click "Proceed"
msgbox "Input Error" "Please enter an integer greater than or equal to 1." information -> OK
expect txtLociNumImport focus
type txtLociNumImport "4"
focus txtLineStart
expect txtLociNumImport text "4"
)S");
}

TEST(SpecFormFocus, MoreThan96LociIsKeptAfterANotice) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
type txtLociNumImport "96"
focus txtLineStart
type txtLociNumImport "120"
focus txtLineStart
msgbox "Loci Repeat Motif" "Because you have greater than 96 loci the repeat motif for each locus will not be able to be individually assigned using a windows interface. The software will automatically assign a repeat unit for each loci based on the minimum distance between alleles." information OK -> OK
expect txtLociNumImport text "120"
expect txtLineStart focus
)S");
}

// ---------------------------------------------------------------- leaving the form

TEST(SpecFormLeaving, CancelOrEscapeReturnsToTheStartFormKeepingEverything) {
    for (const char* leave : {"click \"Cancel\"", "escape Form6"}) {
        SCOPED_TRACE(leave);
        SessionRunner r;
        EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
tick chkOpt(3)
type txtPopID "4"
choose cmbFileType "CSV Files (*.csv)"
)S" + leave + R"S(
expect form Form6 hidden
expect form Form9 visible
click "Create From Raw Data"
expect chkOpt(3) checked
expect txtPopID text "4"
expect cmbFileType text "CSV Files (*.csv)"
)S");
    }
}

TEST(SpecFormLeaving, CancelClosesAShowingChooser) {
    SessionRunner r;
    ASSERT_SCRIPT(r, kOpen);
    SpecForm& f = specForm(r);
    f.lstExcelSheets.addItem("Data");
    f.lstExcelSheets.setListIndex(0);
    f.frmExcel.setVisible(true);
    EXPECT_SCRIPT(r, "click \"Cancel\"\nexpect form Form9 visible\n");
    EXPECT_FALSE(f.frmExcel.visible());
    EXPECT_EQ(f.lstExcelSheets.listIndex(), -1);
}

TEST(SpecFormLeaving, CloseBoxShowsTheStartFormAndTheNextVisitStartsAfresh) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
type txtLociNumImport "4"
close Form6
expect form Form6 unloaded
expect form Form9 visible
click "Create From Raw Data"
expect txtLociNumImport text "12"
)S");
}

// ---------------------------------------------------------------- path.txt

struct PathFileCase {
    const char* name;
    const char* lineEnd;
};

class SpecFormPathFile : public ::testing::TestWithParam<PathFileCase> {};

TEST_P(SpecFormPathFile, LoadingReturnsToTheRecordedFolderReadWhole) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "runs, 2011" / "a");
    std::ofstream(r.tmp() / "runs, 2011" / "x.txt") << "x";
    const std::string end = GetParam().lineEnd;
    fs::create_directories(r.config());
    std::ofstream(r.config() / "path.txt", std::ios::binary) << "/" << end << (r.tmp() / "runs, 2011").string() << end;
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
expect Dir1 text "$TMP/runs, 2011"
expect Dir1 items "a"
expect File1 items "x.txt"
expect Drive1 text "/"
)S");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SpecFormPathFile,
                         ::testing::Values(PathFileCase{"CrLf", "\r\n"}, PathFileCase{"Lf", "\n"},
                                           PathFileCase{"Cr", "\r"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SpecFormPathFile, AnImportRecordsItsFolderWithCrLfAndTheNextLoadReturnsThere) {
    SessionRunner r;
    const fs::path folder = r.tmp() / "runs, 2011";
    fs::create_directories(folder);
    std::string line = "1";
    for (int c = 2; c <= 36; ++c) line += "\t1";
    std::ofstream(folder / "d.txt", std::ios::binary) << line << "\r\n" << line << "\r\n";
    EXPECT_SCRIPT(r, std::string(kOpen) + R"S(
folder Dir1 "$TMP/runs, 2011"
select File1 "d.txt"
click "Proceed"
msgbox "Data Preview" -> No
contains "$CONFIG/path.txt" exactly "/\r\n$TMP/runs, 2011\r\n"
close Form6
expect form Form6 unloaded
click "Create From Raw Data"
expect Dir1 text "$TMP/runs, 2011"
expect File1 items "d.txt"
)S");
}

TEST(SpecFormPathFile, MissingOrStaleRecordLeavesTheBrowserInTheCurrentFolder) {
    SessionRunner r;
    fs::create_directories(r.config());
    std::ofstream(r.config() / "path.txt", std::ios::binary) << "/\r\n" << (r.tmp() / "gone").string() << "\r\n";
    EXPECT_SCRIPT(r, std::string(kOpen) + "expect Dir1 text \"$TMP\"\n");
}

}  // namespace
}  // namespace moltra::test
