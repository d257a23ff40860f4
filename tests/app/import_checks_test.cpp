#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/spec_form.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// A table of `cols` columns: a heading row "H1".."Hn", then rows whose cell
// (r, c) is the number r * 1000 + c ("2013" in row 2, column 13), so every
// preview value names its own cell and every cell passes as an allele.
std::string tableText(int cols, int dataRows, const std::string& delim = "\t", const std::string& end = "\r\n") {
    std::string s;
    for (int r = 1; r <= dataRows + 1; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c > 1) s += delim;
            s += r == 1 ? "H" + std::to_string(c) : std::to_string(r * 1000 + c);
        }
        s += end;
    }
    return s;
}

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Opens the form on $TMP/data with `file` chosen.
std::string openOn(const std::string& file) {
    return "click \"Create From Raw Data\"\nfolder Dir1 \"$TMP/data\"\nselect File1 \"" + file + "\"\n";
}

const std::string kPreviewIntro =
    "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to make "
    "changes.\r\r";

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string previewLine(const std::string& preview) {
    return "msgbox \"Data Preview\" \"" + escaped(kPreviewIntro + preview) + "\" question YesNo -> No\n";
}

std::string loci(int first, int count) {
    std::string s;
    for (int k = 1; k <= count && k <= 25; ++k) {
        int c = first + 2 * (k - 1);
        s += "\rLocus-" + std::to_string(k) + "-1:\t" + std::to_string(2000 + c) + "\t\tLocus-" + std::to_string(k) +
             "-2:\t" + std::to_string(2000 + c + 1);
    }
    if (count > 25) s += "\r\rOutput through first 25 Loci.";
    return s;
}

// ---------------------------------------------------------------- before reading

TEST(ImportChecks, ChosenFileThatIsGoneIsNotFound) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
remove "$TMP/data/d.txt"
click "Proceed"
msgbox "Pathway Error" "The specified raw data file is unable to be found." information OK -> OK
expect cmdImport focus
)S");
}

TEST(ImportChecks, FolderWithoutAnyFileIsNotFoundAndWithFilesAsksForAChoice) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "data");
    writeFile(r.tmp() / "data" / "notes.doc", "not a data file");
    fs::create_directories(r.tmp() / "empty");
    EXPECT_SCRIPT(r, R"S(
click "Create From Raw Data"
folder Dir1 "$TMP/empty"
click "Proceed"
msgbox "Pathway Error" "The specified raw data file is unable to be found." information -> OK
folder Dir1 "$TMP/data"
click "Proceed"
msgbox "No File Selected" "Please select a file to import." critical OK -> OK
expect File1 focus
)S");
}

TEST(ImportChecks, PendingChooserMakesProceedDoNothing) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    ASSERT_SCRIPT(r, openOn("d.txt"));
    r.session().form<SpecForm>().frmAccess.setVisible(true);
    // Any box the program showed would be unexpected here.
    EXPECT_SCRIPT(r, "click \"Proceed\"\nexpect form Form6 visible\n");
    EXPECT_EQ(r.session().table.lastRow(), 0);
}

struct ColumnCase {
    int option;
    const char* box;
    const char* prerequisite;  // option ticked first, or ""
    const char* first;
    const char* name;
};

class ImportColumnChecks : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ImportColumnChecks, ColumnAfterTheAllelesIsRefused) {
    const ColumnCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(40, 1));
    std::string script = openOn("d.txt");
    if (*c.prerequisite) script += std::string("tick ") + c.prerequisite + "\n";
    script += "tick chkOpt(" + std::to_string(c.option) + ")\ntype " + c.box + " \"37\"\nclick \"Proceed\"\n";
    script += std::string("msgbox \"Column Location Error\" \"") + c.first +
              "\\r\\rPlease use the # Columns After Allelic Data option, or change the " + c.name +
              " specification.\" critical OK -> OK\n";
    script += "expect cmdImport focus\n";
    EXPECT_SCRIPT(r, script);
    EXPECT_EQ(r.session().table.lastRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImportColumnChecks,
    ::testing::Values(
        ColumnCase{3, "txtPopID", "",
                   "The Population Identification Column is specified as a value occurring after the genotypic data.",
                   "Population Identification"},
        ColumnCase{4, "txtIndIDCol", "",
                   "The Individual Identification Column is specified as a value occurring after the genotypic data.",
                   "Individual Identification"},
        ColumnCase{5, "txtCohort", "",
                   "The column containing Cohort/Birth is specified as a value occurring after the genotypic data.",
                   "Cohort/Birth"},
        ColumnCase{6, "txtDeath", "",
                   "The column containing Death is specified as a value occurring after the genotypic data.", "Death"},
        ColumnCase{7, "txtSex", "",
                   "The column containing Sex is specified as a value occurring after the genotypic data.", "Sex"},
        ColumnCase{8, "txtKnownParent", "",
                   "The column containing Known Parent 1 is specified as a value occurring after the genotypic data.",
                   "Known Parent 1"},
        ColumnCase{9, "txtKnownParent2", "chkOpt(8)",
                   "The column containing Known Parent 2 is specified as a value occurring after the genotypic data.",
                   "Known Parent 2"},
        ColumnCase{10, "txtSpatialData", "",
                   "The column containing Spatial Data 1 is specified as a value occurring after the genotypic data.",
                   "Spatial Data 1"},
        ColumnCase{11, "txtSpatialData2", "chkOpt(10)",
                   "The column containing Spatial Data 2 is specified as a value occurring after the genotypic data.",
                   "Spatial Data 2"}));

