#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace moltra::platform {

// A cell of an .xls worksheet as the spreadsheet shows it, 0-based position.
struct BiffCell {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;
};

// The cells freexl cannot show as the spreadsheet does: booleans (which it
// gives as 1 and 0), error values (which it drops) and the cached results of
// formulas (which it drops), of the BIFF8 worksheet named `sheetName`:
// "TRUE"/"FALSE", "#DIV/0!", the formula's number in the General format or
// its text.
//
// freexl has already read the file by then; anything here that does not
// look as expected (another BIFF version, a damaged container, a sheet not
// found) gives no cells rather than a failure, and the freexl reading
// stands alone.
std::vector<BiffCell> biffValueCells(const std::filesystem::path& path, const std::string& sheetName);

}  // namespace moltra::platform
