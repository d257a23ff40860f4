#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace moltra {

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

// The number formats of one workbook, whatever its file kind: the format
// codes the workbook defines itself, by format id; the format id of each
// cell format (the index a number cell carries: an .xlsx cell's style, an
// .xls cell's XF record); and its date system. Ids the workbook does not
// define are the built-in formats.
class WorkbookFormats {
public:
    void addFormatCode(unsigned formatId, std::string code);
    // Cell formats are numbered in the order they are added, from 0.
    void addCellFormat(unsigned formatId);
    void setDate1904(bool date1904) { date1904_ = date1904; }

    // The text a number cell of cell format `cellFormat` shows; General for
    // a cell format the workbook does not have.
    std::string text(double value, std::size_t cellFormat) const;

private:
    std::map<unsigned, std::string> codes_;
    std::vector<unsigned> cellFormats_;
    bool date1904_ = false;
};

}  // namespace moltra
