// Worksheets and database tables as raw-data sources: the worksheet and
// table choosers of the raw-data form, and the reading of the chosen
// source into the raw table, on real workbooks and databases.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/import_sources.h"
#include "app/import_text.h"
#include "app/spec_form.h"
#include "core/run_failure.h"
#include "platform/automation_error.h"
#include "platform/isolation.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

fs::path excel(const std::string& name) { return fs::path(MOLTRA_TEST_DATA) / "excel" / name; }
fs::path access(const std::string& name) { return fs::path(MOLTRA_TEST_DATA) / "access" / name; }

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Copies fixtures into the session's folder $TMP/data, where the user keeps them.
void copyInto(SessionRunner& r, std::initializer_list<fs::path> files) {
    fs::create_directories(r.tmp() / "data");
    for (const fs::path& f : files) fs::copy_file(f, r.tmp() / "data" / f.filename(), fs::copy_options::overwrite_existing);
}

std::set<std::string> folderListing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

SpecForm& specForm(SessionRunner& r) { return r.session().form<SpecForm>(); }

std::string cellText(const RawTable& t, std::int32_t r, std::int32_t c) { return std::string(t.text(r, c)); }

void expectRows(const RawTable& table, const Rows& rows) {
    ASSERT_EQ(table.lastRow(), static_cast<std::int32_t>(rows.size()));
    for (std::int32_t r = 1; r <= table.lastRow(); ++r)
        for (std::int32_t c = 1; c <= table.colCount(); ++c)
            EXPECT_EQ(cellText(table, r, c), rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)])
                << "cell (" << r << ", " << c << ")";
}

const char* const kExcelFailed =
    "msgbox \"Cannot Automate Excel\" \"MOLTRA is unable to open the Microsoft Excel workbook.\\r\\rThe most "
    "probable reasons are either Excel is not installed on this computer, or the link in the registry key allowing "
    "for automation is wrong.\\r\\rExport your data to a text file and import it that route instead.\" information "
    "OK -> OK\n";
const char* const kAccessFailed =
    "msgbox \"Cannot Automate Access\" \"MOLTRA is unable to open the Microsoft Access database.\\r\\rThe most "
    "probable reasons are either Access is not installed on this computer, or the link in the registry key allowing "
    "for automation is wrong.\\r\\rExport your data to a text file and import it that route instead.\" information "
    "OK -> OK\n";

const char* const kOpenExcel = R"S(
click "Create From Raw Data"
choose cmbFileType "Excel Files (*.xls, *.xlsx)"
folder Dir1 "$TMP/data"
)S";
const char* const kOpenAccess = R"S(
click "Create From Raw Data"
choose cmbFileType "Access Files (*.mdb, *.accdb)"
folder Dir1 "$DATA/access"
)S";

const char* const kPreviewIntro =
    "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to make "
    "changes.\\r\\r";

// ================================================================ reading worksheets

class ImportWorkbookGenotypes : public ::testing::TestWithParam<const char*> {};

// The same sheet saved by the user as tab-delimited text gives the same table.
TEST_P(ImportWorkbookGenotypes, SheetFillsTheTableAsItsTextExportDoes) {
    RawTable fromText;
    ASSERT_EQ(importDelimitedText(TextSource{excel("genotype.txt"), FieldFormat{"\t"}, false}, 6, fromText),
              TextImportResult::Read);
    RawTable fromSheet;
    ASSERT_EQ(readWorksheetSource(excel(GetParam()), "Genotypes", 6, fromSheet), SourceReadResult::Read);
    ASSERT_EQ(fromSheet.lastRow(), fromText.lastRow());
    ASSERT_EQ(fromSheet.colCount(), 6);
    for (std::int32_t r = 1; r <= fromText.lastRow(); ++r)
        for (std::int32_t c = 1; c <= 6; ++c)
            EXPECT_EQ(fromSheet.text(r, c), fromText.text(r, c)) << "cell (" << r << ", " << c << ")";
    // A comma inside a cell is part of it, and an empty sheet row stays a row.
    EXPECT_EQ(fromSheet.text(4, 2), "Smith, J");
    EXPECT_TRUE(fromSheet.isBlank(5, 1));
    EXPECT_EQ(fromSheet.lastRow(), 7);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportWorkbookGenotypes, ::testing::Values("genotype.xlsx", "genotype.xls"),
                         [](const auto& p) { return std::string(p.param).ends_with("xlsx") ? "Xlsx" : "Xls"; });

TEST(ImportWorkbook, EveryCellArrivesWholeAndTheTopLeftCellKeeps1000Characters) {
    RawTable t;
    ASSERT_EQ(readWorksheetSource(excel("edge-cells.xlsx"), "Data", 6, t), SourceReadResult::Read);
    const std::string a1 = std::string(998, 'x') + "\xC3\xA9\xC3\xA9";  // the cut falls after the second é
    expectRows(t, {
                      {a1, "ID", "L1a", "L1b", "L2a", "L2b"},
                      {"  North", "Smith, J", "152", "15\t4", "say \"hi\"", "line 1\nline 2"},
                      {"South", "S1", "", "1.5", "?", ""},
                  });
    // Worksheet cells are text, whatever they show.
    EXPECT_EQ(t.kind(2, 3), CellKind::Text);
}

TEST(ImportWorkbook, ColumnsBeyondTheTableAreLeftAndNarrowSheetsRefused) {
    RawTable t;
    ASSERT_EQ(readWorksheetSource(excel("genotype.xlsx"), "Genotypes", 4, t), SourceReadResult::Read);
    EXPECT_EQ(t.colCount(), 4);
    EXPECT_EQ(t.text(2, 4), "154");

    // One column more than the sheet has: refused, the earlier table kept.
    EXPECT_EQ(readWorksheetSource(excel("genotype.xlsx"), "Genotypes", 7, t), SourceReadResult::TooFewColumns);
    EXPECT_EQ(t.colCount(), 4);
    EXPECT_EQ(t.lastRow(), 7);
}

struct SheetCase {
    const char* name;
    platform::Sheet sheet;
    std::int32_t colCount;
    SourceReadResult result;
    Rows rows;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class ImportWorkbookSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ImportWorkbookSheets, FollowsTheWorksheetRules) {
    RawTable t;
    ASSERT_EQ(tableFromSheet(GetParam().sheet, GetParam().colCount, t), GetParam().result);
    if (GetParam().result == SourceReadResult::Read) expectRows(t, GetParam().rows);
    else EXPECT_EQ(t.lastRow(), 0);
}

