#include "platform/sheet_builder.h"

#include <algorithm>

namespace moltra::platform {

void SheetBuilder::set(std::size_t row, std::size_t column, std::string text) {
    if (row >= kMaxRows || column >= kMaxColumns)
        throw AutomationError("cell position beyond the largest possible sheet");
    if (text.empty()) return;  // absent and empty cells read alike
    cells_.push_back({row, column, std::move(text)});
    rows_ = std::max(rows_, row + 1);
    width_ = std::max(width_, column + 1);
}

std::vector<SheetCell> SheetBuilder::takeCells() {
    // Stable, so that of two texts at one position the later one stays last.
    std::stable_sort(cells_.begin(), cells_.end(), [](const SheetCell& a, const SheetCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<SheetCell> cells;
    cells.reserve(cells_.size());
    for (SheetCell& cell : cells_) {
        if (!cells.empty() && cells.back().row == cell.row && cells.back().column == cell.column)
            cells.back() = std::move(cell);
        else
            cells.push_back(std::move(cell));
    }
    cells_.clear();
    return cells;
}

Sheet SheetBuilder::finish() {
    if (!sheetFitsInMemory(rows_, width_))
        throw AutomationError("the worksheet spans " + std::to_string(rows_) + " rows of " + std::to_string(width_) +
                              " columns, more cells than a worksheet may have");
    const std::size_t rows = rows_, width = width_;
    return fillSheet(rows, width, takeCells());
}

bool sheetFitsInMemory(std::size_t rows, std::size_t width) {
    return rows <= SheetBuilder::kMaxRows && width <= SheetBuilder::kMaxColumns &&
           rows * width <= SheetBuilder::kMaxCells;
}

Sheet fillSheet(std::size_t rows, std::size_t width, std::vector<SheetCell> cells) {
    Sheet sheet(rows, SheetRow(width));
    for (SheetCell& cell : cells) sheet[cell.row][cell.column] = std::move(cell.text);
    return sheet;
}

}  // namespace moltra::platform
