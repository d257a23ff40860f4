#pragma once

#include <cstddef>
#include <string>

#include "platform/workbook.h"

namespace moltra::platform {

// Collects the cells of a sheet in any order and hands them over in the
// shape readWorksheet promises: absent cells empty, rows of equal width,
// no rows after the last one that holds text.
class SheetBuilder {
public:
    // The largest sheet a spreadsheet can hold; positions beyond it mean a
    // corrupt file.
    static constexpr std::size_t kMaxRows = 1048576;
    static constexpr std::size_t kMaxColumns = 16384;

    // 0-based position. Throws AutomationError beyond the limits above.
    void set(std::size_t row, std::size_t column, std::string text);
    Sheet finish();

private:
    Sheet rows_;
    std::size_t widest_ = 0;
};

}  // namespace moltra::platform