const std::string k1000 = std::string(999, 'a') + "\xE2\x82\xAC";  // 1000 characters, the last one of three bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWorkbookSheets,
    ::testing::Values(
        SheetCase{"TopLeftOf1000CharactersKept", {{k1000, "b"}}, 2, SourceReadResult::Read, {{k1000, "b"}}},
        SheetCase{"TopLeftOf1001CharactersCut", {{k1000 + "z", "b"}, {k1000 + "z", "c"}}, 2, SourceReadResult::Read,
                  {{k1000, "b"}, {k1000 + "z", "c"}}},
        SheetCase{"OnlyTheTopLeftCellIsCut", {{"a", k1000 + "z"}}, 2, SourceReadResult::Read, {{"a", k1000 + "z"}}},
        SheetCase{"EmptySheetHasNoColumns", {}, 2, SourceReadResult::TooFewColumns, {}},
        SheetCase{"NarrowSheet", {{"a"}, {"b"}}, 2, SourceReadResult::TooFewColumns, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The cells of the first row of data from the first data row on beyond the
// table, up to its last cell that holds data: a sheet is as wide as its
// widest row, so the heading and the blank cells a row ends in do not count.
struct SheetShapeCase {
    const char* name;
    platform::Sheet sheet;
    std::int32_t firstDataRow;
    std::int64_t unread;
};

void PrintTo(const SheetShapeCase& c, std::ostream* os) { *os << c.name; }

class ImportWorkbookShape : public ::testing::TestWithParam<SheetShapeCase> {};

TEST_P(ImportWorkbookShape, CountsTheFirstDataRowsCellsBeyondTheTable) {
    RawTable t;
    SourceShape shape;
    ASSERT_EQ(tableFromSheet(GetParam().sheet, 3, t, GetParam().firstDataRow, &shape), SourceReadResult::Read);
    EXPECT_EQ(shape.unreadColumns, GetParam().unread);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWorkbookShape,
    ::testing::Values(
        SheetShapeCase{"TwoMore", {{"P", "A", "B", "C", "D"}, {"x", "1", "2", "3", "4"}}, 2, 2},
        SheetShapeCase{"WiderHeadingIsNoData", {{"P", "A", "B", "Note"}, {"x", "1", "2", ""}}, 2, 0},
        SheetShapeCase{"BlankCellsAtTheEnd", {{"P", "A", "B", "", ""}, {"x", "1", "2", " ", ""}, {"y", "1", "2", "3", "4"}},
                       2, 0},
        SheetShapeCase{"BlankRowBeforeTheFirstIndividual", {{"P", "A", "B", ""}, {"", "", "", ""}, {"x", "1", "2", "3"}},
                       2, 1},
        SheetShapeCase{"NotAsked", {{"P", "A", "B", "C"}, {"x", "1", "2", "3"}}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImportWorkbook, UnreadableWorkbooksAndMissingSheetsAreAutomationFailures) {
    RawTable t;
    for (const char* f : {"corrupt.xlsx", "corrupt.xls", "not-a-workbook.xlsx", "no-workbook.xlsx", "absent.xlsx",
                          "encrypted.xls", "encrypted.xlsx"})
        EXPECT_THROW(readWorksheetSource(excel(f), "Genotypes", 2, t), platform::AutomationError) << f;
    EXPECT_THROW(readWorksheetSource(excel("genotype.xlsx"), "genotypes", 2, t), platform::AutomationError)
        << "sheet names are exact";
    EXPECT_EQ(t.lastRow(), 0);
}

// ================================================================ reading databases

class ImportDatabaseTyped : public ::testing::TestWithParam<const char*> {};

// Table1: Text(50), Text(100), Byte, Integer, Long, Double, Date/Time,
// Currency, Yes/No; two records.
TEST_P(ImportDatabaseTyped, FieldNamesThenTypedRecords) {
    RawTable t;
    ASSERT_EQ(readDatabaseSource(access(GetParam()), "Table1", false, 9, t), SourceReadResult::Read);
    expectRows(t, {
                      {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
                      {"a", "b", "0", "0", "0", "0", "1981-12-12", "0", "False"},
                      {"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974-09-21", "3.5", "True"},
                  });
    const CellKind kinds[] = {CellKind::Text,   CellKind::Text,   CellKind::Number, CellKind::Number, CellKind::Number,
                              CellKind::Number, CellKind::Text,   CellKind::Number, CellKind::Text};
    for (std::int32_t c = 1; c <= 9; ++c) {
        EXPECT_EQ(t.kind(1, c), CellKind::Text) << "field name " << c;
        EXPECT_EQ(t.kind(3, c), kinds[c - 1]) << "column " << c;
    }
    // A number compares as its decimal text.
    EXPECT_TRUE(t.equals(3, 6, "444.555"));
    EXPECT_TRUE(t.sameCell(2, 3, 2, 8));

    // Fields beyond the table are not taken.
    RawTable narrow;
    ASSERT_EQ(readDatabaseSource(access(GetParam()), "Table1", false, 4, narrow), SourceReadResult::Read);
    expectRows(narrow, {{"A", "B", "C", "D"}, {"a", "b", "0", "0"}, {"abcdefg", "hijklmnop", "2", "222"}});
}

// The fixtures hold no empty field, so a copy has the null flags of Text
// field A and Byte field C of the second record cleared, as Access stores
// fields left empty. Empty when the record is not where it was.
std::string withEmptyFields(const std::string& name) {
    std::string bytes = fileBytes(access(name));
    const std::size_t text = bytes.find(name.ends_with(".mdb") ? "abcdefg" : "\xFF\xFE" "abcdefg");
    if (text == std::string::npos) return {};
    // The record's null mask closes it: fields A to H set, I (Yes) set.
    const std::size_t mask = bytes.find("\xFF\x01", text);
    if (mask == std::string::npos || mask - text >= 64u) return {};
    bytes[mask] = '\xFA';
    return bytes;
}

TEST_P(ImportDatabaseTyped, EmptyFieldsArriveAsNullCells) {
    const std::string name = GetParam();
    const std::string bytes = withEmptyFields(name);
    ASSERT_FALSE(bytes.empty());
    const fs::path dir = fs::temp_directory_path() / ("moltra-null-fields-" + std::to_string(::getpid()));
    writeFile(dir / name, bytes);

    RawTable t;
    ASSERT_EQ(readDatabaseSource(dir / name, "Table1", false, 9, t), SourceReadResult::Read);
    fs::remove_all(dir);
    expectRows(t, {
                      {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
                      {"a", "b", "0", "0", "0", "0", "1981-12-12", "0", "False"},
                      {"", "hijklmnop", "", "222", "333333333", "444.555", "1974-09-21", "3.5", "True"},
                  });
    EXPECT_TRUE(t.isNull(3, 1));
    EXPECT_TRUE(t.isNull(3, 3));
    EXPECT_FALSE(t.isNull(3, 2));
    // A null equals nothing: not the empty text, not another null.
    EXPECT_FALSE(t.equals(3, 1, ""));
    EXPECT_FALSE(t.sameCell(3, 1, 3, 3));
    EXPECT_FALSE(t.sameCell(3, 1, 3, 1));
}

// Writes `bytes` as the database `name` into the session's folder; the
// lines that choose it and its first table on the raw-data form.
std::string chooseDatabaseCopy(SessionRunner& r, const std::string& name, const std::string& bytes) {
    writeFile(r.tmp() / "data" / name, bytes);
    return "click \"Create From Raw Data\"\nchoose cmbFileType \"Access Files (*.mdb, *.accdb)\"\n"
           "folder Dir1 \"$TMP/data\"\nselect File1 \"" + name + "\"\nclick \"Select File\"\n";
}

// An allele field left empty in Access is a null: under "Empty" it is
// missing, as an empty cell of a text or a worksheet is, and the writers set
// it down as missing; under another symbol it is refused, naming the cell.
// The other record's typed 0 puts the locus by rank (0 -> 1, 222 -> 2).
TEST_P(ImportDatabaseTyped, EmptyAlleleFieldIsMissingUnderEmpty) {
    const std::string name = GetParam();
    const std::string bytes = withEmptyFields(name);
    ASSERT_FALSE(bytes.empty());
    SessionRunner r;
    // Field C (empty in the second record) and D are the alleles of one locus.
    EXPECT_SCRIPT(r, chooseDatabaseCopy(r, name, bytes) + R"S(
type txtLociNumImport "1"
type txtFirstAllele "3"
tick chkOpt(3)
type txtPopID "2"
tick chkOpt(14)
click "Proceed"
msgbox "Data Error" "The allele cell in row 3, column 3 holds a null value, which is neither a number nor the missing data symbol. Please verify your 'Column Containing First Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications." information OK -> OK
choose cmbMissingData "Empty"
click "Proceed"
msgbox "Data Preview" "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to make changes.\r\rPOPULATION:\tb\rLocus-1-1:\t0\t\tLocus-1-2:\t0\rMISSING DATA SYMBOL = Empty\r\rThe first individual's line has 5 columns after the last allele column (column 4) that are not read. Please verify your 'Number of Loci' input specification, or use the # Columns After Allelic Data option." question YesNo -> Yes
expect form Form10 visible
tick chkProgram(17)
type txtFolder "$TMP"
click MOLTRA
msgbox "GENEPOP Allele Codes" "At these loci an allele is 0, which GENEPOP reads as a missing allele, so their alleles are written as their rank from the smallest (1, 2, 3 ...):\rC" information OK -> OK
beep
contains "$TMP/Table1-GENEPOP.txt" ",  001001\r\n"
contains "$TMP/Table1-GENEPOP.txt" ",  000002\r\n"
)S");
    const RawTable& t = r.session().table;
    EXPECT_TRUE(t.isMissing(3, 3));
    EXPECT_FALSE(t.isNull(3, 3));
    EXPECT_TRUE(t.isNull(3, 1));  // no allele: left as the database gave it
}

// The bytes of `bytes` with each `from` made `to`, of the same length, each
// the first found after the one before; empty when one is not found.
std::string patched(std::string bytes, const std::vector<std::pair<std::string, std::string>>& edits) {
    std::size_t at = 0;
    for (const auto& [from, to] : edits) {
        at = bytes.find(from, at);
        if (at == std::string::npos || from.size() != to.size()) return {};
        bytes.replace(at, from.size(), to);
        at += to.size();
    }
    return bytes;
}

// The fixtures' Text fields hold letters, so a copy has Table1's Text
// fields A and B rewritten in place: "1" and "2" in the first record,
// "000" and "000" in the second. A record keeps its variable fields back
// to back and ends with their offsets, the end of the last one first, then
// their count and the null mask (an offset is one byte in JET3, two in
// ACE, whose text is compressed after FF FE); the second record's fields
// shrink from 7 and 9 characters to 3 by moving B's start and the end, the
// bytes after them left unused.
std::string withPaddedZeroFields(const std::string& name) {
    using namespace std::string_literals;
    const bool jet3 = name.ends_with(".mdb");
    // The first record: "a" and "b", then its offsets, count and null mask.
    const std::string first = jet3 ? "ab\x22\x21\x20\x02\xff\x00"s : "a\0b\0\x25\0\x23\0\x21\0\x02\0\xff\x00"s;
    // The second: "abcdefg" and "hijklmnop" (in ACE B is not compressed).
    const std::string second = jet3 ? "abcdefghijklmnop\x30\x27\x20\x02\xff\x01"s
                                    : "\xff\xfe" "abcdefgh\0i\0j\0k\0l\0m\0n\0o\0p\0\x3c\0\x2a\0\x21\0\x02\0\xff\x01"s;
    const std::string zeros = jet3 ? "000000"s : "\xff\xfe" "000\xff\xfe" "000"s;
    const std::string ends = jet3 ? "\x26\x23\x20\x02\xff\x01"s : "\x2b\0\x26\0\x21\0\x02\0\xff\x01"s;
    std::string one = first;
    one[0] = '1';
    one[jet3 ? 1 : 2] = '2';
    std::string two = second;
    two.replace(0, zeros.size(), zeros);
    two.replace(two.size() - ends.size(), ends.size(), ends);
    // A page holds its records from its end backwards: the second record
    // comes first. (The .mdb holds a stale copy of the first on a page the
    // table no longer uses, further on.)
    return patched(fileBytes(access(name)), {{second, two}, {first, one}});
}

// A text field of the missing symbol padded with zeros ("000" under "0") is
// missing as the cell of a text table is: no allele 0 at the locus, so
// nothing ranked and no notice; the typed 0s of C and D are missing too.
TEST_P(ImportDatabaseTyped, PaddedZerosInATextFieldAreMissing) {
    const std::string name = GetParam();
    const std::string bytes = withPaddedZeroFields(name);
    ASSERT_FALSE(bytes.empty());
    SessionRunner r;
    EXPECT_SCRIPT(r, chooseDatabaseCopy(r, name, bytes) + R"S(
type txtLociNumImport "2"
type txtFirstAllele "1"
tick chkOpt(13)
type txtAddCol "5"
tick chkOpt(3)
type txtPopID "7"
tick chkOpt(14)
click "Proceed"
msgbox "Data Preview" "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to make changes.\r\rPOPULATION:\t1981-12-12\rLocus-1-1:\t1\t\tLocus-1-2:\t2\rLocus-2-1:\t0\t\tLocus-2-2:\t0\rMISSING DATA SYMBOL = 0" question YesNo -> Yes
tick chkProgram(17)
type txtFolder "$TMP"
click MOLTRA
beep
contains "$TMP/Table1-GENEPOP.txt" exactly "Table1\r\nA, C\r\nPop\r\nInd-1 ,  001002 000000\r\nPop\r\nInd-2 ,  000000 002222\r\n"
)S");
    const RawTable& t = r.session().table;
    for (std::int32_t c : {1, 2}) {
        EXPECT_EQ(t.kind(3, c), CellKind::Text) << "column " << c;
        EXPECT_EQ(cellText(t, 3, c), "000") << "column " << c;
        EXPECT_TRUE(t.isMissing(3, c)) << "column " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ImportDatabaseTyped, ::testing::Values("v1997-typed.mdb", "v2010-typed.accdb"),
                         [](const auto& p) { return std::string(p.param).ends_with(".mdb") ? "Mdb" : "Accdb"; });

TEST(ImportDatabase, NullFieldsBecomeNullCells) {
    using platform::DbValue;
    platform::Source source{{"Pop", "Ind", "L1a", "L1b"},
                            {{DbValue::textValue("North"), DbValue::null(), DbValue::number("152"), DbValue::null()},
                             {DbValue::textValue(""), DbValue::textValue("N2"), DbValue::null(), DbValue::number("-7")}}};
    RawTable t;
    ASSERT_EQ(tableFromSource(source, "Birds", false, 4, t), SourceReadResult::Read);
    EXPECT_EQ(t.lastRow(), 3);
    EXPECT_TRUE(t.isNull(2, 2));
    EXPECT_TRUE(t.isNull(3, 3));
    EXPECT_EQ(t.text(2, 2), "");
    // A null equals nothing, not even another null; empty text is not null.
    EXPECT_FALSE(t.sameCell(2, 2, 2, 4));
    EXPECT_FALSE(t.equals(2, 2, ""));
    EXPECT_FALSE(t.isNull(3, 1));
    EXPECT_TRUE(t.equals(3, 1, ""));
    EXPECT_EQ(t.kind(3, 4), CellKind::Number);
}

// A record's fields beyond the table, up to its last one that holds data
// (a null holds none); the field names are row 1.
TEST(ImportDatabase, FieldsOfTheFirstRecordBeyondTheTableAreCounted) {
    using platform::DbValue;
    platform::Source source{{"Pop", "L1a", "L1b", "L2a", "L2b", "Note"},
                            {{DbValue::textValue("North"), DbValue::number("150"), DbValue::number("152"),
                              DbValue::number("201"), DbValue::null(), DbValue::null()},
                             {DbValue::textValue("South"), DbValue::number("150"), DbValue::number("152"),
                              DbValue::number("201"), DbValue::number("203"), DbValue::textValue("x")}}};
    for (auto [firstDataRow, unread] : {std::pair{2, 1}, std::pair{3, 3}, std::pair{0, 0}}) {
        SCOPED_TRACE(firstDataRow);
        RawTable t;
        SourceShape shape;
        ASSERT_EQ(tableFromSource(source, "Birds", false, 3, t, firstDataRow, &shape), SourceReadResult::Read);
        EXPECT_EQ(shape.unreadColumns, unread);
    }
}

TEST(ImportDatabase, NarrowOrEmptySourcesLeaveTheTable) {
    using platform::DbValue;
    RawTable t;
    ASSERT_EQ(readDatabaseSource(access("v2003-numeric.mdb"), "test", false, 7, t), SourceReadResult::Read);

    EXPECT_EQ(readDatabaseSource(access("v2003-numeric.mdb"), "test", false, 8, t), SourceReadResult::TooFewColumns);
    try {
        readDatabaseSource(access("v1997-typed.mdb"), "Table3", false, 2, t);
        FAIL() << "an empty table was read";
    } catch (const RunFailure& e) {
        EXPECT_STREQ(e.what(), "The table 'Table3' holds no records.");
    }
    platform::Source noRecords{{"a", "b"}, {}};
    EXPECT_THROW(tableFromSource(noRecords, "Q1", true, 2, t), RunFailure);
    expectRows(t, {{"col1", "col2", "col3", "col4", "col5", "col6", "col7"},
                   {"some data", "1", "0", "0", "4", "-1", "1"}});
}

TEST(ImportDatabase, UnreadableDatabasesAndMissingSourcesAreAutomationFailures) {
    RawTable t;
    EXPECT_THROW(readDatabaseSource(access("encrypted.accdb"), "Table1", false, 2, t), platform::AutomationError);
    EXPECT_THROW(readDatabaseSource(access("v1997-typed.mdb"), "Table9", false, 2, t), platform::AutomationError);
    EXPECT_THROW(readDatabaseSource(access("v1997-typed.mdb"), "Table1", true, 2, t), platform::AutomationError)
        << "a table is not a query";
    EXPECT_EQ(t.lastRow(), 0);
}

TEST(ImportDatabase, ChoosersHideSystemTablesAndHiddenQueries) {
    struct Case {
        std::vector<std::string> names;
        bool queries;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {{"MSysObjects", "Birds", "msyData", "MSy", "MSYS", "~TMPCLP1"}, false, {"Birds", "msyData", "MSYS", "~TMPCLP1"}},
        {{"~sq_f1", "Q1", "q~", "MSysQ", ""}, true, {"Q1", "q~", "MSysQ", ""}},
        {{}, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(chooserEntries(c.names, c.queries), c.entries);
}

// ================================================================ the worksheet chooser

class WorkbookChooserSheets : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkbookChooserSheets, ClickingAWorkbookListsItsWorksheetsInOrder) {
    SessionRunner r;
    copyInto(r, {excel(GetParam())});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"" + GetParam() + "\"\n" + R"S(
expect frmExcel visible
expect lstExcelSheets items "Data|Second Sheet|3|Donn\xC3\xA9es"
expect lstExcelSheets highlighted "Data"
expect File1 tooltip ")S" + GetParam() + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(Files, WorkbookChooserSheets, ::testing::Values("multi-sheet.xlsx", "multi-sheet.xls"),
                         [](const auto& p) { return std::string(p.param).ends_with("xlsx") ? "Xlsx" : "Xls"; });

TEST(WorkbookChooser, TakingRemembersTheSheetAndXLeavesItUnchosen) {
    SessionRunner r;
    copyInto(r, {excel("multi-sheet.xlsx"), excel("genotype.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "multi-sheet.xlsx"
select lstExcelSheets "3"
click "Select Worksheet"
expect frmExcel hidden
expect lstExcelSheets highlighted "3"
# another workbook: its first sheet is highlighted, the remembered one being absent
select File1 "genotype.xlsx"
expect lstExcelSheets items "Genotypes|Notes"
expect lstExcelSheets highlighted "Genotypes"
click Command1
expect frmExcel hidden
expect lstExcelSheets listindex -1
click "Proceed"
msgbox "No Spreadsheet Selected" "Please select an Excel spreadsheet to import." critical OK -> OK
expect File1 focus
# back to the first workbook: the remembered sheet is highlighted again
select File1 "multi-sheet.xlsx"
expect lstExcelSheets highlighted "3"
dblclick lstExcelSheets "Second Sheet"
expect frmExcel hidden
)S");
    EXPECT_EQ(specForm(r).excelSheet, "Second Sheet");
}

TEST(WorkbookChooser, ClickingTheChosenWorkbookAgainListsAgain) {
    SessionRunner r;
    copyInto(r, {excel("multi-sheet.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "multi-sheet.xlsx"
click Command1
expect frmExcel hidden
select File1 "multi-sheet.xlsx"
expect frmExcel visible
expect lstExcelSheets highlighted "Data"
)S");
}

TEST(WorkbookChooser, XKeepsTheRememberedSheet) {
    SessionRunner r;
    copyInto(r, {excel("multi-sheet.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "multi-sheet.xlsx"
select lstExcelSheets "3"
click "Select Worksheet"
)S");
    SpecForm& f = specForm(r);
    // Clicking the same file again (the list keeps its choice in the script).
    f.File1.onClick();
    EXPECT_SCRIPT(r, R"S(
expect frmExcel visible
expect lstExcelSheets highlighted "3"
select lstExcelSheets "Data"
click Command1
)S");
    EXPECT_EQ(f.excelSheet, "3");
}

TEST(WorkbookChooser, UnreadableWorkbookGivesTheAutomationMessageAndChangesNothing) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx"), excel("corrupt.xlsx"), excel("not-a-workbook.xlsx"), excel("damaged.xls"),
                 excel("encrypted.xlsx"), excel("encrypted.xls")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "genotype.xlsx"
click "Select Worksheet"
select File1 "corrupt.xlsx"
)S" + kExcelFailed + R"S(
expect frmExcel hidden
expect File1 tooltip "genotype.xlsx"
expect lstExcelSheets items "Genotypes|Notes"
select File1 "not-a-workbook.xlsx"
)S" + kExcelFailed + R"S(
select File1 "damaged.xls"
)S" + kExcelFailed + R"S(
select File1 "encrypted.xlsx"
)S" + kExcelFailed + R"S(
select File1 "encrypted.xls"
)S" + kExcelFailed + R"S(
expect frmExcel hidden
select File1 "genotype.xlsx"
expect frmExcel visible
expect lstExcelSheets highlighted "Genotypes"
)S");
}

TEST(WorkbookChooser, ProceedWhileAChooserIsOpenDoesNothing) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx")});
    // Any box the program showed would fail the script.
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "genotype.xlsx"
click "Proceed"
expect frmExcel visible
expect form Form6 visible
table 0 0
)S");
    // The same with the table chooser open on a database it lists.
    EXPECT_SCRIPT(r, R"S(
choose cmbFileType "Access Files (*.mdb, *.accdb)"
folder Dir1 "$DATA/access"
select File1 "v2003-numeric.mdb"
expect lstAccessFile highlighted "test"
click "Proceed"
expect frmAccess visible
expect form Form6 visible
table 0 0
)S");
}

TEST(WorkbookChooser, CancelClosesTheChooserWithoutTakingAnything) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "genotype.xlsx"
click "Cancel"
expect form Form9 visible
click "Create From Raw Data"
expect frmExcel hidden
expect lstExcelSheets listindex -1
)S");
    EXPECT_EQ(specForm(r).excelSheet, "");
}

// ================================================================ worksheet import sessions

// The settings of the genotype sheet: population and individual columns,
// one locus from column 3 whose missing allele is left empty, and the two
// columns after it (the second locus holds a stray "?").
const char* const kGenotypeSpec = R"S(
type txtLociNumImport "1"
type txtFirstAllele "3"
tick chkOpt(3)
type txtPopID "1"
tick chkOpt(4)
type txtIndIDCol "2"
tick chkOpt(13)
type txtAddCol "2"
tick chkOpt(14)
choose cmbMissingData "Empty"
)S";

TEST(WorksheetImport, WholeImportThroughTheDataPreview) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx")});
    // The user's own text file named after the sheet.
    writeFile(r.tmp() / "data" / "Genotypes.txt", "my own notes\r\n");
    const auto before = folderListing(r.tmp() / "data");
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"genotype.xlsx\"\nclick \"Select Worksheet\"\n" +
                         kGenotypeSpec + "click \"Proceed\"\nmsgbox \"Data Preview\" \"" + kPreviewIntro +
                         "POPULATION:\\tNorth\\rINDIVIDUAL:\\tN1\\rLocus-1-1:\\t152\\t\\tLocus-1-2:\\t154"
                         "\\rMISSING DATA SYMBOL = Empty\" "
                         "question YesNo -> Yes\n" + R"S(
expect form Form6 hidden
expect form Form10 visible
expect Form10.txtFilename text "Genotypes"
expect Form10.txtFolder text "$TMP/data"
table 6 6
cell 1 1 "Pop"
cell 4 2 "Smith, J"
cell 5 2 "S1"
cell 6 3 "156"
cell 6 4 ""
contains "$CONFIG/path.txt" "$TMP/data\r\n"
)S");
    EXPECT_EQ(folderListing(r.tmp() / "data"), before) << "no file is made in or removed from the user's folder";
    EXPECT_EQ(fileBytes(r.tmp() / "data" / "Genotypes.txt"), "my own notes\r\n");
}

TEST(WorksheetImport, SheetCalledDataBesideTheUsersDataTxt) {
    SessionRunner r;
    copyInto(r, {excel("edge-cells.xlsx")});
    writeFile(r.tmp() / "data" / "Data.txt", "Pop\tID\r\nmine\t1\r\n");
    const auto before = folderListing(r.tmp() / "data");
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(
select File1 "edge-cells.xlsx"
expect lstExcelSheets items "Notes|Data"
dblclick lstExcelSheets "Data"
type txtLociNumImport "2"
type txtFirstAllele "3"
tick chkOpt(4)
type txtIndIDCol "2"
click "Proceed"
msgbox "Data Error" "The allele cell in row 2, column 4 holds \"15<tab>4\", which is neither a number nor the missing data symbol. Please verify your 'Column Containing First Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications." information OK -> OK
table 3 6
cell 2 1 "  North"
# too many loci for the sheet's six columns
type txtLociNumImport "3"
click "Proceed"
msgbox "Data Error" "The data specifications indicate more columns than exist in the Excel file. Please verify your 'Number of Loci' and 'Column Containing First Allele' input specifications." information OK -> OK
expect form Form6 visible
table 3 6
)S");
    EXPECT_EQ(folderListing(r.tmp() / "data"), before);
    EXPECT_EQ(fileBytes(r.tmp() / "data" / "Data.txt"), "Pop\tID\r\nmine\t1\r\n");
}

TEST(WorksheetImport, WorkbookSpoiltAfterTheChoiceGivesTheAutomationMessage) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx")});
    ASSERT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"genotype.xlsx\"\nclick \"Select Worksheet\"\n" +
                         kGenotypeSpec);
    const std::string good = fileBytes(r.tmp() / "data" / "genotype.xlsx");
    writeFile(r.tmp() / "data" / "genotype.xlsx", fileBytes(excel("corrupt.xlsx")));
    EXPECT_SCRIPT(r, std::string("click \"Proceed\"\n") + kExcelFailed + "expect form Form6 visible\ntable 0 0\n");
    // The form is still usable: mended, the same press imports.
    writeFile(r.tmp() / "data" / "genotype.xlsx", good);
    EXPECT_SCRIPT(r, "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\ntable 6 6\n");
}

// ================================================================ the table chooser

TEST(TableChooser, ClickingADatabaseListsItsTablesWithoutSystemTables) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + R"S(
select File1 "v1997-typed.mdb"
expect frmAccess visible
expect optAccess(0) checked
expect lstAccessFile items "Table1|Table2|Table3|Table4"
expect lstAccessFile highlighted "Table1"
expect File1 tooltip "v1997-typed.mdb"
click optAccess(1)
expect lstAccessFile items ""
expect lstAccessFile listindex -1
# nothing to take: the chooser stays
click "Select File"
expect frmAccess visible
click optAccess(0)
select lstAccessFile "Table3"
click "Select File"
expect frmAccess hidden
select File1 "v2016-temp-tables.accdb"
expect lstAccessFile items "~TMPCLP517911|~TMPCLP236321|Table1"
expect lstAccessFile highlighted "~TMPCLP517911"
click Command2
expect frmAccess hidden
expect lstAccessFile listindex -1
click "Proceed"
msgbox "No Table or Query Selected" "Please select an Access table or query to import." critical OK -> OK
expect File1 focus
)S");
    SpecForm& f = specForm(r);
    EXPECT_EQ(f.accessSource, "Table3");
    EXPECT_EQ(f.accessIsQuery, 0);
    EXPECT_FALSE(f.openDatabase) << "the database is closed with the chooser";
}

TEST(TableChooser, ClickingTheChosenDatabaseAgainListsAgain) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + R"S(
select File1 "v1997-typed.mdb"
click Command2
expect frmAccess hidden
select File1 "v1997-typed.mdb"
expect frmAccess visible
expect lstAccessFile highlighted "Table1"
)S");
}

