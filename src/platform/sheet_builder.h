#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/workbook.h"

namespace moltra::platform {

// A cell that holds text, by 0-based position.
struct SheetCell {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;
};

// Collects the cells of a sheet in any order and hands them over in the
// shape readWorksheet promises: absent cells empty, rows of equal width,
// no rows after the last one that holds text. Until then only the cells
// holding text take memory, however far apart they lie.
class SheetBuilder {
public:
    // The largest sheet a spreadsheet can hold; positions beyond it mean a
    // corrupt file.
    static constexpr std::size_t kMaxRows = 1048576;
    static constexpr std::size_t kMaxColumns = 16384;
    // The most cells a sheet may span once its rows are filled in to the
    // widest one: a whole sheet of Excel 97-2003 (65,536 rows of 256
    // columns). Two cells at opposite corners of a sheet would otherwise
    // become seventeen billion empty ones.
    static constexpr std::size_t kMaxCells = std::size_t{65536} * 256;

    // 0-based position. Throws AutomationError beyond the limits above.
    // A later text at the same position replaces the earlier one; empty
    // text sets nothing.
    void set(std::size_t row, std::size_t column, std::string text);

    // The rows up to the last one holding text, and the widest row's width.
    std::size_t rowCount() const { return rows_; }
    std::size_t width() const { return width_; }
    // The cells holding text, row by row and left to right, one per position.
    std::vector<SheetCell> takeCells();

    // The filled-in sheet. Throws AutomationError when it would span more
    // than kMaxCells.
    Sheet finish();

private:
    std::vector<SheetCell> cells_;
    std::size_t rows_ = 0;
    std::size_t width_ = 0;
};

// Whether a sheet of that many rows of that width may be filled in.
bool sheetFitsInMemory(std::size_t rows, std::size_t width);

// The filled-in sheet of cells as takeCells gives them.
Sheet fillSheet(std::size_t rows, std::size_t width, std::vector<SheetCell> cells);

}  // namespace moltra::platform
