#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/run_failure.h"

namespace moltra {
namespace {

TEST(CoreNumbers, NumberTest) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"152", true},   {" 152 ", true}, {"-3", true},    {"+3", true},     {"2.5", true},   {".5", true},
        {"12.", true},   {"1e3", true},   {"1E-05", true}, {"0152", true},   {"", false},     {"NULL", false},
        {" ", false},    {"abc", false},  {"1.2.3", false}, {"1e", false},   {"-", false},    {".", false},
        {"12a", false},  {"1 2", false},  {"0x10", false}, {"1,5", false},   {"inf", false},  {"nan", false},
        {"1e999", false}, {" 5", true},   {"3.6", true},   {"-.5e+2", true}, {"2001.0", true}, {"05", true},
        {"+ 5", false},   {"5-", false},  {"1e5.5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

// A number too large for any number type is still written as a number: the
// import tells such a cell from a word by this.
TEST(CoreNumbers, NumberFormHoldsNumbersTooLargeToHold) {
    const std::string digits310 = "1" + std::string(309, '0');
    for (const std::string& text : {std::string("1e999"), std::string("-1e999"), std::string(" 1.8e308 "), digits310,
                                    std::string("152"), std::string("-9")}) {
        EXPECT_TRUE(hasNumberForm(text)) << text;
    }
    EXPECT_FALSE(isNumeric(digits310));
    for (const char* text : {"", "abc", "1e", "1,5", "inf", "12a", "A"}) EXPECT_FALSE(hasNumberForm(text)) << text;
}

TEST(CoreNumbers, WholeNumberRoundsHalvesToEven) {
    struct Case {
        double value;
        std::int32_t whole;
    } cases[] = {{2.5, 2},   {3.5, 4},     {150.5, 150}, {151.5, 152}, {-2.5, -2}, {2.6, 3}, {3.6, 4}, {0.5, 0},
                 {2.4, 2},   {0.5, 0},     {1.5, 2},     {-0.4, 0},    {2147483647.0, 2147483647},
                 {-2147483648.0, std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.value), c.whole) << c.value;
}

TEST(CoreNumbers, WholeNumberFailsOnOverflowAndNonNumbers) {
    for (double v : {2147483648.0, -2147483649.0, 1e300, std::nan("")}) {
        try {
            wholeNumber(v);
            ADD_FAILURE() << v;
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::Overflow);
        }
    }
    try {
        wholeNumber("abc", "Number of Loci");
        ADD_FAILURE();
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind(), RunFailure::Kind::NotANumber);
        EXPECT_NE(std::string(f.what()).find("Number of Loci"), std::string::npos);
    }
    EXPECT_EQ(wholeNumber(" 2.5 "), 2);
    EXPECT_EQ(wholeNumber(" 5"), 5);
    EXPECT_EQ(wholeNumber("150.5"), 150);
    for (const char* text : {"1e999", "2147483648", "-2147483648.6"}) {
        try {
            wholeNumber(text, "Number of Loci");
            ADD_FAILURE() << text;
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::Overflow) << text;
            // The user is told which box holds which number.
            EXPECT_EQ(std::string(f.what()), "Overflow: '" + std::string(text) +
                                                 "' is beyond the whole numbers -2147483648 to 2147483647 "
                                                 "(Number of Loci).");
        }
    }
    EXPECT_THROW(wholeNumber16(40000.0), RunFailure);
    EXPECT_EQ(wholeNumber16(32767.4), 32767);
}

TEST(CoreNumbers, CheckedArithmetic) {
    EXPECT_THROW(checkedAdd(std::numeric_limits<std::int32_t>::max(), 1), RunFailure);
    EXPECT_THROW(checkedMul(65536, 65536), RunFailure);
    EXPECT_EQ(checkedMul(2, 12), 24);
    try {
        checkedDiv(1.0, 0.0);
        ADD_FAILURE();
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind(), RunFailure::Kind::DivisionByZero);
    }
}

TEST(CoreNumbers, SingleFormIsShortestWithSevenDigitsAtMost) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1995, "1995"},          {2000.5, "2000.5"},     {0.1, "0.1"},           {-3, "-3"},
        {0, "0"},                {-0.0, "0"},            {1234567, "1234567"},   {12345678, "1.234568E+07"},
        {0.0001, "0.0001"},      {0.00001, "1E-05"},     {1.0 / 3, "0.3333333"}, {2001.25, "2001.25"},
        {123456.78, "123456.8"}, {1e20, "1E+20"},        {0.5, "0.5"},           {100, "100"},
        {0.25, "0.25"},          {1, "1"},               {2001, "2001"},         {2001.5, "2001.5"},
        {20010101, "2.00101E+07"}, {16777217, "1.677722E+07"}, {9999999, "9999999"}, {-0.001, "-0.001"},
    };
    for (const auto& c : cases) EXPECT_EQ(singleForm(c.value), c.text) << c.value;
    EXPECT_THROW(singleForm(1e39), RunFailure);
    EXPECT_THROW(singleForm(-1e300), RunFailure);
}

TEST(CoreNumbers, SingleValueIsTheNearestSingleOrNothingBeyondItsRange) {
    const float top = std::numeric_limits<float>::max();
    struct Case {
        double value;
        std::optional<float> single;
    } cases[] = {
        {1995, 1995.0f},       {2000.1, 2000.1f},      {-0.5, -0.5f},   {1e-50, 0.0f},
        {3.4028235e38, top},   {3.40282356e38, top},   {-3.4028235e38, -top},
        {3.40282357e38, {}},   {1e39, {}},             {-1e300, {}},    {std::numeric_limits<double>::infinity(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(singleValue(c.value), c.single) << c.value;
}

TEST(CoreNumbers, DoubleGeneralForm) {
    EXPECT_EQ(doubleForm(0.1), "0.1");
    EXPECT_EQ(doubleForm(123456789012345.0), "123456789012345");
    EXPECT_EQ(doubleForm(1e15), "1E+15");
    EXPECT_EQ(doubleForm(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(doubleForm(0.25), "0.25");
    EXPECT_EQ(doubleForm(1), "1");
    EXPECT_EQ(doubleForm(0), "0");
    EXPECT_EQ(generalForm(2001.5, 7), "2001.5");
}

TEST(CoreNumbers, PrintFormHasItsBlanks) {
    EXPECT_EQ(printForm(2), " 2 ");
    EXPECT_EQ(printForm(-2), "-2 ");
    EXPECT_EQ(printForm(2001.5), " 2001.5 ");
    EXPECT_EQ(printForm(5), " 5 ");
    EXPECT_EQ(printForm(2001), " 2001 ");
    EXPECT_EQ(printForm(20010101), " 2.00101E+07 ");
    EXPECT_EQ(strForm(2), " 2");
    EXPECT_EQ(strForm(-2.5), "-2.5");
}

}  // namespace
}  // namespace moltra