TEST(TableChooser, DatabaseWithoutUserTablesShowsAnEmptyChooser) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + R"S(
select File1 "v2003-empty.mdb"
expect frmAccess visible
expect optAccess(0) checked
expect lstAccessFile items ""
click "Select File"
expect frmAccess visible
click "Proceed"
click Command2
expect frmAccess hidden
)S");
}

TEST(TableChooser, EncryptedDatabaseGivesTheAutomationMessageAndTheFormStaysUsable) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + "select File1 \"encrypted.accdb\"\n" + kAccessFailed + R"S(
expect frmAccess hidden
expect form Form6 visible
select File1 "v2003-numeric.mdb"
expect lstAccessFile items "test"
click "Select File"
)S");
    EXPECT_EQ(specForm(r).accessSource, "test");
}

TEST(TableChooser, ADatabaseThatFailsWhileTheChooserIsOpenLeavesTheOpenOne) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + "select File1 \"v1997-typed.mdb\"\nselect File1 \"encrypted.accdb\"\n" +
                         kAccessFailed + R"S(
expect frmAccess visible
expect lstAccessFile items "Table1|Table2|Table3|Table4"
select File1 "v2003-numeric.mdb"
expect lstAccessFile items "test"
)S");
}

// The choosers' own texts, as the user reads them.
TEST(Choosers, CaptionsAndTooltips) {
    struct Text {
        const char* control;
        const char* caption;
        const char* tooltip;
    };
    const Text texts[] = {
        {"Label3", "Excel Worksheets", nullptr},
        {"lstExcelSheets", nullptr, "Excel worksheet containing raw data"},
        {"cmdExcelSel", "Select Worksheet", "Selects the highlighted worksheet"},
        {"Command1", "X", "Cancel worksheet selection"},
        {"Label11", "Access Data Source", nullptr},
        {"optAccess(0)", "Table", "Displays Access tables from selected database"},
        {"optAccess(1)", "Query", "Displays Access queries from selected database"},
        {"lstAccessFile", nullptr, "Table/query containing raw data"},
        {"cmdAccessSelect", "Select File", "Selects highlighted table/query"},
        {"Command2", "X", "Cancel table/query selection"},
    };
    std::string script = "click \"Create From Raw Data\"\nexpect frmExcel hidden\nexpect frmAccess hidden\n"
                         "expect optAccess(0) checked\nexpect optAccess(1) unchecked\n";
    for (const Text& t : texts) {
        if (t.caption) script += std::string("expect Form6.") + t.control + " caption \"" + t.caption + "\"\n";
        if (t.tooltip) script += std::string("expect Form6.") + t.control + " tooltip \"" + t.tooltip + "\"\n";
    }
    SessionRunner r;
    EXPECT_SCRIPT(r, script);
}

