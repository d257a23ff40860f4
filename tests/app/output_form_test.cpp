#include <filesystem>
#include <functional>
#include <utility>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/handoff.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "session/program_table.h"
#include "support/session_runner.h"
#include "support/test_programs.h"

namespace moltra::test {
namespace {

// ------------------------------------------------------------ the layout

// Walks the layout in reading order, noting for every program box the
// heading label that stands above it.
void collectHeadings(const ui::Layout& layout, std::string& heading, std::map<int, std::string>& out,
                     std::multiset<int>& seen) {
    if (layout.kind == ui::Layout::Kind::Widget && layout.control) {
        const ui::Control& c = *layout.control;
        if (c.kind() == ui::ControlKind::Label) heading = c.caption();
        if (c.name() == "chkProgram") {
            out[c.index()] = heading;
            seen.insert(c.index());
        }
    }
    for (const ui::Layout& child : layout.items) collectHeadings(child, heading, out, seen);
}

TEST(ProgramTable, EveryBoxStandsOnceOnTheFormUnderItsOwnHeading) {
    SessionRunner r;
    auto& form = r.session().form<OutputForm>();
    std::string heading;
    std::map<int, std::string> headingOf;
    std::multiset<int> seen;
    collectHeadings(form.layout(), heading, headingOf, seen);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kProgramCount));
    for (int i = 0; i < kProgramCount; ++i) {
        EXPECT_EQ(seen.count(i), 1u) << "box " << i;
        EXPECT_EQ(headingOf[i], programTable()[static_cast<std::size_t>(i)].heading) << "box " << i;
        EXPECT_EQ(form.chkProgram[i].caption(), programTable()[static_cast<std::size_t>(i)].caption);
    }
}

// The table as the user must see it, byte for byte, with the questions each
// box asks: written out here rather than read back from the program.
TEST(ProgramTable, CaptionsHeadingsAndQuestionsOfEveryBox) {
    const char* kSib = "Sibship";
    const char* kPar = "Parentage";
    const char* kEff = "Effective Population Size";
    const char* kMul = "Multi-Purpose Genetic Programs";
    const char* kSpe = "Specialized  Genetic Programs";
    const char* kQua = "Quantitative Genetic ";
    const char* kMar = "Mark Recapture";
    struct Row {
        const char* caption;
        const char* heading;
        bool repeatMotifs;
        bool parentOffspring;
    };
    const Row rows[kProgramCount] = {
        {"COLONY v1.2", kSib, false, false},
        {"KINGROUP", kSib, false, false},
        {"PEDIGREE", kSib, false, false},
        {"PARENTAGE", kSib, false, true},
        {"PRT", kSib, false, false},
        {"PEDAPP", kPar, false, false},
        {"PROBMAX3", kPar, false, true},
        {"NEWPAT", kPar, false, false},
        {"GIMLET", kPar, false, true},
        {"CERVUS", kPar, false, true},
        {"PAPA", kPar, true, true},
        {"PASOS", kPar, true, true},
        {"FAMOZ", kPar, false, true},
        {"PARENTE", kPar, false, false},
        {"NEESTIMATOR", kEff, false, false},
        {"GERUD2", kPar, false, false},
        {"FAMSPHERE", kPar, false, true},
        {"GENEPOP", kMul, false, false},
        {"ARLEQUIN", kMul, false, false},
        {"PHYLIP", kMul, false, false},
        {"FSTAT", kMul, false, false},
        {"MSA", kMul, true, false},
        {"SPAGEDI", kMul, true, false},
        {"BAPS4", kSpe, true, false},
        {"BOTTLENECK", kSpe, false, false},
        {"GENECLASS2", kSpe, false, false},
        {"STRUCTURE", kSpe, false, false},
        {"BATWING", kSpe, true, false},
        {"IM/IMa", kSpe, true, false},
        {"LAMARC", kSpe, true, false},
        {"MIGRATE", kSpe, true, false},
        {"MSVAR", kSpe, true, false},
        {"MICROSAT", kMul, false, false},
        {"TFPGA", kMul, false, false},
        {"COLONISE", kSpe, true, false},
        {"GDA", kMul, false, false},
        {"MICROCHECKER", kSpe, false, false},
        {"MLNE", kEff, false, false},
        {"CONE", kEff, false, false},
        {"BAYESASS", kSpe, false, false},
        {"NEWHYBRIDS", kSpe, false, false},
        {"IMMANC", kSpe, false, false},
        {"FDIST2", kSpe, false, false},
        {"TMVP", kEff, false, false},
        {"TM3", kEff, false, false},
        {"SALMONNB", kEff, false, false},
        {"GENETIX", kMul, false, false},
        {"IDENTIX", kSpe, false, false},
        {"ML-RELATE", kSpe, false, false},
        {"WHICHRUN", kSpe, false, false},
        {"WHICHPARENTS", kPar, false, true},
        {"WHICHLOCI", kSpe, false, false},
        {"VCE", kQua, false, false},
        {"WOMBAT", kQua, false, false},
        {"IBD", kSpe, false, false},
        {"MARK", kMar, false, false},
        {"M-SURGE", kMar, false, false},
        {"KINALYZER", kSib, false, false},
        {"LDNE", kEff, false, false},
        {"ONESAMP", kEff, true, false},
        {"PEDIG", kSpe, false, false},
        {"COLONY v2.0", kSib, false, true},
        {"MCMCglmm", kQua, false, false},
        {"GONE", kEff, false, false},
        {"TEMPOFS", kEff, false, false},
    };
    for (int i = 0; i < kProgramCount; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        const ProgramEntry& e = programTable()[static_cast<std::size_t>(i)];
        EXPECT_STREQ(e.caption, rows[i].caption);
        EXPECT_STREQ(e.heading, rows[i].heading);
        EXPECT_EQ(e.asksRepeatMotifs, rows[i].repeatMotifs);
        EXPECT_EQ(e.asksParentOffspring, rows[i].parentOffspring);
    }
}

