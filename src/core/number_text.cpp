#include "core/number_text.h"

#include <cmath>
#include <cstdlib>

#include "core/decimal_digits.h"

namespace moltra {

namespace {

// Digits in plain positional form: "152", "0.05", "1.5".
std::string positional(const DecimalDigits& d) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    std::string whole = d.integerDigits();
    out += whole.empty() ? "0" : whole;
    int decimals = static_cast<int>(d.digits.size()) - d.pointPos;
    if (decimals > 0) out += "." + d.fractionDigits(decimals);
    return out;
}

// Mantissa and exponent in the spreadsheet's form: "1.23457E+11", "1E-07".
std::string scientific(const DecimalDigits& d) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int exponent = d.pointPos - 1;
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
}

// Whole numbers of ordinary size, by far the most common cells, need no
// digit rounding.
bool smallWhole(double value, double limit) { return std::fabs(value) < limit && std::trunc(value) == value; }

std::string basicText(double value, int significant) {
    if (smallWhole(value, significant == 15 ? 1e15 : 1e7))
        return std::to_string(static_cast<long long>(value));
    if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    DecimalDigits d = DecimalDigits::of(value, significant);
    if (d.isZero()) return "0";
    int exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= significant) return scientific(d);
    return positional(d);
}

}  // namespace

std::string generalNumberText(double value) {
    constexpr int width = 11;
    if (smallWhole(value, 1e11)) return std::to_string(static_cast<long long>(value));
    if (!std::isfinite(value)) return "#NUM!";
    DecimalDigits d = DecimalDigits::of(value);
    if (d.isZero()) return "0";
    int exponent = d.pointPos - 1;
    if (exponent >= -4 && exponent < width) {
        // Whatever fits beside the integer digits and the point.
        int intDigits = exponent >= 0 ? exponent + 1 : 1;
        DecimalDigits fixed = d;
        fixed.roundToFraction(intDigits >= width - 1 ? 0 : width - intDigits - 1);
        if (fixed.isZero()) return "0";
        if (fixed.pointPos <= width) return positional(fixed);
    }
    // "E+XX" takes four of the eleven places, the point one more.
    DecimalDigits sci = d;
    sci.roundToSignificant(width - 5);
    if (std::abs(sci.pointPos - 1) >= 100) sci.roundToSignificant(width - 6);
    return scientific(sci);
}

std::string basicDoubleText(double value) { return basicText(value, 15); }

std::string basicSingleText(float value) { return basicText(static_cast<double>(value), 7); }

}  // namespace moltra
