#pragma once

#include <string>
#include <string_view>

namespace moltra::platform {

// The format code of a built-in number format id as an English (United
// States) spreadsheet shows it; "General" for 0 and for ids it does not know.
std::string builtInFormatCode(int id);

// The text a cell holding `value` shows under `formatCode`, as the spreadsheet
// writes it into a text export: sections chosen by sign, digit placeholders
// (0 # ?), grouping and scaling commas, percent, scientific form, quoted and
// escaped literals, padding (_x) as one blank, fills (*x) dropped, colours and
// locale tags dropped, and date and time codes (y m d h s, AM/PM, elapsed
// [h] [m] [s], fractions of a second) with English month and day names.
// Fractions (# ?/?) and conditional sections fall back to General.
std::string formatNumber(double value, std::string_view formatCode, bool date1904);

}  // namespace moltra::platform