struct BoundCase {
    const char* addCols;  // "" leaves option 13 unticked
    const char* column;
    const char* where;  // "after" or "within" the genotypic data when refused, "" when it passes
};

class ImportColumnBound : public ::testing::TestWithParam<BoundCase> {};

// The last allele column is inside the allele block; with columns after
// the alleles, the table's last column passes.
TEST_P(ImportColumnBound, LastColumnOfTheTablePasses) {
    const BoundCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(40, 1));
    std::string script = openOn("d.txt");
    if (*c.addCols) script += std::string("tick chkOpt(13)\ntype txtAddCol \"") + c.addCols + "\"\n";
    script += std::string("tick chkOpt(3)\ntype txtPopID \"") + c.column + "\"\nclick \"Proceed\"\n";
    const std::string within =
        "Please verify your 'Column Containing First Allele' input specification, which is the most probable cause, "
        "or change the ";
    const std::string after = *c.addCols
                                  ? "Please either change the # Columns After Allelic Data option, or change the "
                                  : "Please use the # Columns After Allelic Data option, or change the ";
    if (*c.where) {
        script += std::string(
                      "msgbox \"Column Location Error\" \"The Population Identification Column is specified as "
                      "a value occurring ") +
                  c.where + " the genotypic data.\\r\\r" + (std::string(c.where) == "within" ? within : after) +
                  "Population Identification specification.\" critical -> OK\n";
    } else {
        script += "msgbox \"Data Preview\" -> No\n";
    }
    EXPECT_SCRIPT(r, script);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportColumnBound,
                         ::testing::Values(BoundCase{"", "36", "within"}, BoundCase{"", "37", "after"},
                                           BoundCase{"2", "36", "within"}, BoundCase{"2", "38", ""},
                                           BoundCase{"2", "39", "after"}));

// An option column inside the allele block (first allele column to first +
// 2 x loci - 1) would be read both as the option and as an allele: the
// identifier "N215" would reach GENEPOP as 215000. Every ticked option is
// refused there, at either end of the block; the columns just outside it
// pass.
struct OverlapCase {
    int option;
    const char* box;
    const char* prerequisite;  // option ticked first, or ""
    const char* subject;
    const char* name;
};

class ImportColumnOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ImportColumnOverlap, ColumnInsideTheAllelesIsRefused) {
    const OverlapCase& c = GetParam();
    for (const char* column : {"13", "36"}) {
        SCOPED_TRACE(column);
        SessionRunner r;
        writeFile(r.tmp() / "data" / "d.txt", tableText(40, 1));
        std::string script = openOn("d.txt");
        if (*c.prerequisite) script += std::string("tick ") + c.prerequisite + "\n";
        script +=
            "tick chkOpt(" + std::to_string(c.option) + ")\ntype " + c.box + " \"" + column + "\"\nclick \"Proceed\"\n";
        script += std::string("msgbox \"Column Location Error\" \"") + c.subject +
                  " is specified as a value occurring within the genotypic data.\\r\\rPlease verify your 'Column "
                  "Containing First Allele' input specification, which is the most probable cause, or change the " +
                  c.name + " specification.\" critical OK -> OK\n";
        EXPECT_SCRIPT(r, script);
        EXPECT_EQ(r.session().table.lastRow(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImportColumnOverlap,
    ::testing::Values(
        OverlapCase{3, "txtPopID", "", "The Population Identification Column", "Population Identification"},
        OverlapCase{4, "txtIndIDCol", "", "The Individual Identification Column", "Individual Identification"},
        OverlapCase{5, "txtCohort", "", "The column containing Cohort/Birth", "Cohort/Birth"},
        OverlapCase{6, "txtDeath", "", "The column containing Death", "Death"},
        OverlapCase{7, "txtSex", "", "The column containing Sex", "Sex"},
        OverlapCase{8, "txtKnownParent", "", "The column containing Known Parent 1", "Known Parent 1"},
        OverlapCase{9, "txtKnownParent2", "chkOpt(8)", "The column containing Known Parent 2", "Known Parent 2"},
        OverlapCase{10, "txtSpatialData", "", "The column containing Spatial Data 1", "Spatial Data 1"},
        OverlapCase{11, "txtSpatialData2", "chkOpt(10)", "The column containing Spatial Data 2", "Spatial Data 2"},
        OverlapCase{15, "txtSampleCol", "", "The column containing Sample Number", "Sample Number"},
        OverlapCase{16, "txtMSCol", "", "The column containing Multi-Strata Data", "Multi-Strata Data"},
        OverlapCase{17, "txtGroupCol", "", "The column containing Group Data", "Group Data"}));

TEST(ImportChecks, IdentifierInTheFirstAlleleColumnIsRefusedAndColumnsBesideTheBlockPass) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(40, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
tick chkOpt(4)
type txtFirstAllele "2"
click "Proceed"
msgbox "Column Location Error" "The Individual Identification Column is specified as a value occurring within the genotypic data.\r\rPlease verify your 'Column Containing First Allele' input specification, which is the most probable cause, or change the Individual Identification specification." critical OK -> OK
type txtFirstAllele "13"
type txtIndIDCol "12"
tick chkOpt(13)
type txtAddCol "2"
tick chkOpt(7)
type txtSex "37"
click "Proceed"
msgbox "Data Preview" -> No
)S");
}

// An identifier or a parent on the column of another ticked option would
// give one of them the other's values: the later option in the checking
// order is refused, naming both.
struct SharedColumnCase {
    int earlier;
    const char* earlierBox;
    int later;
    const char* laterBox;
    const char* message;
};

class ImportSharedColumn : public ::testing::TestWithParam<SharedColumnCase> {};

TEST_P(ImportSharedColumn, SecondOptionOnAColumnIsRefused) {
    const SharedColumnCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + "tick chkOpt(" + std::to_string(c.earlier) + ")\ntype " + c.earlierBox +
                         " \"5\"\ntick chkOpt(" + std::to_string(c.later) + ")\ntype " + c.laterBox +
                         " \"5\"\nclick \"Proceed\"\nmsgbox \"Column Location Error\" \"" + c.message +
                         "\" critical OK -> OK\nexpect cmdImport focus\n");
    EXPECT_EQ(r.session().table.lastRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ImportSharedColumn,
    ::testing::Values(
        SharedColumnCase{3, "txtPopID", 4, "txtIndIDCol",
                         "The Individual Identification Column is specified as the same column as the Population "
                         "Identification Column.\\r\\rPlease change the Population Identification or the Individual "
                         "Identification specification."},
        SharedColumnCase{
            4, "txtIndIDCol", 8, "txtKnownParent",
            "The column containing Known Parent 1 is specified as the same column as the Individual "
            "Identification Column.\\r\\rPlease change the Individual Identification or the Known Parent 1 "
            "specification."},
        SharedColumnCase{8, "txtKnownParent", 9, "txtKnownParent2",
                         "The column containing Known Parent 2 is specified as the same column as the column "
                         "containing Known Parent 1.\\r\\rPlease change the Known Parent 1 or the Known Parent 2 "
                         "specification."},
        SharedColumnCase{3, "txtPopID", 8, "txtKnownParent",
                         "The column containing Known Parent 1 is specified as the same column as the Population "
                         "Identification Column.\\r\\rPlease change the Population Identification or the Known "
                         "Parent 1 specification."},
        SharedColumnCase{8, "txtKnownParent", 17, "txtGroupCol",
                         "The column containing Group Data is specified as the same column as the column containing "
                         "Known Parent 1.\\r\\rPlease change the Known Parent 1 or the Group Data specification."}));

// The other options may mean one column (a group per population, strata by
// population, a cohort that is also the sample): each reads it alike.
struct SharingCase {
    const char* name;
    std::vector<int> options;
};

class ImportSharingColumn : public ::testing::TestWithParam<SharingCase> {};

TEST_P(ImportSharingColumn, OptionsThatNameNoIndividualShareAColumn) {
    struct Box {
        int option;
        const char* box;
        const char* line;
    };
    static const std::vector<Box> boxes = {
        {3, "txtPopID", "POPULATION:\t"},        {5, "txtCohort", "\rCOHORT:\t\t"},
        {6, "txtDeath", "\rDEATH:\t\t"},         {7, "txtSex", "\rSEX:\t\t"},
        {10, "txtSpatialData", "\rSPATIAL DATA 1:\t"}, {11, "txtSpatialData2", "\rSPATIAL DATA 2:\t"},
        {15, "txtSampleCol", "\rSAMPLE NUMBER:\t"}, {16, "txtMSCol", "\rMULTI-STRATA:\t"},
        {17, "txtGroupCol", "\rGROUP:\t\t"}};
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    std::string script = openOn("d.txt"), preview;
    for (const Box& b : boxes) {
        if (std::find(GetParam().options.begin(), GetParam().options.end(), b.option) == GetParam().options.end())
            continue;
        script += "tick chkOpt(" + std::to_string(b.option) + ")\ntype " + b.box + " \"5\"\n";
        preview += std::string(b.line) + "2005";
    }
    script += "click \"Proceed\"\n" +
              previewLine(preview + loci(13, 12) + "\rMISSING DATA SYMBOL IS NOT ACTIVATED\rDELIMITING CHARACTER = Tab");
    EXPECT_SCRIPT(r, script);
    EXPECT_EQ(r.session().table.lastRow(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImportSharingColumn,
    ::testing::Values(SharingCase{"GroupPerPopulation", {3, 17}}, SharingCase{"StrataByPopulation", {3, 16}},
                      SharingCase{"CohortAndSex", {5, 7}}, SharingCase{"DeathAndGroup", {6, 17}},
                      SharingCase{"SampleAndStrata", {15, 16}},
                      SharingCase{"AllButIdentifiersAndParents", {3, 5, 6, 7, 10, 11, 15, 16, 17}}),
    [](const auto& p) { return std::string(p.param.name); });

struct AddColCase {
    const char* text;
};

class ImportAddedColumns : public ::testing::TestWithParam<AddColCase> {};

TEST_P(ImportAddedColumns, NotANumberEmptiesTheBoxAndTakesTheFocus) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    ASSERT_SCRIPT(r, openOn("d.txt") + "tick chkOpt(13)\n");
    // Set from code: leaving the box after typing would be refused first.
    r.session().form<SpecForm>().txtAddCol.setText(GetParam().text);
    EXPECT_SCRIPT(r, R"S(
click "Proceed"
msgbox "Column Entry Error" "Please either enter a number for additional columns located after the allelic data, or select 'NO' for additional columns." critical OK -> OK
expect txtAddCol text ""
expect txtAddCol focus
)S");
}

INSTANTIATE_TEST_SUITE_P(Texts, ImportAddedColumns, ::testing::Values(AddColCase{"abc"}, AddColCase{""}));

TEST(ImportChecks, MissingSymbolOtherCancelledOnTheFirstImport) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
tick chkOpt(14)
choose cmbMissingData "Other"
input "Other Missing Data Symbol" -> cancel
click "Proceed"
msgbox "No Missing Data Symbol" "Please specify a missing data symbol or change your missing data symbol selection." none OK -> OK
expect cmbMissingData focus
)S");
}

TEST(ImportChecks, MissingSymbolOtherCancelledKeepsAnEarlierZeroButNotAnEarlierEmpty) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
tick chkOpt(14)
click "Proceed"
msgbox "Data Preview" -> No
choose cmbMissingData "Other"
input "Other Missing Data Symbol" default "0" -> cancel
click "Proceed"
msgbox "Data Preview" -> No
)S");
    EXPECT_EQ(r.session().table.missingCode(), "0");
    EXPECT_SCRIPT(r, R"S(
choose cmbMissingData "Empty"
click "Proceed"
msgbox "Data Preview" -> No
choose cmbMissingData "Other"
input "Other Missing Data Symbol" default "" -> cancel
click "Proceed"
msgbox "No Missing Data Symbol" -> OK
)S");
}