// "Cancel" leaves the form: a showing table chooser loses its highlight and
// closes with its database, the remembered source kept. The close box
// discards the form, chooser and database with it.
TEST(TableChooser, LeavingTheFormClosesTheChooserAndItsDatabase) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\nchoose cmbFileType \"Access Files (*.mdb, *.accdb)\"\n");
    SpecForm& f = specForm(r);
    f.accessSource = "Nests";
    const DatabaseCatalogue catalogue{{"MSysObjects", "Eggs", "Nests"}, {}};
    showTableChooser(f, catalogue);
    EXPECT_SCRIPT(r, R"S(
expect lstAccessFile highlighted "Nests"
click "Cancel"
expect form Form9 visible
expect form Form6 hidden
)S");
    EXPECT_FALSE(f.frmAccess.visible());
    EXPECT_EQ(f.lstAccessFile.listIndex(), -1);
    EXPECT_FALSE(f.openDatabase) << "the database is closed";
    EXPECT_EQ(f.accessSource, "Nests");

    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\nexpect frmAccess hidden\n");
    showTableChooser(f, catalogue);
    EXPECT_SCRIPT(r, R"S(
close Form6
expect form Form6 unloaded
expect form Form9 visible
click "Create From Raw Data"
expect frmAccess hidden
expect lstAccessFile items ""
)S");
    EXPECT_EQ(specForm(r).accessSource, "") << "a fresh form remembers nothing";
}

