#include "platform/workbook.h"

#include "platform/biff_cells.h"
#include "platform/in_process.h"
#include "platform/ooxml.h"
#include "platform/sheet_builder.h"
#include "core/run_failure.h"
#include "core/utf16.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

namespace moltra::platform {
namespace {

std::filesystem::path excel(const std::string& name) { return std::filesystem::path(MOLTRA_TEST_DATA) / "excel" / name; }

// genotype.txt holds the genotype sheet as a spreadsheet saves it as
// tab-delimited text (UTF-8, CR LF): the table that both workbook versions
// must read as.
Sheet expectedGenotypes() {
    std::ifstream in(excel("genotype.txt"), std::ios::binary);
    Sheet sheet;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        SheetRow row;
        std::size_t start = 0;
        for (;;) {
            auto tab = line.find('\t', start);
            row.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        sheet.push_back(row);
    }
    return sheet;
}

class PlatformWorkbookFormats : public ::testing::TestWithParam<std::string> {
    InProcess inProcess_;
};

TEST_P(PlatformWorkbookFormats, ListsWorksheetsInWorkbookOrderWithoutChartSheets) {
    // In the .xlsx the parts are named and numbered in another order, one
    // target is absolute, and a chart sheet stands between the worksheets.
    EXPECT_EQ(listWorksheets(excel("multi-sheet." + GetParam())),
              (std::vector<std::string>{"Data", "Second Sheet", "3", "Donn\u00e9es"}));
}

TEST_P(PlatformWorkbookFormats, ReadsEachSheetByItsName) {
    auto file = excel("multi-sheet." + GetParam());
    for (const std::string name : {"Data", "Second Sheet", "3", "Donn\u00e9es"})
        EXPECT_EQ(readWorksheet(file, name), (Sheet{{"sheet " + name}})) << name;
}

TEST_P(PlatformWorkbookFormats, GenotypeSheetReadsAsItsTextExport) {
    auto file = excel("genotype." + GetParam());
    ASSERT_EQ(listWorksheets(file), (std::vector<std::string>{"Genotypes", "Notes"}));
    Sheet sheet = readWorksheet(file, "Genotypes");
    EXPECT_EQ(sheet, expectedGenotypes());
    ASSERT_EQ(sheet.size(), 7u);
    EXPECT_EQ(sheet[3][1], "Smith, J") << "a comma stays inside its cell";
    EXPECT_EQ(sheet[5][2], "1.5");
    EXPECT_EQ(sheet[2][4], "") << "an absent cell is empty";
    EXPECT_EQ(sheet[4], SheetRow(6)) << "an absent row is a row of empty cells";
}

TEST_P(PlatformWorkbookFormats, MissingSheetIsAnAutomationError) {
    EXPECT_THROW(readWorksheet(excel("genotype." + GetParam()), "genotypes"), AutomationError) << "names are exact";
    EXPECT_THROW(readWorksheet(excel("genotype." + GetParam()), "Chart1"), AutomationError);
}

INSTANTIATE_TEST_SUITE_P(Excel, PlatformWorkbookFormats, ::testing::Values("xlsx", "xls"));

// cell-kinds.xlsx has one case per row: column A names it, column B holds the
// cell under test and column C the text the cell shows.
TEST(PlatformWorkbook, EveryCellKindShowsItsText) {
    InProcess inProcess;
    Sheet sheet = readWorksheet(excel("cell-kinds.xlsx"), "Cells");
    ASSERT_GT(sheet.size(), 30u);
    for (std::size_t r = 1; r < sheet.size(); ++r) {
        ASSERT_EQ(sheet[r].size(), 3u);
        EXPECT_EQ(sheet[r][1], sheet[r][2]) << sheet[r][0];
    }
}

// cell-kinds.xls, laid out the same way: the booleans, error values and
// cached formula results that the .xls reader must show as the spreadsheet
// does, beside numbers, text and a date under a format of its own.
TEST(PlatformWorkbook, XlsBooleansErrorsAndFormulaResultsShowTheirText) {
    InProcess inProcess;
    Sheet sheet = readWorksheet(excel("cell-kinds.xls"), "Cells");
    ASSERT_EQ(sheet.size(), 13u);
    for (std::size_t r = 1; r < sheet.size(); ++r) {
        ASSERT_EQ(sheet[r].size(), 3u);
        EXPECT_EQ(sheet[r][1], sheet[r][2]) << sheet[r][0];
    }
}

// number-formats.xls and .xlsx hold the same cells, one case per row: column
// A names it, column B holds the text the cells show, column C on the cells
// under test: built-in and custom number formats, dates, times, formula
// results, adjacent numbers (one MULRK record in the .xls). The -1904 pair
// counts its dates from 1904.
TEST(PlatformWorkbook, XlsNumbersShowAsInXlsx) {
    InProcess inProcess;
    for (const std::string name : {"number-formats", "number-formats-1904"}) {
        const Sheet xls = readWorksheet(excel(name + ".xls"), "Formats");
        const Sheet xlsx = readWorksheet(excel(name + ".xlsx"), "Formats");
        EXPECT_EQ(xls, xlsx) << name;
        for (const Sheet* sheet : {&xls, &xlsx}) {
            ASSERT_GT(sheet->size(), 8u) << name;
            for (std::size_t r = 1; r < sheet->size(); ++r) {
                const SheetRow& row = (*sheet)[r];
                for (std::size_t c = 2; c < row.size(); ++c) {
                    if (c == 2 || !row[c].empty()) {
                        EXPECT_EQ(row[c], row[1]) << name << (sheet == &xls ? ".xls: " : ".xlsx: ") << row[0];
                    }
                }
            }
        }
    }
}

// The scan for those cells reads the container and the records itself, in
// this process: a damaged byte anywhere must give fewer cells, never a read
// outside the file.
TEST(PlatformWorkbook, XlsValueScanSurvivesDamageAnywhere) {
    std::ifstream in(excel("cell-kinds.xls"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(biffValueCells(excel("cell-kinds.xls"), "Cells").size(), 11u);
    EXPECT_TRUE(biffValueCells(excel("cell-kinds.xls"), "Nothing").empty());
    EXPECT_TRUE(biffValueCells(excel("corrupt.xls"), "Genotypes").size() <= 1u);
    auto dir = std::filesystem::temp_directory_path() / "moltra-platform-biff-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "damaged.xls";
    // The container's header densely, the sectors after it more sparsely.
    for (std::size_t at = 0; at < good.size(); at += at < 512 ? 4 : 29) {
        for (char value : {'\x00', '\xFF'}) {
            std::string bytes = good;
            bytes[at] = value;
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            EXPECT_LE(biffValueCells(file, "Cells").size(), 64u) << "byte " << at;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PlatformWorkbook, RareButLegalPartsRead) {
    InProcess inProcess;
    auto file = excel("unusual.xlsx");
    // A UTF-16 part with prefixed element names, read as a whole document.
    EXPECT_EQ(readWorksheet(file, "Prefixed"), (Sheet{{"Pop", "152", ""}, {"", "", ""}, {"", "", "TRUE"}}));
    // Comments, a self-closing row and markup after the rows, read row by row.
    EXPECT_EQ(readWorksheet(file, "Commented"), (Sheet{{"", ""}, {"", "a > b"}}));
}

TEST(PlatformWorkbook, IsolatedReadingGivesTheSameSheet) {
    for (const char* file : {"genotype.xlsx", "genotype.xls"}) {
        Sheet isolated = readWorksheet(excel(file), "Genotypes");
        InProcess inProcess;
        EXPECT_EQ(isolated, readWorksheet(excel(file), "Genotypes")) << file;
    }
    EXPECT_EQ(listWorksheets(excel("multi-sheet.xlsx")).size(), 4u);
    EXPECT_TRUE(readWorksheet(excel("cell-kinds.xlsx"), "Cells").size() > 30u);
}

TEST(PlatformWorkbook, UnreadableFilesAreAutomationErrors) {
    auto dir = std::filesystem::temp_directory_path();
    const std::vector<std::filesystem::path> files = {
        excel("does-not-exist.xlsx"),
        excel("not-a-workbook.xlsx"),  // plain text
        excel("corrupt.xlsx"),         // a truncated zip
        excel("corrupt.xls"),          // a truncated compound file
        excel("no-workbook.xlsx"),     // a sound zip without a workbook part
        excel("damaged.xls"),          // makes freexl read outside its buffers
        excel("encrypted.xls"),        // protected by a password
        excel("encrypted.xlsx"),       // protected by a password: a compound file, no zip
        dir,                           // a folder
    };
    for (const auto& f : files) {
        EXPECT_THROW(listWorksheets(f), AutomationError) << f;
        EXPECT_THROW(readWorksheet(f, "Genotypes"), AutomationError) << f;
    }
}

// freexl converts as many bytes of a directory entry's name as the entry's
// length field gives, past the 64-byte name field and past its own buffer:
// a length beyond the field is refused whichever entry holds it, and one
// within the field reads as before.
TEST(PlatformWorkbook, DirectoryNamesLongerThanTheirFieldAreRefused) {
    std::ifstream in(excel("genotype.xls"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto byte = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(good[at])); };
    const std::size_t directory = (byte(0x30) + 1) * 512;  // genotype.xls: 512-byte sectors, a small start
    struct Case {
        std::size_t entry;  // 0 Root Entry, 1 Workbook, 2 and 3 unused
        unsigned nameBytes;
        bool refused;
    };
    const Case cases[] = {{0, 66, true}, {1, 66, true}, {3, 0x4212, true}, {1, 64, false}, {2, 64, false}};
    auto dir = std::filesystem::temp_directory_path() / ("moltra-directory-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "names.xls";
    for (const Case& c : cases) {
        std::string bytes = good;
        const std::size_t at = directory + 128 * c.entry + 64;
        bytes[at] = static_cast<char>(c.nameBytes & 0xFF);
        bytes[at + 1] = static_cast<char>(c.nameBytes >> 8);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        SCOPED_TRACE("entry " + std::to_string(c.entry) + ", " + std::to_string(c.nameBytes) + " bytes");
        if (c.refused) {
            EXPECT_THROW(listWorksheets(file), AutomationError);
            EXPECT_THROW(readWorksheet(file, "Genotypes"), AutomationError);
        } else {
            EXPECT_EQ(listWorksheets(file), (std::vector<std::string>{"Genotypes", "Notes"}));
            EXPECT_EQ(readWorksheet(file, "Genotypes"), expectedGenotypes());
        }
    }
    std::filesystem::remove_all(dir);
}

// A zip whose directory is sound but whose sheet data is damaged: the damage
// shows only when the part is inflated, and must fail, not crash.
TEST(PlatformWorkbook, DamagedSheetDataIsAnAutomationError) {
    std::ifstream in(excel("genotype.xlsx"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string part = "xl/worksheets/sheet1.xml";
    auto at = bytes.find(part);  // the first hit is the part's local header
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = at + part.size() + 4; i < at + part.size() + 24; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    auto dir = std::filesystem::temp_directory_path() / "moltra-platform-workbook-test";
    std::filesystem::create_directories(dir);
    auto file = dir / "damaged.xlsx";
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(listWorksheets(file), (std::vector<std::string>{"Genotypes", "Notes"}));
    EXPECT_THROW(readWorksheet(file, "Genotypes"), AutomationError);
    std::filesystem::remove_all(dir);
}

// Cell text must stay valid UTF-8 whatever code units the file holds: a
// surrogate half without its partner shows as U+FFFD, a pair as its character.
TEST(PlatformWorkbook, CodePointsAndEscapesGiveValidUtf8) {
    struct Case {
        unsigned long cp;
        const char* utf8;
    };
    for (const Case& c : {Case{0x41, "A"}, Case{0xFC, "\xc3\xbc"}, Case{0x20AC, "\xe2\x82\xac"},
                          Case{0x1F600, "\xf0\x9f\x98\x80"}, Case{0xD800, "\xef\xbf\xbd"},
                          Case{0xDFFF, "\xef\xbf\xbd"}, Case{0x110000, "\xef\xbf\xbd"}}) {
        std::string out;
        appendUtf8(out, c.cp);
        EXPECT_EQ(out, c.utf8) << std::hex << c.cp;
    }
    EXPECT_EQ(ooxml::decodeEscapes("a_xD83D__xDE00_b"), "a\xf0\x9f\x98\x80" "b");
    EXPECT_EQ(ooxml::decodeEscapes("_xD83D_x"), "\xef\xbf\xbd" "x");
    EXPECT_EQ(ooxml::decodeEscapes("_xDE00_"), "\xef\xbf\xbd");
}


// Cells far apart take memory by the cells, not by the rows and columns
// between them, until the sheet is filled in; a sheet spanning more than
// SheetBuilder::kMaxCells is refused rather than filled in.
TEST(PlatformSheetBuilder, KeepsOnlyCellsHoldingTextAndRefusesAHugeSpan) {
    SheetBuilder b;
    b.set(2, 1, "first");
    b.set(0, 0, "a");
    b.set(2, 1, "second");  // the later text stays
    b.set(1, 4, "");        // empty text sets nothing
    EXPECT_EQ(b.rowCount(), 3u);
    EXPECT_EQ(b.width(), 2u);
    EXPECT_EQ(b.finish(), (Sheet{{"a", ""}, {"", ""}, {"", "second"}}));

    SheetBuilder corners;
    corners.set(0, 0, "Pop");
    corners.set(SheetBuilder::kMaxRows - 1, SheetBuilder::kMaxColumns - 1, "x");
    EXPECT_EQ(corners.rowCount() * corners.width(), std::size_t{17179869184});
    EXPECT_THROW(corners.finish(), AutomationError);
    EXPECT_THROW(corners.set(SheetBuilder::kMaxRows, 0, "x"), AutomationError);

    EXPECT_TRUE(sheetFitsInMemory(10001, 2005)) << "10,000 individuals by 1,000 loci";
    EXPECT_TRUE(sheetFitsInMemory(65536, 512));
    EXPECT_FALSE(sheetFitsInMemory(65537, 512));
    EXPECT_FALSE(sheetFitsInMemory(1, SheetBuilder::kMaxColumns + 1));
}

TEST(PlatformWorkbook, CellsAtOppositeCornersAreRefusedWithTheirExtent) {
    for (bool isolated : {true, false}) {
        const bool was = setIsolation(isolated);
        try {
            readWorksheet(excel("far-apart.xlsx"), "Corners");
            ADD_FAILURE() << "the sheet was filled in";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.kind(), RunFailure::Kind::Overflow);
            EXPECT_STREQ(e.what(),
                         "The worksheet 'Corners' is too large to import: its cells reach row 1048576 and column "
                         "16384, and a worksheet may span at most 33554432 cells.");
        }
        setIsolation(was);
    }
}

TEST(PlatformWorkbook, AWorkbookOfOnlyAChartSheetListsNoWorksheet) {
    InProcess inProcess;
    EXPECT_TRUE(listWorksheets(excel("chart-only.xlsx")).empty());
}

// Opened by freexl, then refused: the handle is closed all the same (the
// leak checker of the sanitizer build sees it otherwise).
TEST(PlatformWorkbook, AnXlsRefusedAfterOpeningLeavesNothingOpen) {
    InProcess inProcess;
    EXPECT_THROW(listWorksheets(excel("encrypted.xls")), AutomationError);
}

// A workbook of `rows` rows of `columns` three-digit numbers, each cell with
// its reference, as a spreadsheet program saves a genotype table.
void writeNumberWorkbook(const std::filesystem::path& path, std::size_t rows, std::size_t columns) {
    auto columnName = [](std::size_t c) {
        std::string name;
        for (++c; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
        return name;
    };
    std::string sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::size_t r = 1; r <= rows; ++r) {
        sheet += "<row r=\"" + std::to_string(r) + "\">";
        for (std::size_t c = 0; c < columns; ++c)
            sheet += "<c r=\"" + columnName(c) + std::to_string(r) + "\"><v>" + std::to_string(100 + (r * 7 + c) % 900) +
                     "</v></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string parts[][2] = {
        {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
                                rel + "\"><sheets><sheet name=\"Genotypes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet}};
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A sound sheet reads within a reader's memory limit that a few times its
// sheet XML would take: each cell once held several copies of itself there
// (its position and text as a record, the records sorted into a second
// list, then the answer, then the answer behind its mark), and a genotype
// table of ten million cells broke the reader as if the file were damaged.
TEST(PlatformWorkbook, ASoundSheetFitsTheReadersMemoryLimit) {
    const std::size_t rows = 1000, columns = 500;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("moltra-large-" + std::to_string(::getpid()) + ".xlsx");
    writeNumberWorkbook(path, rows, columns);
    // The sheet XML is about 14 MB, its cells' text 1.5 MB.
    const IsolationLimits old = setIsolationLimits({std::chrono::seconds(120), std::size_t{48} << 20, std::size_t{1} << 30});
    Sheet sheet;
    EXPECT_NO_THROW(sheet = readWorksheet(path, "Genotypes"));
    setIsolationLimits(old);
    std::filesystem::remove(path);
    ASSERT_EQ(sheet.size(), rows);
    EXPECT_EQ(sheet[0].size(), columns);
    EXPECT_EQ(sheet[0][0], "107");
    EXPECT_EQ(sheet[rows - 1][columns - 1], std::to_string(100 + (rows * 7 + columns - 1) % 900));
}

}  // namespace
}  // namespace moltra::platform