TEST(ImportChecks, MissingSymbolFollowsTheList) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    ASSERT_SCRIPT(r, openOn("d.txt") + "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\n");
    EXPECT_EQ(r.session().table.missingCode(), "~");
    ASSERT_SCRIPT(r,
                  "tick chkOpt(14)\nchoose cmbMissingData \"?\"\nclick \"Proceed\"\nmsgbox \"Data Preview\" -> No\n");
    EXPECT_EQ(r.session().table.missingCode(), "?");
    ASSERT_SCRIPT(r,
                  "choose cmbMissingData \"Other\"\ninput \"Other Missing Data Symbol\" -> \"-9\"\n"
                  "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\n");
    EXPECT_EQ(r.session().table.missingCode(), "-9");
}

TEST(ImportChecks, DelimiterOtherCancelledBeforeAnyImport) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
choose cmbDelimit "Other"
input "Other Delimeter" -> cancel
click "Proceed"
msgbox "No Delimiter" "Please specify a delimeter or change your delimiter selection." none OK -> OK
expect cmbDelimit focus
)S");
}

TEST(ImportChecks, DelimiterOtherCancelledAfterAnImportUsesTheLastOne) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r,
                  openOn("d.txt") + "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\n" +
                      "choose cmbDelimit \"Other\"\ninput \"Other Delimeter\" default \"\\t\" -> cancel\n"
                      "click \"Proceed\"\n" +
                      previewLine(loci(13, 12) + "\rMISSING DATA SYMBOL IS NOT ACTIVATED\rDELIMITING CHARACTER = \t") +
                      "cell 2 36 \"2036\"\n");
}

// Every fault at once: each press shows the first check that fails, in the
// fixed order, and mending that one fault leads to the next. (Unusable added
// columns cannot stand beside a column check: the column bound reads that
// box first, so they are brought in once the columns are mended.)
TEST(ImportChecks, ChecksComeInTheirFixedOrder) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    fs::create_directories(r.tmp() / "empty");
    ASSERT_SCRIPT(r, R"S(
click "Create From Raw Data"
folder Dir1 "$TMP/empty"
tick chkOpt(4)
type txtIndIDCol "41"
tick chkOpt(3)
type txtPopID "40"
tick chkOpt(14)
choose cmbMissingData "Other"
input "Other Missing Data Symbol" -> cancel
choose cmbDelimit "Other"
input "Other Delimeter" -> cancel
click "Proceed"
msgbox "Pathway Error" "The specified raw data file is unable to be found." information OK -> OK
expect cmdImport focus
folder Dir1 "$TMP/data"
)S");
    SpecForm& f = r.session().form<SpecForm>();
    // A chooser still open silences every later check.
    f.frmExcel.setVisible(true);
    ASSERT_SCRIPT(r, "click \"Proceed\"\nexpect form Form6 visible\n");
    f.frmExcel.setVisible(false);
    ASSERT_SCRIPT(r, R"S(
click "Proceed"
msgbox "Column Location Error" "The Population Identification Column is specified as a value occurring after the genotypic data.\r\rPlease use the # Columns After Allelic Data option, or change the Population Identification specification." critical OK -> OK
untick chkOpt(3)
click "Proceed"
msgbox "Column Location Error" "The Individual Identification Column is specified as a value occurring after the genotypic data.\r\rPlease use the # Columns After Allelic Data option, or change the Individual Identification specification." critical OK -> OK
untick chkOpt(4)
tick chkOpt(13)
)S");
    // Set from code: leaving a box with no number is refused before Proceed.
    f.txtAddCol.setText("");
    EXPECT_SCRIPT(r, R"S(
click "Proceed"
msgbox "Column Entry Error" "Please either enter a number for additional columns located after the allelic data, or select 'NO' for additional columns." critical OK -> OK
expect txtAddCol focus
type txtAddCol "1"
untick chkOpt(13)
click "Proceed"
msgbox "No Missing Data Symbol" "Please specify a missing data symbol or change your missing data symbol selection." none OK -> OK
expect cmbMissingData focus
choose cmbMissingData "?"
click "Proceed"
msgbox "No Delimiter" "Please specify a delimeter or change your delimiter selection." none OK -> OK
expect cmbDelimit focus
choose cmbDelimit "Tab"
click "Proceed"
msgbox "No File Selected" "Please select a file to import." critical OK -> OK
expect File1 focus
select File1 "d.txt"
click "Proceed"
msgbox "Data Preview" question YesNo -> No
table 2 36
)S");
    EXPECT_EQ(r.session().table.missingCode(), "?");
    EXPECT_EQ(f.delimChar, "\t");
}