// Saved queries: the fixtures hold none, so the chooser is shown over a
// catalogue as a database would give it.
TEST(TableChooser, QueriesAreListedTakenAndFoundAgain) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\nchoose cmbFileType \"Access Files (*.mdb, *.accdb)\"\n");
    SpecForm& f = specForm(r);
    const DatabaseCatalogue birds{{"MSysObjects", "Birds", "msyData"}, {"~sq_f1", "Q1", "Q2"}};
    showTableChooser(f, birds);
    EXPECT_SCRIPT(r, R"S(
expect frmAccess visible
expect optAccess(0) checked
expect lstAccessFile items "Birds|msyData"
expect lstAccessFile highlighted "Birds"
click optAccess(1)
expect lstAccessFile items "Q1|Q2"
expect lstAccessFile highlighted "Q1"
select lstAccessFile "Q2"
click "Select File"
expect frmAccess hidden
)S");
    EXPECT_EQ(f.accessSource, "Q2");
    EXPECT_EQ(f.accessIsQuery, 1);
    EXPECT_FALSE(f.openDatabase);

    // The remembered query is found among the queries.
    showTableChooser(f, birds);
    EXPECT_SCRIPT(r, "expect optAccess(1) checked\nexpect lstAccessFile highlighted \"Q2\"\n"
                     "dblclick lstAccessFile \"Q1\"\nexpect frmAccess hidden\n");
    EXPECT_EQ(f.accessSource, "Q1");

    // A remembered table is found among the tables.
    showTableChooser(f, birds);
    EXPECT_SCRIPT(r, "click optAccess(0)\nselect lstAccessFile \"msyData\"\nclick \"Select File\"\n");
    EXPECT_EQ(f.accessIsQuery, 0);
    showTableChooser(f, birds);
    EXPECT_SCRIPT(r, "expect optAccess(0) checked\nexpect lstAccessFile highlighted \"msyData\"\nclick Command2\n");

    // A name the database does not hold: the tables, the first one highlighted.
    showTableChooser(f, DatabaseCatalogue{{"Eggs", "Nests"}, {"Q9"}});
    EXPECT_SCRIPT(r, "expect optAccess(0) checked\nexpect lstAccessFile highlighted \"Eggs\"\nclick Command2\n");
    EXPECT_EQ(f.accessSource, "msyData") << "X keeps the remembered name";
}

