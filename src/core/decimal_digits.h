#pragma once

#include <string>

namespace moltra {

// A finite double as decimal digits: value = 0.d1d2d3... x 10^(pointPos),
// so "152" is digits "152" with pointPos 3 and "0.05" is "5" with pointPos -1.
// Zero has empty digits. Rounding works on these digits, half away from zero,
// which is how spreadsheets and Basic round for display (2.5 -> 3, 0.125 ->
// 0.13), unlike printf's rounding of the binary value.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros
    int pointPos = 0;

    // The value with at most `significant` digits (1..17), each step rounded
    // half away from zero.
    static DecimalDigits of(double value, int significant = 15);

    bool isZero() const { return digits.empty(); }
    // Keeps at most n significant digits.
    void roundToSignificant(int n);
    // Keeps at most n digits after the decimal point (n may be negative).
    void roundToFraction(int n);
    // The digits before the point ("" for a value below 1).
    std::string integerDigits() const;
    // Exactly n digits after the point, zero-filled.
    std::string fractionDigits(int n) const;
};

}  // namespace moltra