TEST(ImportChecks, WorksheetAndTableMustBeChosen) {
    struct Case {
        const char* type;
        const char* file;
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{"Excel Files (*.xls, *.xlsx)", "w.xlsx", "No Spreadsheet Selected",
                               "Please select an Excel spreadsheet to import."},
                          Case{"Access Files (*.mdb, *.accdb)", "d.mdb", "No Table or Query Selected",
                               "Please select an Access table or query to import."}}) {
        SCOPED_TRACE(c.type);
        SessionRunner r;
        writeFile(r.tmp() / "data" / c.file, "x");
        ASSERT_SCRIPT(r,
                      std::string("click \"Create From Raw Data\"\nfolder Dir1 \"$TMP/data\"\nchoose cmbFileType \"") +
                          c.type + "\"\n");
        // Choose the file without the click that opens the chooser.
        SpecForm& f = r.session().form<SpecForm>();
        auto onClick = std::move(f.File1.onClick);
        f.File1.onClick = nullptr;
        f.File1.setListIndex(f.File1.findItem(c.file));
        f.File1.onClick = std::move(onClick);
        EXPECT_SCRIPT(r, std::string("click \"Proceed\"\nmsgbox \"") + c.title + "\" \"" + c.text +
                             "\" critical OK -> OK\nexpect File1 focus\n");
    }
}

// ---------------------------------------------------------------- counting

TEST(ImportDataErrors, TooFewColumnsOrAnEmptyFileKeepTheEarlierTable) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 2));
    writeFile(r.tmp() / "data" / "short.txt", tableText(35, 2) + tableText(40, 1));
    writeFile(r.tmp() / "data" / "empty.txt", "");
    writeFile(r.tmp() / "data" / "empty.csv", "");
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
click "Proceed"
msgbox "Data Preview" -> No
table 3 36
remove "$CONFIG/path.txt"
select File1 "short.txt"
click "Proceed"
msgbox "Data Error" "The data specifications indicate more columns than exist in the Text file. Please verify your 'Number of Loci' and 'Column Containing First Allele' input specifications." information OK -> OK
expect cmdImport focus
select File1 "empty.txt"
click "Proceed"
msgbox "Data Error" "The text file is empty, please select another file." information OK -> OK
expect cmdImport focus
choose cmbFileType "CSV Files (*.csv)"
select File1 "empty.csv"
click "Proceed"
msgbox "Data Error" "The data specifications indicate more columns than exist in the Text file. Please verify your 'Number of Loci' and 'Column Containing First Allele' input specifications." information -> OK
table 3 36
cell 3 36 "3036"
absent "$CONFIG/path.txt"
expect form Form6 visible
)S");
}

// ---------------------------------------------------------------- preview

TEST(ImportPreview, EveryOptionInItsOrderWithItsTabs) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(16, 2));
    std::string script = openOn("d.txt") + "type txtLociNumImport \"2\"\n";
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17}) script += "tick chkOpt(" + std::to_string(i) + ")\n";
    script += "choose cmbMissingData \"?\"\nclick \"Proceed\"\n";
    script += previewLine(
        "POPULATION:\t2001\rINDIVIDUAL:\t2002\rCOHORT:\t\t2003\rDEATH:\t\t2004\rSEX:\t\t2005\rKNOWN PARENT 1:\t2006"
        "\rKNOWN PARENT 2:\t2007\rSPATIAL DATA 1:\t2008\rSPATIAL DATA 2:\t2009\rSAMPLE NUMBER:\t2010"
        "\rMULTI-STRATA:\t2011\rGROUP:\t\t2012" +
        loci(13, 2) + "\rMISSING DATA SYMBOL = ?\rDELIMITING CHARACTER = Tab");
    EXPECT_SCRIPT(r, script);
}

TEST(ImportPreview, CommaSeparatedSourceHasNoDelimiterLine) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.csv", tableText(6, 1, ","));
    EXPECT_SCRIPT(r, R"S(
click "Create From Raw Data"
folder Dir1 "$TMP/data"
choose cmbFileType "CSV Files (*.csv)"
select File1 "d.csv"
type txtLociNumImport "2"
type txtFirstAllele "3"
tick chkOpt(4)
tick chkOpt(14)
click "Proceed"
)S" + previewLine("\rINDIVIDUAL:\t2002" + loci(3, 2) + "\rMISSING DATA SYMBOL = 0"));
}