// ================================================================ database import sessions

TEST(DatabaseImport, WholeImportThroughTheDataPreview) {
    SessionRunner r;
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + R"S(
select File1 "v2003-numeric.mdb"
click "Select File"
expect txtLociNameLine text "1"
expect txtLineStart text "2"
type txtLociNumImport "3"
type txtFirstAllele "2"
tick chkOpt(4)
type txtIndIDCol "1"
# the table's -1 is no allele size: it is entered as the missing symbol
tick chkOpt(14)
choose cmbMissingData "Other"
input "Other Missing Data Symbol" "Specify Missing Data Symbol" default "" -> "-1"
click "Proceed"
msgbox "Data Preview" "Here is data for the first individual as specified by your input. Click 'YES' if correct or 'NO' to make changes.\r\r\rINDIVIDUAL:\tsome data\rLocus-1-1:\t1\t\tLocus-1-2:\t0\rLocus-2-1:\t0\t\tLocus-2-2:\t4\rLocus-3-1:\t-1\t\tLocus-3-2:\t1\rMISSING DATA SYMBOL = Other" question YesNo -> Yes
expect form Form10 visible
expect Form10.txtFilename text "test"
table 2 7
cell 1 1 "col1"
cell 1 7 "col7"
cell 2 6 "-1"
)S");
    const RawTable& t = r.session().table;
    EXPECT_EQ(t.kind(2, 1), CellKind::Text);
    EXPECT_EQ(t.kind(2, 6), CellKind::Number);
}

