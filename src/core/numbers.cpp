#include "core/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/run_failure.h"

namespace moltra {

namespace {

constexpr const char* kBeyondWhole = "is beyond the whole numbers -2147483648 to 2147483647";

bool fitsWhole(double value) {
    const double r = std::nearbyint(value);
    return r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
           r <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

// The message of an overflow, naming what overflowed when it is known.
std::string overflow(const std::string& numbers, std::string_view what) {
    std::string message = "Overflow: " + numbers + " " + kBeyondWhole;
    if (!what.empty()) message += " (" + std::string(what) + ")";
    return message + ".";
}

bool isBlank(char c) { return c == ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the trimmed number text if `text` is numeric.
std::optional<std::string_view> numericCore(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view core = text.substr(b, e - b);
    std::size_t i = 0;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < core.size(); ++i) {
        if (isDigit(core[i])) {
            ++digits;
        } else if (core[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
        ++i;
        if (i < core.size() && (core[i] == '+' || core[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < core.size() && isDigit(core[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != core.size()) return std::nullopt;
    return core;
}

}  // namespace

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

bool hasNumberForm(std::string_view text) { return numericCore(text).has_value(); }

std::optional<double> parseNumber(std::string_view text) {
    auto core = numericCore(text);
    if (!core) return std::nullopt;
    std::string buffer(*core);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(buffer.c_str(), &end);
    if (std::isinf(v) || std::isnan(v)) return std::nullopt;  // beyond any number the program can hold
    return v;
}

std::int32_t wholeNumber(double value) {
    if (std::isnan(value)) throw RunFailure(RunFailure::Kind::Overflow, "Overflow: a value that is not a number.");
    if (!fitsWhole(value)) throw RunFailure(RunFailure::Kind::Overflow, overflow(generalForm(value, 15), {}));
    return static_cast<std::int32_t>(std::nearbyint(value));  // default rounding mode: halves to even
}

std::int32_t wholeNumber(std::string_view text, std::string_view what) {
    auto v = parseNumber(text);
    // A number too large for any numeric type ("1e999") is an overflow, not a
    // text that fails to be a number.
    if ((!v && numericCore(text)) || (v && !fitsWhole(*v)))
        throw RunFailure(RunFailure::Kind::Overflow, overflow("'" + std::string(text) + "'", what));
    if (!v) {
        std::string message = "Type mismatch: '" + std::string(text) + "' is not a number";
        if (!what.empty()) message += " (" + std::string(what) + ")";
        throw RunFailure(RunFailure::Kind::NotANumber, message + ".");
    }
    return wholeNumber(*v);
}

std::int16_t wholeNumber16(double value) {
    std::int32_t v = wholeNumber(value);
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow: " + std::to_string(v) + " is beyond -32768 to 32767.");
    return static_cast<std::int16_t>(v);
}

std::optional<float> singleValue(double value) {
    const auto single = static_cast<float>(value);
    if (std::isinf(single)) return std::nullopt;
    return single;
}

std::int32_t checkedAdd(std::int32_t a, std::int32_t b, std::string_view what) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw RunFailure(RunFailure::Kind::Overflow, overflow(std::to_string(a) + " + " + std::to_string(b), what));
    return r;
}

std::int32_t checkedMul(std::int32_t a, std::int32_t b, std::string_view what) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw RunFailure(RunFailure::Kind::Overflow, overflow(std::to_string(a) + " x " + std::to_string(b), what));
    return r;
}

double checkedDiv(double a, double b) {
    if (b == 0.0) throw RunFailure(RunFailure::Kind::DivisionByZero, "Division by zero.");
    return a / b;
}

std::string generalForm(double value, int digits) {
    if (value == 0.0 || std::isnan(value)) return "0";
    if (std::isinf(value)) throw RunFailure(RunFailure::Kind::Overflow, "Overflow: a number beyond any the program can hold.");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    std::string s(buf);
    // C writes "e+07"; the target programs read the form "E+07".
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    return s;
}

std::string singleForm(double value) {
    // Through float first: the value the program holds is a single. A value
    // beyond its range cannot be held (and its cast would be undefined).
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw RunFailure(RunFailure::Kind::Overflow,
                         "Overflow: " + generalForm(value, 15) + " is beyond the single-precision numbers.");
    return generalForm(static_cast<double>(static_cast<float>(value)), 7);
}

std::string doubleForm(double value) { return generalForm(value, 15); }

std::string strForm(double value) {
    std::string s = singleForm(value);
    return s[0] == '-' ? s : " " + s;
}

std::string printForm(double value) { return strForm(value) + " "; }

}  // namespace moltra