TEST(ImportPreview, OtherDelimiterShowsTheCharacterAndOtherSymbolItsItem) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(4, 1, "|"));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
type txtLociNumImport "1"
type txtFirstAllele "3"
choose cmbDelimit "Other"
input "Other Delimeter" -> "|"
tick chkOpt(14)
choose cmbMissingData "Other"
input "Other Missing Data Symbol" -> "-9"
click "Proceed"
)S" + previewLine(loci(3, 1) + "\rMISSING DATA SYMBOL = Other\rDELIMITING CHARACTER = |"));
}

// The delimiter line names the list's item; only "Other" shows the character.
struct DelimiterLineCase {
    const char* item;
    const char* delimiter;
};

class ImportPreviewDelimiterLine : public ::testing::TestWithParam<DelimiterLineCase> {};

TEST_P(ImportPreviewDelimiterLine, NamesTheItemShown) {
    const DelimiterLineCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(4, 1, c.delimiter));
    EXPECT_SCRIPT(
        r, openOn("d.txt") + "type txtLociNumImport \"1\"\ntype txtFirstAllele \"3\"\nchoose cmbDelimit \"" + c.item +
               "\"\nclick \"Proceed\"\n" +
               previewLine(loci(3, 1) + "\rMISSING DATA SYMBOL IS NOT ACTIVATED\rDELIMITING CHARACTER = " + c.item));
}

INSTANTIATE_TEST_SUITE_P(Items, ImportPreviewDelimiterLine,
                         ::testing::Values(DelimiterLineCase{"Space", " "}, DelimiterLineCase{"Tab", "\t"},
                                           DelimiterLineCase{",", ","}, DelimiterLineCase{";", ";"}));

// A line that goes on after the last allele column: the preview as it
// always was, then how many columns are not read.
TEST(ImportPreview, OneColumnAfterTheAllelesIsNotRead) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(6, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + "type txtLociNumImport \"2\"\ntype txtFirstAllele \"2\"\nclick \"Proceed\"\n" +
                         previewLine(loci(2, 2) +
                                     "\rMISSING DATA SYMBOL IS NOT ACTIVATED\rDELIMITING CHARACTER = Tab\r\rThe first "
                                     "individual's line has 1 column after the last allele column (column 5) that is "
                                     "not read. Please verify your 'Number of Loci' input specification, or use the # "
                                     "Columns After Allelic Data option."));
}

class ImportPreviewLoci : public ::testing::TestWithParam<int> {};

TEST_P(ImportPreviewLoci, ShowsAtMostTwentyFiveLoci) {
    const int n = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(2 * n, 1));
    EXPECT_SCRIPT(r,
                  openOn("d.txt") + "type txtLociNumImport \"" + std::to_string(n) +
                      "\"\ntype txtFirstAllele \"1\"\nclick \"Proceed\"\n" +
                      previewLine(loci(1, n) + "\rMISSING DATA SYMBOL IS NOT ACTIVATED\rDELIMITING CHARACTER = Tab"));
}

INSTANTIATE_TEST_SUITE_P(Counts, ImportPreviewLoci, ::testing::Values(25, 26, 30));

// ---------------------------------------------------------------- answers

TEST(ImportAnswers, NoReturnsToTheFormAndProceedReadsTheSourceAnew) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 1));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
click "Proceed"
msgbox "Data Preview" -> No
expect form Form6 visible
expect cmdImport focus
cell 2 13 "2013"
file "$TMP/data/d.txt" "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\tq\tr\ts\tt\tu\tv\tw\tx\ty\tz\t27\t28\t29\t30\t31\t32\t33\t34\t35\t36\nrow2\n"
tick chkOpt(14)
choose cmbMissingData "Empty"
click "Proceed"
msgbox "Data Preview" -> No
table 2 36
cell 1 13 "m"
cell 2 1 "row2"
cell 2 13 ""
)S");
}

TEST(ImportAnswers, YesRecordsTheFolderAndLeavesTheForm) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 3));
    EXPECT_SCRIPT(r, openOn("d.txt") + R"S(
click "Proceed"
msgbox "Data Preview" -> Yes
expect form Form6 hidden
expect form Form10 visible
table 4 36
contains "$CONFIG/path.txt" exactly "/\r\n$TMP/data\r\n"
)S");
}

// ---------------------------------------------------------------- kinds read through the form

struct KindCase {
    const char* name;
    const char* type;
    const char* delimiterItem;  // "" keeps what the type gives
    const char* otherAnswer;
    const char* file;
    const char* bytes;
};

class ImportKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ImportKinds, ReadTheSameTable) {
    const KindCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / c.file, c.bytes);
    std::string script =
        std::string("click \"Create From Raw Data\"\nfolder Dir1 \"$TMP/data\"\nchoose cmbFileType \"") + c.type +
        "\"\nselect File1 \"" + c.file + "\"\n";
    if (*c.delimiterItem) script += std::string("choose cmbDelimit \"") + c.delimiterItem + "\"\n";
    if (*c.otherAnswer) script += std::string("input \"Other Delimeter\" -> \"") + c.otherAnswer + "\"\n";
    // The short line's missing allele cell is empty.
    script += R"S(type txtLociNumImport "1"