TEST(ProgramTable, TheFormShowsItsHeadingsAndBoxesInTheirPlaces) {
    SessionRunner r;
    auto& form = r.session().form<OutputForm>();
    EXPECT_EQ(form.caption(), "Output Selections");
    // Reading the layout tree column by column, top to bottom.
    std::vector<std::string> headings;
    std::vector<int> boxes;
    std::function<void(const ui::Layout&)> walk = [&](const ui::Layout& layout) {
        if (layout.kind == ui::Layout::Kind::Widget && layout.control) {
            const ui::Control& c = *layout.control;
            if (c.name() == "chkProgram") boxes.push_back(c.index());
            if (c.kind() == ui::ControlKind::Label && c.name() != "Label2" && c.name() != "Label3")
                headings.push_back(c.name() + "=" + c.caption());
        }
        for (const ui::Layout& child : layout.items) walk(child);
    };
    walk(form.layout());
    EXPECT_EQ(headings, (std::vector<std::string>{"Label8=Quantitative Genetic ", "Label5=Sibship", "Label6=Parentage",
                                                  "Label7=Multi-Purpose Genetic Programs",
                                                  "Label4=Specialized  Genetic Programs", "Label9=Mark Recapture",
                                                  "Label1=Effective Population Size"}));
    EXPECT_EQ(boxes, (std::vector<int>{52, 53, 62,                                          // Quantitative Genetic
                                       0,  61, 57, 1,  3,  2,  4,                           // Sibship
                                       9,  12, 16, 15, 8,  7,  10, 13, 11, 5,  6,  50,      // Parentage
                                       18, 20, 35, 17, 46, 32, 21, 19, 22, 33,              // Multi-Purpose
                                       23, 27, 39, 28, 41, 29, 30, 31, 26, 34, 42, 40,      // Specialized, left
                                       24, 25, 49, 36, 47, 48, 51, 54, 60,                  // Specialized, right
                                       55, 56,                                              // Mark Recapture
                                       38, 63, 58, 37, 14, 59, 45, 64, 44, 43}));           // Effective Population Size
    EXPECT_EQ(form.cmdSelect.caption(), "Select All");
    EXPECT_EQ(form.cmdDeselect.caption(), "Deselect All");
    EXPECT_EQ(form.Label2.caption(), "Output Folder:");
    EXPECT_EQ(form.Label3.caption(), "Output Filename:");
    EXPECT_EQ(form.cmdChangeFolder.caption(), "Change");
    EXPECT_EQ(form.cmdInputFolder.caption(), "<");
    EXPECT_EQ(form.cmdCancel.caption(), "<-Back");
    EXPECT_EQ(form.cmdProceed.caption(), "MOLTRA");
}

