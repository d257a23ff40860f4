// The text import fills its table in one reading, growing it ahead of the
// records: lines whose lengths change along the file (so that any estimate
// of their number from the bytes read is wrong, short or long), blank lines
// between and under the data, and a file that looks like no table of its
// shape at first (the table is given up and the file read again) all give
// the table line for line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/import_text.h"

namespace moltra {
namespace {

namespace fs = std::filesystem;

class ImportTextGrowing : public ::testing::Test {
protected:
    ImportTextGrowing() {
        std::string pattern = (fs::temp_directory_path() / "moltra-growing-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
    }
    ~ImportTextGrowing() override { fs::remove_all(dir_); }

    // Writes the rows (fields joined by TABs, CR LF after each) and imports them.
    RawTable import(const std::vector<std::vector<std::string>>& rows, std::int32_t colCount,
                    const std::string& under = "") {
        std::string text;
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
            text += "\r\n";
        }
        text += under;
        const fs::path file = dir_ / "table.txt";
        std::ofstream(file, std::ios::binary) << text;
        RawTable table;
        table.reset(3, 3);
        table.setText(1, 1, "earlier");
        table.setMissingCode("?");
        EXPECT_EQ(importDelimitedText({file, FieldFormat{"\t"}, false}, colCount, table), TextImportResult::Read);
        EXPECT_EQ(table.missingCode(), "?");
        return table;
    }

    static void expectRows(const RawTable& table, const std::vector<std::vector<std::string>>& rows,
                           std::int32_t colCount) {
        ASSERT_EQ(table.lastRow(), static_cast<std::int32_t>(rows.size()));
        ASSERT_EQ(table.colCount(), colCount);
        int wrong = 0;
        for (std::int32_t r = 1; r <= table.lastRow(); ++r) {
            const auto& want = rows[static_cast<std::size_t>(r - 1)];
            for (std::int32_t c = 1; c <= colCount; ++c) {
                const std::string expected = c <= static_cast<std::int32_t>(want.size()) ? want[c - 1] : "";
                if (table.text(r, c) != expected && ++wrong < 5)
                    ADD_FAILURE() << "cell (" << r << ", " << c << ") is '" << table.text(r, c) << "', not '"
                                  << expected << "'";
            }
        }
        EXPECT_EQ(wrong, 0);
    }

private:
    fs::path dir_;
};

TEST_F(ImportTextGrowing, LinesOfChangingLengthsAndBlankLines) {
    constexpr std::int32_t kCols = 12;
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 6000; ++r) {
        std::vector<std::string> row;
        // Long lines first, then short ones, then long ones again.
        const std::size_t width = r < 300 ? 60 : r < 4000 ? 1 : 9;
        for (int c = 0; c < kCols; ++c) row.push_back(std::string(width, static_cast<char>('a' + (r + c) % 26)));
        if (r % 997 == 5) row = {};               // an empty line between data lines
        if (r % 1499 == 7) row = {"", " ", " "};  // blanks and delimiters only
        rows.push_back(row);
    }
    expectRows(import(rows, kCols, "\r\n \t \r\n\t\t\r\n"), rows, kCols);
}

TEST_F(ImportTextGrowing, TableThatLooksSparseAtFirstIsReadAgain) {
    constexpr std::int32_t kCols = 100;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> full;
    for (int c = 0; c < kCols; ++c) full.push_back(std::to_string(c % 10));
    rows.push_back(full);
    for (int r = 0; r < 42000; ++r) rows.push_back({"x" + std::to_string(r % 3)});
    for (int r = 0; r < 6000; ++r) rows.push_back(full);
    expectRows(import(rows, kCols), rows, kCols);
}

}  // namespace
}  // namespace moltra