type txtFirstAllele "3"
tick chkOpt(14)
choose cmbMissingData "Empty"
click "Proceed"
msgbox "Data Preview" -> No
table 3 4
cell 1 1 "Pop"
cell 1 4 "B"
cell 2 1 "North, 1"
cell 2 2 "N 1"
cell 2 3 "120"
cell 2 4 ""
cell 3 1 "South"
cell 3 2 "S1"
cell 3 3 "12.5"
cell 3 4 "124"
)S";
    EXPECT_SCRIPT(r, script);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImportKinds,
    ::testing::Values(KindCase{"TabCrLf", "Text Files (*.txt, *.dat)", "", "", "d.txt",
                               "Pop\tInd\tA\tB\r\nNorth, 1\tN 1\t120\r\nSouth\tS1\t12.5\t124\textra\r\n"},
                      KindCase{"SemicolonLf", "Text Files (*.txt, *.dat)", ";", "", "d.dat",
                               "Pop;Ind;A;B\nNorth, 1;N 1;120;\nSouth;S1;12.5;124\n"},
                      KindCase{"OtherCr", "Text Files (*.txt, *.dat)", "Other", "|", "d.txt",
                               "Pop|Ind|A|B\rNorth, 1|N 1|120\rSouth|S1|12.5|124\r"},
                      KindCase{"SpaceQuoted", "Text Files (*.txt, *.dat)", "Space", "", "d.txt",
                               "Pop Ind A B\r\n\"North, 1\" \"N 1\" 120\r\nSouth S1 12.5 124\r\n"},
                      KindCase{"Csv", "CSV Files (*.csv)", "", "", "d.csv",
                               "Pop,Ind,A,B\r\n\"North, 1\",N 1,120\r\nSouth,S1,\"12.5\",124,extra\r\n"},
                      KindCase{"CommaListOnText", "Text Files (*.txt, *.dat)", ",", "", "d.txt",
                               "Pop,Ind,A,B\n\"North, 1\",N 1,120\nSouth,S1,\"12.5\",124\n"},
                      KindCase{"Prn", "PRN Files (*.prn)", "", "", "d.prn",
                               "Pop Ind A B\n\"North, 1\" \"N 1\" 120\nSouth S1 12.5 124\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImportKinds, FixtureReadInPlaceLeavesItsFolderUntouched) {
    SessionRunner r;
    const fs::path folder = fs::path(MOLTRA_TEST_DATA) / "import";
    std::vector<std::string> before;
    for (auto& e : fs::directory_iterator(folder)) before.push_back(e.path().filename().string());
    r.vars()["IMPORT"] = folder.string();
    EXPECT_SCRIPT(r, R"S(
click "Create From Raw Data"
folder Dir1 "$IMPORT"
choose cmbFileType "CSV Files (*.csv)"
select File1 "genotypes_crlf.csv"
type txtLociNumImport "2"
type txtFirstAllele "3"
click "Proceed"
msgbox "Data Preview" -> Yes
table 4 6
cell 1 4 ""
cell 4 1 "South, upper"
cell 4 6 "92"
contains "$CONFIG/path.txt" exactly "/\r\n$IMPORT\r\n"
)S");
    std::vector<std::string> after;
    for (auto& e : fs::directory_iterator(folder)) after.push_back(e.path().filename().string());
    EXPECT_EQ(before, after);
}

TEST(ImportKinds, UsersTempOutputFileSurvivesACommaImport) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.csv", tableText(36, 2, ","));
    writeFile(r.tmp() / "data" / "TempOutput.txt", "the user's own notes\r\n");
    EXPECT_SCRIPT(r, R"S(
click "Create From Raw Data"
folder Dir1 "$TMP/data"
choose cmbFileType "CSV Files (*.csv)"
select File1 "d.csv"
click "Proceed"
msgbox "Data Preview" -> No
contains "$TMP/data/TempOutput.txt" exactly "the user's own notes\r\n"
choose cmbFileType "Text Files (*.txt, *.dat)"
select File1 "TempOutput.txt"
choose cmbDelimit ","
click "Proceed"
msgbox "Data Error" -> OK
exists "$TMP/data/TempOutput.txt"
)S");
}

// ---------------------------------------------------------------- failures no check covers

struct ImportFailureCase {
    const char* name;
    const char* steps;
    const char* reason;  // the text after the common first sentence; "" matches any
};

class ImportFailures : public ::testing::TestWithParam<ImportFailureCase> {};

