#include "core/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace moltra {

namespace {

void trimZeros(DecimalDigits& d) {
    auto last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    d.digits.erase(last + 1);
    auto first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first);
    d.pointPos -= static_cast<int>(first);
}

// Keeps the first `keep` digits, rounding on the next one.
void roundAt(DecimalDigits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.erase(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            auto& c = d.digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    trimZeros(d);
}

}  // namespace

DecimalDigits DecimalDigits::of(double value, int significant) {
    DecimalDigits d;
    if (!std::isfinite(value) || value == 0.0) return d;
    d.negative = value < 0;
    // Seventeen digits identify any double; the display rounding is then
    // done on these decimal digits.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                             std::chars_format::scientific, 16);
    std::string text(buf, res.ptr);
    auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    trimZeros(d);
    d.roundToSignificant(significant);
    return d;
}

void DecimalDigits::roundToSignificant(int n) { roundAt(*this, n); }

void DecimalDigits::roundToFraction(int n) {
    if (digits.empty()) return;
    int keep = pointPos + n;
    if (keep < 0) {
        digits.clear();
        pointPos = 0;
        return;
    }
    if (keep == 0) {
        // Only the rounding digit is left: 0.5 and up becomes one unit.
        if (digits[0] >= '5') {
            digits = "1";
            pointPos = 1 - n;
        } else {
            digits.clear();
            pointPos = 0;
        }
        return;
    }
    roundAt(*this, keep);
}

std::string DecimalDigits::integerDigits() const {
    if (pointPos <= 0) return {};
    std::string out = digits.substr(0, static_cast<std::size_t>(pointPos));
    out.append(static_cast<std::size_t>(pointPos) - out.size(), '0');
    return out;
}

std::string DecimalDigits::fractionDigits(int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) {
        int index = pointPos + i;  // position in digits of the i-th decimal
        char c = '0';
        if (index >= 0 && index < static_cast<int>(digits.size()))
            c = digits[static_cast<std::size_t>(index)];
        out.push_back(c);
    }
    return out;
}

}  // namespace moltra
