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

// The cells freexl cannot show as the spreadsheet does, of the BIFF8
// worksheet named `sheetName`: numbers (which freexl shows without their
// number format, and dates in a fixed form), booleans (which it gives as 1
// and 0), error values (which it drops) and the cached results of formulas
// (which it drops). Numbers, formula results among them, show under their
// cell's number format in the workbook's date system ("0.00", "1/14/2004"),
// booleans as "TRUE"/"FALSE", errors as their code ("#DIV/0!"), text results
// as their text.
//
// freexl has already read the file by then; anything here that does not
// look as expected (another BIFF version, a damaged container, a sheet not
// found) gives no cells rather than a failure, and the freexl reading
// stands alone.
std::vector<BiffCell> biffValueCells(const std::filesystem::path& path, const std::string& sheetName);

}  // namespace moltra::platform