TEST_P(ImportFailures, EndTheImportWithAMessageAndLeaveTheFormOpen) {
    const ImportFailureCase& c = GetParam();
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 2));
    ASSERT_SCRIPT(r, openOn("d.txt"));
    SpecForm& f = r.session().form<SpecForm>();
    std::string steps = c.steps;
    // Boxes set from code: typing would be refused when the box is left.
    if (steps == "letters-in-column") {
        f.chkOpt[kPopCol].setValue(1);
        f.txtPopID.setText("abc");
        steps = "";
    } else if (steps == "one-line-file") {
        writeFile(r.tmp() / "data" / "d.txt", tableText(36, 0));
        steps = "";
    } else if (steps == "blank-data-rows") {
        writeFile(r.tmp() / "data" / "d.txt", tableText(36, 0) + "\r\n\t\t\r\n");
        steps = "";
    } else if (steps == "letters-in-added-columns") {
        f.chkOpt[kPopCol].setValue(1);
        f.chkOpt[kAddCols].setValue(1);
        f.txtAddCol.setText("x");
        steps = "";
    }
    std::string box = *c.reason ? std::string("msgbox \"Import Failed\" \"The raw data could not be imported.\\r\\r") +
                                      c.reason + "\" critical OK -> OK\n"
                                : "msgbox \"Import Failed\" -> OK\n";
    EXPECT_SCRIPT(r, steps + "click \"Proceed\"\n" + box + "expect form Form6 visible\n");
    // The form is still usable once the cause is put right.
    f.txtPopID.setText("1");
    f.txtAddCol.setText("0");
    f.chkOpt[kAddCols].setValue(0);
    f.chkOpt[kSampleCol].setValue(0);
    f.txtLineStart.setText("2");
    writeFile(r.tmp() / "data" / "d.txt", tableText(36, 2));
    fs::permissions(r.tmp() / "data" / "d.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_SCRIPT(r, "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFailures,
    ::testing::Values(
        ImportFailureCase{"LettersInAColumnBox", "letters-in-column",
                    "Type mismatch: 'abc' is not a number (Population Identifier Column)."},
        ImportFailureCase{"LettersInAddedColumnsWithAColumnOption", "letters-in-added-columns",
                    "Type mismatch: 'x' is not a number (# Columns After Allelic Data)."},
        ImportFailureCase{"FirstDataRowBeyondTheTable", "type txtLineStart \"9\"\n",
                    "The data begin on row 9, but the source has 3 rows: it holds no individual. Please verify "
                    "your 'Row Data Begins On' input specification."},
        ImportFailureCase{"OneLineFile", "one-line-file",
                    "The data begin on row 2, but the source has 1 row: it holds no individual. Please verify "
                    "your 'Row Data Begins On' input specification."},
        ImportFailureCase{"DataRowsAllBlank", "blank-data-rows",
                    "The data begin on row 2, but the source has 3 rows and none of them from row 2 on holds data: "
                    "it holds no individual. Please verify your 'Row Data Begins On' input specification."},
        ImportFailureCase{"PreviewColumnBeyondTheTable", "tick chkOpt(15)\ntype txtSampleCol \"40\"\n",
                    "Cell (2, 40) lies outside the table of 3 rows and 36 columns."}),
    [](const auto& p) { return std::string(p.param.name); });

// A source the file list offers that cannot be read. Permissions do not stop
// the superuser, so the read failure comes from a file whose every read
// fails at once: the process's own memory file, whose first page is never
// mapped.
struct UnreadableCase {
    const char* name;
    const char* reason;
};

class ImportFailuresFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(ImportFailuresFile, UnreadableSourceEndsTheImportWithAMessage) {
    const std::string name = GetParam().name;
    const fs::path source = fs::path("/proc/self/mem");
    if (name == "NoPermission" && geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    if (name == "ReadFails" && !fs::is_regular_file(source)) GTEST_SKIP() << "no memory file in /proc here";
    SessionRunner r;
    const fs::path file = r.tmp() / "data" / "d.txt";
    if (name == "NoPermission") {
        writeFile(file, tableText(36, 1));
        fs::permissions(file, fs::perms::none);
    } else {
        fs::create_directories(file.parent_path());
        fs::create_symlink(source, file);
    }
    EXPECT_SCRIPT(r, openOn("d.txt") + "click \"Proceed\"\n" +
                         "msgbox \"Import Failed\" \"The raw data could not be imported.\\r\\r" + GetParam().reason +
                         "\" critical OK -> OK\nexpect form Form6 visible\nabsent \"$CONFIG/path.txt\"\n");
    EXPECT_EQ(r.session().table.lastRow(), 0);
    // Once the file can be read the same press goes through.
    fs::remove(file);
    writeFile(file, tableText(36, 1));
    EXPECT_SCRIPT(r, "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\ntable 2 36\n");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ImportFailuresFile,
    ::testing::Values(UnreadableCase{"NoPermission", "Cannot open '$TMP/data/d.txt': Permission denied."},
                      UnreadableCase{"ReadFails", "Cannot read '$TMP/data/d.txt': Input/output error."}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moltra::test

namespace moltra::test {
namespace {

constexpr const char* kManyLociNotice =
    "Because you have greater than 96 loci the repeat motif for each locus will not be able to be individually "
    "assigned using a windows interface. The software will automatically assign a repeat unit for each loci "
    "based on the minimum distance between alleles.";

// An absurd number of loci beside a ticked option: the overlap check must
// not overflow before the column count names the box.
TEST(ImportChecks, AbsurdLociBesideAnOptionNameTheirBox) {
    SessionRunner r;
    writeFile(r.tmp() / "data" / "d.txt", tableText(40, 1));
    EXPECT_SCRIPT(r,
                  openOn("d.txt") +
                      "tick chkOpt(3)\ntype txtPopID \"1\"\ntype txtLociNumImport \"2000000000\"\n"
                      "click \"Proceed\"\n"
                      "msgbox \"Loci Repeat Motif\" \"" +
                      std::string(kManyLociNotice) +
                      "\" information OK -> OK\n"
                      "msgbox \"Import Failed\" \"The raw data could not be imported.\\r\\rOverflow: 2 x 2000000000 is "
                      "beyond the whole numbers -2147483648 to 2147483647 (Number of Loci).\" critical OK -> OK\n");
    EXPECT_EQ(r.session().table.lastRow(), 0);
}

}  // namespace
}  // namespace moltra::test
