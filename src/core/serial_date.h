#pragma once

#include <string>

namespace moltra {

// A calendar date and time of day taken from a day count.
struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 6;  // 0 = Sunday
};

// A spreadsheet serial (days since 1900-01-00, or since 1904-01-01 in the 1904
// system), keeping the spreadsheet's fictitious 1900-02-29 as serial 60 so that
// serials read the same as the spreadsheet shows them. Milliseconds are rounded.
DateTimeParts fromSpreadsheetSerial(double serial, bool date1904);

// An Access date: days since 1899-12-30; before that day the fraction still
// counts forward from midnight (-1.25 is 1899-12-29 06:00). Whole seconds.
DateTimeParts fromAccessDate(double days);

// "YYYY-MM-DD", "HH:MM:SS" or both joined by a blank.
std::string isoDateTimeText(const DateTimeParts& parts, bool withDate, bool withTime);

}  // namespace moltra