TEST(DatabaseImport, TooManyColumnsAnEmptyTableAndAnUnreadableFileStopTheImport) {
    SessionRunner r;
    copyInto(r, {access("v1997-typed.mdb")});
    ASSERT_SCRIPT(r, R"S(
click "Create From Raw Data"
choose cmbFileType "Access Files (*.mdb, *.accdb)"
folder Dir1 "$TMP/data"
select File1 "v1997-typed.mdb"
click "Select File"
type txtLociNumImport "4"
type txtFirstAllele "2"
click "Proceed"
msgbox "Data Error" "The allele cell in row 2, column 2 holds \"b\", which is neither a number nor the missing data symbol. Please verify your 'Column Containing First Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications." information OK -> OK
table 3 9
cell 3 9 "True"
# ten columns: one more than the table has
type txtFirstAllele "3"
click "Proceed"
msgbox "Data Error" "The data specifications indicate more columns than exist in the Access file. Please verify your 'Number of Loci' and 'Column Containing First Allele' input specifications." information OK -> OK
table 3 9
type txtLociNumImport "1"
type txtFirstAllele "1"
)S");
    SpecForm& f = specForm(r);
    // Clicking the same file again (the list keeps its choice in the script).
    f.File1.onClick();
    EXPECT_SCRIPT(r, R"S(
select lstAccessFile "Table3"
click "Select File"
click "Proceed"
msgbox "Import Failed" "The raw data could not be imported.\r\rThe table 'Table3' holds no records." critical OK -> OK
expect form Form6 visible
)S");
    f.File1.onClick();
    ASSERT_SCRIPT(r, "select lstAccessFile \"Table1\"\nclick \"Select File\"\n");
    // The database is replaced by an unreadable one after the choice.
    fs::copy_file(access("encrypted.accdb"), r.tmp() / "data" / "v1997-typed.mdb", fs::copy_options::overwrite_existing);
    EXPECT_SCRIPT(r, std::string("click \"Proceed\"\n") + kAccessFailed + "expect form Form6 visible\ntable 3 9\n");
    fs::copy_file(access("v1997-typed.mdb"), r.tmp() / "data" / "v1997-typed.mdb", fs::copy_options::overwrite_existing);
    // Read again, its text in the allele column refused.
    EXPECT_SCRIPT(r, "click \"Proceed\"\nmsgbox \"Data Error\" \"The allele cell in row 2, column 1 holds \\\"a\\\", "
                     "which is neither a number nor the missing data symbol. Please verify your 'Column Containing "
                     "First Allele', 'Number of Loci' and 'Missing Data Symbol' input specifications.\" -> OK\n"
                     "table 3 2\ncell 2 1 \"a\"\n");
    // The database is only read: no lock file beside it, its bytes as they were.
    EXPECT_EQ(folderListing(r.tmp() / "data"), std::set<std::string>{"v1997-typed.mdb"});
    EXPECT_EQ(fileBytes(r.tmp() / "data" / "v1997-typed.mdb"), fileBytes(access("v1997-typed.mdb")));
}

// ================================================================ children that fail

// Every way a reading child can fail, standing in for its work: each ends in
// the automation message with the form usable, no child left running and
// nothing left in the user's folder.
struct ChildFailure {
    const char* name;
    platform::ChildStandIn standIn;
};

void PrintTo(const ChildFailure& c, std::ostream* os) { *os << c.name; }

const ChildFailure kChildFailures[] = {
    {"CrashSignal", []() -> std::string { std::raise(SIGSEGV); return "O"; }},
    {"Abort", []() -> std::string { std::abort(); }},
    {"HangPastTheTimeLimit", []() -> std::string { for (;;) ::pause(); }},
    {"BusyLoopPastTheTimeLimit", []() -> std::string {
         volatile unsigned long spins = 0;
         for (;;) spins = spins + 1;
     }},
    {"HugeAnswer", [] { return "O" + std::string(std::size_t{4} << 20, '\x7F'); }},
    {"MoreMemoryThanTheLimit", [] { return "O" + std::string(std::size_t{3} << 30, 'x'); }},
    {"Garbage", [] { return std::string("O\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F garbage", 18); }},
    {"CountsWithoutTexts", [] { return "O" + std::string(16, '\0') + std::string(8, '\x01'); }},
    {"NoMarker", [] { return std::string("?what"); }},
    {"NothingAtAll", [] { return std::string(); }},
};

class ChildFails : public ::testing::TestWithParam<ChildFailure> {
protected:
    void SetUp() override {
        // Sound reads of a loaded machine under the sanitizers finish well within it.
        oldLimits_ = platform::setIsolationLimits({std::chrono::seconds(6), std::size_t{1} << 30, std::size_t{1} << 20});
    }
    void TearDown() override {
        platform::setChildStandIn({});
        platform::setIsolationLimits(oldLimits_);
        // Every child was waited for.
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    platform::IsolationLimits oldLimits_;
};

TEST_P(ChildFails, ListingAWorkbookGivesTheAutomationMessageAndTheChooserStaysUsable) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xlsx")});
    const auto before = folderListing(r.tmp() / "data");
    platform::setChildStandIn(GetParam().standIn);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"genotype.xlsx\"\n" + kExcelFailed +
                         "expect frmExcel hidden\nexpect form Form6 visible\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    platform::setChildStandIn({});
    specForm(r).File1.onClick();  // the same file clicked again
    EXPECT_SCRIPT(r, R"S(
expect frmExcel visible
expect lstExcelSheets items "Genotypes|Notes"
)S");
    EXPECT_EQ(folderListing(r.tmp() / "data"), before);
}

TEST_P(ChildFails, ReadingTheChosenSheetGivesTheAutomationMessageAndTheFormStaysUsable) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xls")});
    const auto before = folderListing(r.tmp() / "data");
    ASSERT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"genotype.xls\"\nclick \"Select Worksheet\"\n" +
                         kGenotypeSpec);
    platform::setChildStandIn(GetParam().standIn);
    EXPECT_SCRIPT(r, std::string("click \"Proceed\"\n") + kExcelFailed + "expect form Form6 visible\ntable 0 0\n");
    platform::setChildStandIn({});
    EXPECT_SCRIPT(r, "click \"Proceed\"\nmsgbox \"Data Preview\" -> No\ntable 6 6\n");
    EXPECT_EQ(folderListing(r.tmp() / "data"), before);
}

