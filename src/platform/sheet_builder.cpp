#include "platform/sheet_builder.h"

#include <algorithm>

namespace moltra::platform {

void SheetBuilder::set(std::size_t row, std::size_t column, std::string text) {
    if (row >= kMaxRows || column >= kMaxColumns)
        throw AutomationError("cell position beyond the largest possible sheet");
    if (text.empty()) return;  // absent and empty cells read alike
    if (rows_.size() <= row) rows_.resize(row + 1);
    auto& cells = rows_[row];
    if (cells.size() <= column) {
        // Rows are mostly as wide as the widest so far: grow a row to that
        // width at once rather than by doubling, cell after cell.
        if (cells.capacity() <= column) cells.reserve(std::max(column + 1, widest_));
        cells.resize(column + 1);
        widest_ = std::max(widest_, column + 1);
    }
    cells[column] = std::move(text);
}

Sheet SheetBuilder::finish() {
    std::size_t width = 0;
    for (const auto& r : rows_) width = std::max(width, r.size());
    for (auto& r : rows_) r.resize(width);
    return std::move(rows_);
}

}  // namespace moltra::platform
