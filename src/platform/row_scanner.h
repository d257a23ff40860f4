#pragma once

#include <functional>
#include <string_view>

namespace moltra::platform {

// Finds each <row> element of a worksheet part's <sheetData> in the raw XML,
// so that rows can be parsed one at a time: a whole sheet of ten million
// cells as one document tree would take gigabytes. Rows never nest and hold
// no markup other than elements, so their bounds are found by scanning tags.
// Calls `row` with the text of each row element, from "<row" to its end.
// Returns false (having called nothing) when the text is not UTF-8 or
// ASCII-compatible XML whose sheetData can be scanned; the caller then parses
// the part as a whole.
bool forEachRowElement(std::string_view xml, const std::function<void(std::string_view)>& row);

}  // namespace moltra::platform