TEST_P(ChildFails, OpeningADatabaseGivesTheAutomationMessageAndTheChooserStaysUsable) {
    SessionRunner r;
    platform::setChildStandIn(GetParam().standIn);
    EXPECT_SCRIPT(r, std::string(kOpenAccess) + "select File1 \"v2003-numeric.mdb\"\n" + kAccessFailed +
                         "expect frmAccess hidden\nexpect form Form6 visible\n");
    platform::setChildStandIn({});
    EXPECT_SCRIPT(r, "select File1 \"v2003-numeric.mdb\"\nexpect lstAccessFile items \"test\"\n");
    RawTable t;
    platform::setChildStandIn(GetParam().standIn);
    EXPECT_THROW(readDatabaseSource(access("v2003-numeric.mdb"), "test", false, 2, t), platform::AutomationError);
    EXPECT_EQ(t.lastRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChildFails, ::testing::ValuesIn(kChildFailures),
                         [](const auto& p) { return std::string(p.param.name); });

// ================================================================ hostile workbooks

// Damaged workbooks that the library behind the .xls reader cannot take
// (cut short; one on which it reads past its own buffer, which crashes the
// reading child under the sanitizers) and sound packages of a hostile shape: each gives its message in
// seconds, and the form stays usable.
TEST(HostileWorkbook, DamagedXlsFilesGiveTheAutomationMessage) {
    SessionRunner r;
    copyInto(r, {excel("genotype.xls"), excel("cut-short.xls"), excel("freexl-overread.xls")});
    for (const char* f : {"cut-short.xls", "freexl-overread.xls"}) {
        RawTable t;
        try {
            readWorksheetSource(r.tmp() / "data" / f, "Genotypes", 6, t);
        } catch (const platform::AutomationError&) {
            continue;
        }
        ADD_FAILURE() << f << " was read";
    }
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"freexl-overread.xls\"\n" + kExcelFailed +
                         "select File1 \"genotype.xls\"\nexpect lstExcelSheets items \"Genotypes|Notes\"\n");
}

TEST(HostileWorkbook, TwoCellsAtOppositeCornersAreRefusedNotFilledIn) {
    SessionRunner r;
    copyInto(r, {excel("far-apart.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"far-apart.xlsx\"\nclick \"Select Worksheet\"\n" +
                         kGenotypeSpec + R"S(click "Proceed"
msgbox "Import Failed" "The raw data could not be imported.\r\rThe worksheet 'Corners' is too large to import: its cells reach row 1048576 and column 16384, and a worksheet may span at most 33554432 cells." critical OK -> OK
expect form Form6 visible
table 0 0
)S");
}

// Excel writes a NUL character as "_x0000_"; no text holds one, and it
// would reach the files (a GENEPOP name, a population-names file). Any cell
// holding one is refused, named, as a text file holding one is.
TEST(HostileWorkbook, ANulCharacterInACellIsRefusedNamingTheCell) {
    SessionRunner r;
    copyInto(r, {excel("nul-cell.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(select File1 "nul-cell.xlsx"
click "Select Worksheet"
type txtLociNumImport "1"
type txtFirstAllele "3"
tick chkOpt(3)
type txtPopID "1"
tick chkOpt(4)
type txtIndIDCol "2"
click "Proceed"
msgbox "Import Failed" "The raw data could not be imported.\r\rThe cell in row 2, column 2 of 'nul-cell.xlsx' holds \"A<NUL>1\": a NUL character, which no text holds." critical OK -> OK
expect form Form6 visible
)S");
}

TEST(HostileWorkbook, AWorkbookWithoutWorksheetsSaysSo) {
    SessionRunner r;
    copyInto(r, {excel("chart-only.xlsx"), excel("genotype.xlsx")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + R"S(select File1 "chart-only.xlsx"
msgbox "No Worksheet" "The workbook holds no worksheet to import. Please select another file." critical OK -> OK
expect frmExcel hidden
click "Proceed"
msgbox "No Spreadsheet Selected" "Please select an Excel spreadsheet to import." critical OK -> OK
select File1 "genotype.xlsx"
expect frmExcel visible
)S");
}


// Sources that are no workbook or database at all, or one built to make the
// reading library take gigabytes, read through the real reading child and
// its limits: each ends in the automation message, and the chooser stays
// usable for the next file.
// A folder of its own for the sources of one case.
struct TempFolderForSources {
    TempFolderForSources() {
        std::string pattern = (fs::temp_directory_path() / "moltra-sources-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolderForSources() { fs::remove_all(path); }
    fs::path path;
};

struct HostileSource {
    const char* name;
    // Makes the source as `path`.
    std::function<void(const fs::path&)> make;
};

void PrintTo(const HostileSource& c, std::ostream* os) { *os << c.name; }

const HostileSource kHostileSources[] = {
    // Holes read as NUL bytes: no workbook or database starts so.
    {"SparseTwoGigabytes",
     [](const fs::path& p) {
         writeFile(p, "");
         fs::resize_file(p, std::uintmax_t{2} << 30);
     }},
    {"AFolder", [](const fs::path& p) { fs::create_directories(p); }},
    {"Unreadable",
     [](const fs::path& p) {
         fs::copy_file(excel("genotype.xls"), p, fs::copy_options::overwrite_existing);
         fs::permissions(p, fs::perms::none);
     }},
    // A bare Excel 3.0 stream repeating its one sheet's dimensions.
    {"RepeatedDimensions",
     [](const fs::path& p) { fs::copy_file(excel("huge-dimension.xls"), p, fs::copy_options::overwrite_existing); }},
};

class HostileSources : public ::testing::TestWithParam<HostileSource> {
protected:
    void SetUp() override {
        if (std::string(GetParam().name) == "Unreadable" && ::geteuid() == 0)
            GTEST_SKIP() << "the superuser reads every file";
        old_ = platform::setIsolationLimits({});  // the program's own limits
    }
    void TearDown() override { platform::setIsolationLimits(old_); }
    platform::IsolationLimits old_;
};

TEST_P(HostileSources, EveryWorkbookAndDatabaseNameEndsInTheAutomationFailure) {
    for (const char* extension : {".xls", ".xlsx", ".accdb", ".mdb"}) {
        SCOPED_TRACE(extension);
        TempFolderForSources dir;
        const fs::path p = dir.path / (std::string("source") + extension);
        GetParam().make(p);
        const bool workbook = std::string(extension).rfind(".xls", 0) == 0;
        try {
            if (workbook)
                platform::listWorksheets(p);
            else
                platform::Database::open(p);
            ADD_FAILURE() << "read";
        } catch (const platform::AutomationError&) {
        }
        if (workbook) {
            EXPECT_THROW(platform::readWorksheet(p, "Worksheet"), platform::AutomationError);
        }
        RawTable t;
        if (workbook) {
            EXPECT_THROW(readWorksheetSource(p, "Worksheet", 2, t), platform::AutomationError);
        } else {
            EXPECT_THROW(readDatabaseSource(p, "Table1", false, 2, t), platform::AutomationError);
        }
        EXPECT_EQ(t.lastRow(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileSources, ::testing::ValuesIn(kHostileSources),
                         [](const auto& p) { return std::string(p.param.name); });

// The library would take a whole sheet's room at each repeat of the
// dimensions; the stream is refused before it reads the file.
TEST(HostileWorkbook, RepeatedDimensionsAreRefusedBeforeTheLibraryReadsThem) {
    try {
        platform::listWorksheets(excel("huge-dimension.xls"));
        FAIL() << "read";
    } catch (const platform::AutomationError& e) {
        EXPECT_NE(std::string(e.what()).find("gives the dimensions of its worksheet more than once"), std::string::npos)
            << e.what();
    }
    SessionRunner r;
    copyInto(r, {excel("huge-dimension.xls"), excel("genotype.xls")});
    EXPECT_SCRIPT(r, std::string(kOpenExcel) + "select File1 \"huge-dimension.xls\"\n" + kExcelFailed +
                         "select File1 \"genotype.xls\"\nexpect lstExcelSheets items \"Genotypes|Notes\"\n");
}

}  // namespace
}  // namespace moltra::test
