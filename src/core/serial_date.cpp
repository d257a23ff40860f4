#include "core/serial_date.h"

#include <cmath>
#include <cstdio>

namespace moltra {

namespace {

// Days since 1970-01-01 to the proleptic Gregorian calendar.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

constexpr long long kDays1899_12_30 = -25569;  // relative to 1970-01-01
constexpr long long kDays1904_01_01 = -24107;

// Splits a millisecond count of one day into the clock fields.
void setClock(DateTimeParts& p, long long ms) {
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
}

void setDate(DateTimeParts& p, long long daysSince1970) {
    civilFromDays(daysSince1970, p.year, p.month, p.day);
    long long w = (daysSince1970 + 4) % 7;  // 1970-01-01 was a Thursday
    p.weekday = static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace

DateTimeParts fromSpreadsheetSerial(double serial, bool date1904) {
    DateTimeParts p;
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return p;
    long long totalMs = std::llround(serial * 86400000.0);
    long long days = totalMs / 86400000;
    setClock(p, totalMs % 86400000);
    if (date1904) {
        setDate(p, kDays1904_01_01 + days);
    } else if (days == 60) {
        setDate(p, kDays1899_12_30 + 60);  // weekday as the spreadsheet counts it
        p.year = 1900;
        p.month = 2;
        p.day = 29;
    } else {
        setDate(p, kDays1899_12_30 + days + (days < 60 ? 1 : 0));
    }
    return p;
}

DateTimeParts fromAccessDate(double days) {
    DateTimeParts p;
    if (!std::isfinite(days) || std::fabs(days) > 3e6) return p;
    double whole = std::trunc(days);
    long long seconds = std::llround(std::fabs(days - whole) * 86400.0);
    long long dayCount = static_cast<long long>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        dayCount += days < 0 ? -1 : 1;
    }
    setDate(p, kDays1899_12_30 + dayCount);
    setClock(p, seconds * 1000);
    return p;
}

std::string isoDateTimeText(const DateTimeParts& p, bool withDate, bool withTime) {
    char buf[64];
    std::string out;
    if (withDate) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
        out = buf;
    }
    if (withTime) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

}  // namespace moltra
