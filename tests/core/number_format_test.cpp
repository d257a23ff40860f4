#include "core/number_format.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

namespace moltra::platform {
namespace {

struct FormatCase {
    double value;
    const char* code;
    const char* shown;
};

// Cases beyond those of cell-kinds.xlsx: rounding on the decimal digits, the
// choice of section, carries, and the calendar's odd corners.
TEST(PlatformNumberFormat, ShowsNumbersAsTheSpreadsheetDoes) {
    const FormatCase cases[] = {
        {2.675, "0.00", "2.68"},          // binary 2.67499999... still rounds up
        {-2.5, "0", "-3"},                // half away from zero
        {0.5, "#", "1"},
        {0.4, "#", ""},                   // nothing shows for an optional zero
        {1, "#.##", "1."},
        {1.5, "0.0#", "1.5"},
        {1.5, "0.0?", "1.5 "},
        {5, "???", "  5"},
        {0, "0;-0;\"zero\"", "zero"},     // third section for zero
        {0, "0;-0;;@", ""},               // empty zero section
        {-5, "0;(0)", "(5)"},             // second section takes the magnitude
        {-5, "0", "-5"},                  // one section keeps the sign
        {1234567, "#,##0,", "1,235"},     // trailing comma scales by 1000
        {1234567, "0.0,,\" M\"", "1.2 M"},
        {5551234, "000-0000", "555-1234"},
        {9.999, "0.00E+00", "1.00E+01"},  // rounding carries into the exponent
        {0.00012, "0.0E-0", "1.2E-4"},
        {12345, "##0.0E+0", "12.3E+3"},
        {5, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", " 5 "},
        {5, "[Red]0", "5"},
        {5, "[$\xe2\x82\xac-407] 0", "\xe2\x82\xac 5"},
        {15, "[>10]0;0.0", "15"},         // conditions fall back to General
        {1.25, "# ?/?", "1.25"},          // so do fractions
        {60, "yyyy-mm-dd", "1900-02-29"}, // the 1900 calendar's leap day
        {61, "yyyy-mm-dd", "1900-03-01"},
        {1, "d/m/yy", "1/1/00"},
        {38000.99999999, "yyyy-mm-dd hh:mm:ss", "2004-01-15 00:00:00"},  // rounds into the next day
        {1.5, "[h]:mm:ss", "36:00:00"},
        {0.000011574, "mm:ss.00", "00:01.00"},
        {0.25, "h AM/PM", "6 AM"},
        {0.75, "hh:mm a/p", "06:00 p"},
        {38000, "dddd, mmmm d", "Wednesday, January 14"},
        {38000, "mmmmm", "J"},
        {38000, "General", "38000"},
        {0.5, "General\" cM\"", "0.5 cM"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.code, false), c.shown) << c.code << " " << c.value;
}

TEST(PlatformNumberFormat, The1904CalendarStartsIn1904) {
    EXPECT_EQ(formatNumber(0, "yyyy-mm-dd", true), "1904-01-01");
    EXPECT_EQ(formatNumber(38000, "yyyy-mm-dd", true), "2008-01-15");
}

TEST(PlatformNumberFormat, GeneralFitsElevenCharacters) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.5, "-0.5"},
        {99999999999.0, "99999999999"},
        {99999999999.5, "1E+11"},  // rounding would need a twelfth digit
        {1234.56789012345, "1234.56789"},
        {0.0001, "0.0001"},
        {0.00001234, "1.234E-05"},
        {-1.5e300, "-1.5E+300"},
        {1e-300, "1E-300"},
    };
    for (const auto& [v, shown] : cases) EXPECT_EQ(generalNumberText(v), shown) << v;
}

TEST(PlatformNumberFormat, BasicTextOfDoublesAndSingles) {
    const std::pair<double, const char*> doubles[] = {
        {444.555, "444.555"}, {0.1 + 0.2, "0.3"},        {-12, "-12"},         {1e15, "1E+15"},
        {123456789012345, "123456789012345"},            {0.0001, "0.0001"},   {0.00001, "1E-05"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& [v, text] : doubles) EXPECT_EQ(basicDoubleText(v), text) << v;
    EXPECT_EQ(basicSingleText(0.1f), "0.1");
    EXPECT_EQ(basicSingleText(1.0f / 3), "0.3333333");
    EXPECT_EQ(basicSingleText(16777216.0f), "1.677722E+07");
}

}  // namespace
}  // namespace moltra::platform