// The form lays out what the table says: a row moved in the table moves
// on the form, to another place under its heading or to the other column.
TEST(ProgramTable, TheFormPlacesEachBoxWhereItsRowSays) {
    static ProgramTable moved = programTable();
    std::swap(moved[0].order, moved[4].order);  // COLONY v1.2 and PRT trade places
    moved[60].column = 1;                       // PEDIG to the foot of the left Specialized column
    moved[60].order = 13;
    SessionRunner r;
    r.session().run.programs = &moved;
    auto& form = r.session().form<OutputForm>();
    std::vector<int> boxes;
    std::function<void(const ui::Layout&)> walk = [&](const ui::Layout& layout) {
        if (layout.kind == ui::Layout::Kind::Widget && layout.control && layout.control->name() == "chkProgram")
            boxes.push_back(layout.control->index());
        for (const ui::Layout& child : layout.items) walk(child);
    };
    walk(form.layout());
    EXPECT_EQ(boxes, (std::vector<int>{52, 53, 62,                                          // Quantitative Genetic
                                       4,  61, 57, 1,  3,  2,  0,                           // Sibship
                                       9,  12, 16, 15, 8,  7,  10, 13, 11, 5,  6,  50,      // Parentage
                                       18, 20, 35, 17, 46, 32, 21, 19, 22, 33,              // Multi-Purpose
                                       23, 27, 39, 28, 41, 29, 30, 31, 26, 34, 42, 40, 60,  // Specialized, left
                                       24, 25, 49, 36, 47, 48, 51, 54,                      // Specialized, right
                                       55, 56,                                              // Mark Recapture
                                       38, 63, 58, 37, 14, 59, 45, 64, 44, 43}));           // Effective Population Size
}

TEST(ProgramTable, ABoxWithoutItsWriterIsShownDisabledAndSelectAllLeavesItUnticked) {
    // Half the writers present: exactly those boxes can be ticked.
    static ProgramTable half = recordingPrograms();
    for (int i = 0; i < kProgramCount; i += 2) half[static_cast<std::size_t>(i)].writer = nullptr;
    SessionRunner r;
    r.session().run.programs = &half;
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
expect chkProgram(0) disabled
expect chkProgram(0) caption "COLONY v1.2"
expect chkProgram(1) enabled
click "Select All"
)");
    auto& form = r.session().form<OutputForm>();
    for (int i = 0; i < kProgramCount; ++i) EXPECT_EQ(form.chkProgram[i].checked(), i % 2 == 1) << "box " << i;
}

// ------------------------------------------------------------ presetting

TEST(OutputForm, PresetsTheBaseNameBeforeTheFirstDotAndTheInputFolder) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
expect form Form6 hidden
expect txtFilename text "plot"
expect txtFilename tooltip "plot"
expect txtFolder text "$DATA/run"
expect txtFolder tooltip "$DATA/run"
expect chkProgram(0) focus
expect chkProgram(0) unchecked
expect chkProgram(64) unchecked
)");
}

TEST(OutputForm, TheSameFileKeepsAChangedFolderAnotherFileResetsNameAndFolder) {
    SessionRunner r;
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
type txtFolder "$TMP"
# a typed folder leaves the tooltip as the program set it
expect txtFolder tooltip "$DATA/run"
type txtFilename "mine"
click "<-Back"
expect form Form10 hidden
expect form Form6 visible
click Proceed
msgbox "Data Preview" -> Yes
# the base name "plot" differs from "mine": both are preset again
expect txtFilename text "plot"
expect txtFolder text "$DATA/run"
type txtFolder "$TMP"
click "<-Back"
click Proceed
msgbox "Data Preview" -> Yes
expect txtFilename text "plot"
expect txtFolder text "$TMP"
expect txtFolder tooltip "$TMP"
click "<-Back"
select File1 "other.txt"
click Proceed
msgbox "Data Preview" -> Yes
expect txtFilename text "other"
expect txtFolder text "$DATA/run"
)");
}

struct BaseNameCase {
    const char* file;
    const char* base;
};
void PrintTo(const BaseNameCase& c, std::ostream* os) { *os << c.file; }

class OutputFormBaseName : public ::testing::TestWithParam<BaseNameCase> {};

// The file list shows only the file type's own extensions; here it shows
// every file, so that a name without a dot can be chosen too.
TEST_P(OutputFormBaseName, IsTheFileNameBeforeItsFirstDot) {
    SessionRunner r;
    const std::filesystem::path in = r.tmp() / "in";
    std::filesystem::create_directories(in);
    std::filesystem::copy_file(std::filesystem::path(MOLTRA_TEST_DATA) / "run" / "plot.2010.txt", in / GetParam().file);
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\n");
    r.session().form<SpecForm>().File1.setPattern("*");
    EXPECT_SCRIPT(r, std::string("folder Form6.Dir1 \"$TMP/in\"\nselect File1 \"") + GetParam().file + R"("
type txtLociNumImport "2"
type txtFirstAllele "3"
click Proceed
msgbox "Data Preview" -> Yes
expect txtFilename text ")" + GetParam().base + R"("
expect txtFilename tooltip ")" + GetParam().base + R"("
expect txtFolder text "$TMP/in"
)");
}

INSTANTIATE_TEST_SUITE_P(Files, OutputFormBaseName,
                         ::testing::Values(BaseNameCase{"plot.2010.txt", "plot"}, BaseNameCase{"plot", "plot"},
                                           BaseNameCase{"plot.", "plot"},
                                           BaseNameCase{"chinook run.v2.dat", "chinook run"}));

