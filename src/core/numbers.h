#pragma once
// The text and number rules every writer shares. Each rule is one function so
// that output stays identical wherever it is used. Numbers are written with
// a point whatever the user's locale: every target program reads them as C
// does, and would take "0,5" for 0 (or, in Fortran, for two values).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moltra {

// A text is numeric when it reads as a decimal number: optional blanks
// around it, an optional sign, digits with at most one decimal point (at
// least one digit), an optional exponent. Empty text and "NULL" are not.
bool isNumeric(std::string_view text);
// Whether the text is written as isNumeric reads a number, however large:
// "1e999" is, though no number type holds it and isNumeric refuses it.
bool hasNumberForm(std::string_view text);
// The value of a numeric text; nothing for a text that is not numeric.
std::optional<double> parseNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Throws RunFailure(Overflow) outside the 32-bit signed range.
std::int32_t wholeNumber(double value);
// The whole-number value of a numeric text; RunFailure(NotANumber) when the
// text is not numeric, RunFailure(Overflow) when it is too large (also for
// "1e999", which no number type holds). `what` names the box or cell for
// the message.
std::int32_t wholeNumber(std::string_view text, std::string_view what = {});
// Same for a 16-bit whole number, where a count is held in one.
std::int16_t wholeNumber16(double value);
// The value held as a single-precision number (nearest single); nothing
// when that rounds beyond the single-precision range.
std::optional<float> singleValue(double value);

// Checked 32-bit arithmetic for counters that the target formats expect in
// 32 bits: RunFailure(Overflow) instead of wrapping. `what` names the boxes
// the numbers came from, for the message.
std::int32_t checkedAdd(std::int32_t a, std::int32_t b, std::string_view what = {});
std::int32_t checkedMul(std::int32_t a, std::int32_t b, std::string_view what = {});
// RunFailure(DivisionByZero) for a zero divisor.
double checkedDiv(double a, double b);

// General format of a number: at most `digits` significant digits, no
// trailing zeros, exponent form ("1.234568E+07", "1E-05") when the decimal
// exponent is 7 or more (15 for double precision) or below -4. Always "."
// as decimal point.
std::string generalForm(double value, int digits);
// The shortest form of a single-precision number (1995, 2000.5);
// RunFailure(Overflow) beyond the single-precision range.
std::string singleForm(double value);
// The general form of a double-precision number (15 significant digits).
std::string doubleForm(double value);
// Print form: a blank (or the minus sign), the general single-precision
// form, then a blank: " 2 ", "-2 ".
std::string printForm(double value);
// Like printForm but without the trailing blank (" 2", "-2").
std::string strForm(double value);

}  // namespace moltra