struct ChooserCase {
    const char* name;
    int fileType;
    std::string SpecForm::*source;
};
void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

class OutputFormChooserPreset : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(OutputFormChooserPreset, TheChosenNameFillsOnlyAnEmptyNameBox) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\nfolder Form6.Dir1 \"$DATA/run\"\n");
    Session& s = r.session();
    SpecForm& spec = s.form<SpecForm>();
    spec.cmbFileType.setListIndex(GetParam().fileType);
    auto& form = s.form<OutputForm>();

    spec.*GetParam().source = "First";
    handOffToOutputSelections(s);
    EXPECT_EQ(form.txtFilename.text(), "First");
    EXPECT_EQ(form.txtFolder.text(), spec.Dir1.path());
    EXPECT_EQ(form.txtFilename.tooltip(), "First");

    // A second source with the name box unchanged keeps the first name and
    // the folder the user chose.
    form.txtFolder.setText(r.tmp().string());
    spec.*GetParam().source = "Second";
    handOffToOutputSelections(s);
    EXPECT_EQ(form.txtFilename.text(), "First");
    EXPECT_EQ(form.txtFolder.text(), r.tmp().string());
    EXPECT_EQ(form.txtFolder.tooltip(), r.tmp().string());

    form.txtFilename.setText("");
    handOffToOutputSelections(s);
    EXPECT_EQ(form.txtFilename.text(), "Second");
    EXPECT_EQ(form.txtFolder.text(), spec.Dir1.path());
}

INSTANTIATE_TEST_SUITE_P(Sources, OutputFormChooserPreset,
                         ::testing::Values(ChooserCase{"Worksheet", 3, &SpecForm::excelSheet},
                                           ChooserCase{"Table", 4, &SpecForm::accessSource}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ------------------------------------------------------------ the controls

TEST(OutputForm, SelectAllDeselectAllAndEnterSetTheBoxes) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
click "Select All"
expect chkProgram(0) checked
expect chkProgram(64) checked
enter chkProgram(17)
expect chkProgram(17) unchecked
enter chkProgram(17)
expect chkProgram(17) checked
click "Deselect All"
expect chkProgram(17) unchecked
enter chkProgram(5)
expect chkProgram(5) checked
)");
    auto& form = r.session().form<OutputForm>();
    for (int i = 0; i < kProgramCount; ++i) EXPECT_EQ(form.chkProgram[i].checked(), i == 5) << "box " << i;
}

TEST(OutputForm, RunWithNoProgramTickedOnlySaysSo) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
type txtFolder "$TMP"
click "Select All"
click "Deselect All"
click MOLTRA
msgbox "No Programs Selected" "You have not selected any programs to create files for." information OK -> OK
expect form Form10 visible
expect form Form9 hidden
expect txtFolder text "$TMP"
)");
    EXPECT_TRUE(writerCalls().empty());
}

TEST(OutputForm, FocusOnAFolderOrNameBoxSelectsUpToItsFirst200Characters) {
    SessionRunner r;
    std::string longName(250, 'n');
    ASSERT_SCRIPT(r, roadTo("plot.2010.txt") + "type txtFilename \"" + longName + "\"\nfocus txtFolder\n" +
                         "expect txtFolder selection \"$DATA/run\"\nfocus txtFilename\n" +
                         "expect txtFilename selection \"" + std::string(200, 'n') + "\"\n");
}

TEST(OutputForm, InputFolderButtonPutsBackTheBrowserFolder) {
    SessionRunner r;
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
type txtFolder "elsewhere"
expect "<" tooltip "Make path equal the input file folder"
click "<"
expect txtFolder text "$DATA/run"
expect txtFolder tooltip "$DATA/run"
)");
}

TEST(OutputForm, BackKeepsTicksFolderAndNameButTheCloseBoxForgetsThem) {
    SessionRunner r;
    r.session().run.programs = &recordingPrograms();
    EXPECT_SCRIPT(r, roadTo("plot.2010.txt") + R"(
tick chkProgram(17)
type txtFolder "$TMP"
click "<-Back"
click Proceed
msgbox "Data Preview" -> Yes
expect chkProgram(17) checked
expect txtFolder text "$TMP"
close Form10
expect form Form10 unloaded
expect form Form6 visible
click Proceed
msgbox "Data Preview" -> Yes
expect chkProgram(17) unchecked
expect txtFolder text "$DATA/run"
)");
}

TEST(OutputForm, ClosingTheFormWhileHiddenShowsNoOtherForm) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "expect form Form9 visible\n");
    r.session().form<OutputForm>();  // loaded, not shown, as on the conversion road
    EXPECT_SCRIPT(r, R"(
close Form10
expect form Form10 unloaded
expect form Form6 hidden
expect form Form9 visible
)");
}

}  // namespace
}  // namespace moltra::test
