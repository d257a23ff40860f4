#include "core/number_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/decimal_digits.h"
#include "core/number_text.h"
#include "core/serial_date.h"

namespace moltra {

namespace {

enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent, General, DatePart, AmPm, Elapsed };

struct Token {
    Kind kind;
    std::string text;  // literal text; AM/PM spelling; exponent "E+" / "e-"
    char ch = 0;       // digit placeholder; lower-case date letter
    int count = 0;     // length of a date letter run
};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != lower(word[i])) return false;
    return true;
}

std::vector<std::string_view> splitSections(std::string_view code) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            bracket = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == ';') {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(code.substr(start));
    return out;
}

bool hasCondition(std::string_view section) {
    for (std::size_t i = 0; i + 1 < section.size(); ++i)
        if (section[i] == '[' && (section[i + 1] == '<' || section[i + 1] == '>' || section[i + 1] == '='))
            return true;
    return false;
}

void addLiteral(std::vector<Token>& toks, std::string_view text) {
    if (!toks.empty() && toks.back().kind == Kind::Literal)
        toks.back().text += text;
    else
        toks.push_back({Kind::Literal, std::string(text)});
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> toks;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        char lc = lower(c);
        if (c == '"') {
            auto end = s.find('"', i + 1);
            if (end == std::string_view::npos) end = s.size();
            addLiteral(toks, s.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < s.size()) addLiteral(toks, s.substr(++i, 1));
        } else if (c == '_') {
            ++i;
            addLiteral(toks, " ");
        } else if (c == '*') {
            ++i;  // a fill repeats to the column's width: nothing in a text export
        } else if (c == '[') {
            auto end = s.find(']', i + 1);
            if (end == std::string_view::npos) end = s.size();
            std::string_view inner = s.substr(i + 1, end - i - 1);
            i = end;
            if (!inner.empty() && inner[0] == '$') {
                // [$symbol-locale]: the symbol shows, the locale does not
                addLiteral(toks, inner.substr(1, inner.find('-') - 1));
            } else if (!inner.empty()) {
                char e = lower(inner[0]);
                bool elapsed = e == 'h' || e == 'm' || e == 's';
                for (char x : inner) elapsed = elapsed && lower(x) == e;
                if (elapsed) toks.push_back({Kind::Elapsed, {}, e, static_cast<int>(inner.size())});
                // colours and other tags show nothing
            }
        } else if (c == '0' || c == '#' || c == '?') {
            toks.push_back({Kind::Digit, {}, c});
        } else if (c == '.') {
            toks.push_back({Kind::Point, {}});
        } else if (c == ',') {
            toks.push_back({Kind::Comma, {}});
        } else if (c == '%') {
            toks.push_back({Kind::Percent, {}});
        } else if (lc == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            toks.push_back({Kind::Exponent, std::string(s.substr(i, 2))});
            ++i;
        } else if (startsWithNoCase(s, i, "general")) {
            toks.push_back({Kind::General, {}});
            i += 6;
        } else if (startsWithNoCase(s, i, "am/pm")) {
            toks.push_back({Kind::AmPm, std::string(s.substr(i, 5))});
            i += 4;
        } else if (startsWithNoCase(s, i, "a/p")) {
            toks.push_back({Kind::AmPm, std::string(s.substr(i, 3))});
            i += 2;
        } else if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'h' || lc == 's' || lc == 'e') {
            std::size_t j = i;
            while (j < s.size() && lower(s[j]) == lc) ++j;
            int count = static_cast<int>(j - i);
            if (lc == 'e') {
                toks.push_back({Kind::DatePart, {}, 'y', 4});
            } else {
                toks.push_back({Kind::DatePart, {}, lc, count});
            }
            i = j - 1;
        } else if (c == '@') {
            // the text placeholder has nothing to show for a number
        } else {
            addLiteral(toks, s.substr(i, 1));
        }
    }
    return toks;
}

bool isDateFormat(const std::vector<Token>& toks) {
    for (const auto& t : toks)
        if (t.kind == Kind::DatePart || t.kind == Kind::Elapsed || t.kind == Kind::AmPm) return true;
    return false;
}

std::string pad(long long v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width) s.insert(0, "0");
    return s;
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string renderDate(const std::vector<Token>& toks, double serial, bool date1904) {
    if (serial < 0 || serial > 2958466) return generalNumberText(serial);
    bool twelveHour = false;
    int subsecondDigits = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Kind::AmPm) twelveHour = true;
        bool seconds = (toks[i].kind == Kind::DatePart || toks[i].kind == Kind::Elapsed) && toks[i].ch == 's';
        if (seconds && i + 1 < toks.size() && toks[i + 1].kind == Kind::Point) {
            for (std::size_t j = i + 2; j < toks.size() && toks[j].kind == Kind::Digit; ++j) ++subsecondDigits;
        }
    }
    if (subsecondDigits > 3) subsecondDigits = 3;
    double unit = 86400.0 * std::pow(10.0, subsecondDigits);
    serial = std::round(serial * unit) / unit;
    DateTimeParts p = fromSpreadsheetSerial(serial, date1904);

    // A run of m is minutes right after hours or right before seconds.
    auto neighbour = [&](std::size_t i, int step) -> char {
        for (long j = static_cast<long>(i) + step; j >= 0 && j < static_cast<long>(toks.size()); j += step) {
            const auto& t = toks[static_cast<std::size_t>(j)];
            if (t.kind == Kind::DatePart || t.kind == Kind::Elapsed) return t.ch;
        }
        return 0;
    };

    std::string out;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Elapsed: {
            double perDay = t.ch == 'h' ? 24.0 : t.ch == 'm' ? 1440.0 : 86400.0;
            out += pad(static_cast<long long>(std::floor(serial * perDay + 1e-9)), t.count);
            break;
        }
        case Kind::AmPm: {
            bool pm = p.hour >= 12;
            bool upper = std::isupper(static_cast<unsigned char>(t.text[0])) != 0;
            std::string word = t.text.size() == 3 ? (pm ? "P" : "A") : (pm ? "PM" : "AM");
            if (!upper)
                for (auto& c : word) c = lower(c);
            out += word;
            break;
        }
        case Kind::Point:
            if (i > 0 && (toks[i - 1].kind == Kind::DatePart || toks[i - 1].kind == Kind::Elapsed) &&
                toks[i - 1].ch == 's' && subsecondDigits > 0) {
                std::string ms = pad(p.millisecond, 3);
                out += "." + ms.substr(0, static_cast<std::size_t>(subsecondDigits));
                while (i + 1 < toks.size() && toks[i + 1].kind == Kind::Digit) ++i;
            } else {
                out += '.';
            }
            break;
        case Kind::Digit:
            out += t.ch == '?' ? ' ' : t.ch;
            break;
        case Kind::Comma:
            out += ',';
            break;
        case Kind::Percent:
            out += '%';
            break;
        case Kind::DatePart:
            switch (t.ch) {
            case 'y':
                out += t.count <= 2 ? pad(p.year % 100, 2) : pad(p.year, 4);
                break;
            case 'd':
                if (t.count <= 2) out += pad(p.day, t.count);
                else if (t.count == 3) out += std::string(kDays[p.weekday]).substr(0, 3);
                else out += kDays[p.weekday];
                break;
            case 'h': {
                int h = p.hour;
                if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
                out += pad(h, t.count >= 2 ? 2 : 1);
                break;
            }
            case 's':
                out += pad(p.second, t.count >= 2 ? 2 : 1);
                break;
            case 'm':
                if (t.count <= 2 && (neighbour(i, -1) == 'h' || neighbour(i, 1) == 's')) {
                    out += pad(p.minute, t.count);
                } else if (t.count <= 2) {
                    out += pad(p.month, t.count);
                } else {
                    std::string name = kMonths[p.month - 1];
                    out += t.count == 3 ? name.substr(0, 3) : t.count == 4 ? name : name.substr(0, 1);
                }
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return out;
}

// Digits of one side of the point placed into its placeholders.
struct NumberLayout {
    std::size_t mantissaEnd;    // index of the exponent token, or size
    std::size_t point;          // index of the point, or mantissaEnd
    std::vector<std::size_t> intDigits, fracDigits, expDigits;
    std::vector<bool> groupingComma;  // per token: a comma that groups thousands
    std::vector<bool> scalingComma;   // per token: a comma that divides by 1000
};

NumberLayout layout(const std::vector<Token>& toks) {
    NumberLayout l;
    l.mantissaEnd = toks.size();
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == Kind::Exponent) {
            l.mantissaEnd = i;
            break;
        }
    l.point = l.mantissaEnd;
    for (std::size_t i = 0; i < l.mantissaEnd; ++i)
        if (toks[i].kind == Kind::Point) {
            l.point = i;
            break;
        }
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind != Kind::Digit) continue;
        if (i < l.point) l.intDigits.push_back(i);
        else if (i < l.mantissaEnd) l.fracDigits.push_back(i);
        else l.expDigits.push_back(i);
    }
    l.groupingComma.assign(toks.size(), false);
    l.scalingComma.assign(toks.size(), false);
    for (std::size_t i = 0; i < l.mantissaEnd; ++i) {
        if (toks[i].kind != Kind::Comma) continue;
        bool digitBefore = false, digitAfterInInteger = false, digitAfter = false;
        for (std::size_t j = 0; j < i; ++j) digitBefore = digitBefore || toks[j].kind == Kind::Digit;
        for (std::size_t j = i + 1; j < l.mantissaEnd; ++j) {
            if (toks[j].kind != Kind::Digit) continue;
            digitAfter = true;
            if (j < l.point) digitAfterInInteger = true;
        }
        if (i < l.point && digitBefore && digitAfterInInteger)
            l.groupingComma[i] = true;
        else if (digitBefore && !digitAfterInInteger && (i < l.point || !digitAfter))
            l.scalingComma[i] = true;
    }
    return l;
}

void emitLiteralToken(const Token& t, std::string& out) {
    if (t.kind == Kind::Literal) out += t.text;
    else if (t.kind == Kind::Percent) out += '%';
    else if (t.kind == Kind::Comma) out += ',';
}

std::string renderNumber(const std::vector<Token>& toks, double v /* >= 0 */) {
    NumberLayout l = layout(toks);
    bool grouping = false;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (l.groupingComma[i]) grouping = true;
        if (l.scalingComma[i]) v /= 1000.0;
        if (toks[i].kind == Kind::Percent) v *= 100.0;
    }
    int nFrac = static_cast<int>(l.fracDigits.size());
    bool scientific = l.mantissaEnd < toks.size();

    DecimalDigits d = DecimalDigits::of(v);
    long long exponent = 0;
    if (scientific && !d.isZero()) {
        int nInt = static_cast<int>(l.intDigits.size());
        bool engineering = nInt > 1 && [&] {
            for (auto i : l.intDigits)
                if (toks[i].ch == '#') return true;
            return false;
        }();
        auto place = [&](long long e10) {
            if (engineering) {
                long long q = e10 >= 0 ? e10 / nInt : -((-e10 + nInt - 1) / nInt);
                return q * nInt;
            }
            return e10 - (nInt > 0 ? nInt - 1 : -1);
        };
        DecimalDigits original = d;
        exponent = place(original.pointPos - 1);
        d.pointPos = original.pointPos - static_cast<int>(exponent);
        d.roundToFraction(nFrac);
        long long after = place(static_cast<long long>(d.pointPos) - 1 + exponent);
        if (after != exponent && !d.isZero()) {
            // Rounding carried into a new integer digit: move the exponent.
            exponent = after;
            d = original;
            d.pointPos = original.pointPos - static_cast<int>(exponent);
            d.roundToFraction(nFrac);
        }
    } else {
        d.roundToFraction(nFrac);
    }
    std::string intStr = d.integerDigits();
    std::string fracStr = d.fractionDigits(nFrac);

    // The integer side, built from the right.
    std::string rev;
    std::size_t left = intStr.size();
    int emitted = 0;
    auto pushDigit = [&](char c) {
        if (grouping && emitted > 0 && emitted % 3 == 0) rev += ',';
        rev += c;
        ++emitted;
    };
    std::size_t leftmost = l.intDigits.empty() ? l.point : l.intDigits.front();
    for (std::size_t k = l.point; k-- > 0;) {
        const Token& t = toks[k];
        if (t.kind == Kind::Digit) {
            if (left > 0) {
                pushDigit(intStr[--left]);
            } else if (t.ch == '0') {
                pushDigit('0');
            } else if (t.ch == '?') {
                rev += ' ';
            }
            if (k == leftmost)
                while (left > 0) pushDigit(intStr[--left]);
        } else if (!l.groupingComma[k] && !l.scalingComma[k]) {
            std::string lit;
            emitLiteralToken(t, lit);
            rev.append(lit.rbegin(), lit.rend());
        }
    }
    if (l.intDigits.empty())
        while (left > 0) pushDigit(intStr[--left]);
    std::string out(rev.rbegin(), rev.rend());

    // The fraction side and whatever follows it.
    auto lastSignificant = fracStr.find_last_not_of('0');
    std::size_t fracIndex = 0;
    for (std::size_t k = l.point; k < l.mantissaEnd; ++k) {
        const Token& t = toks[k];
        if (t.kind == Kind::Point) {
            out += '.';
        } else if (t.kind == Kind::Digit) {
            bool significant = lastSignificant != std::string::npos && fracIndex <= lastSignificant;
            if (significant || t.ch == '0') out += fracStr[fracIndex];
            else if (t.ch == '?') out += ' ';
            ++fracIndex;
        } else if (!l.scalingComma[k]) {
            emitLiteralToken(t, out);
        }
    }
    if (scientific) {
        const Token& e = toks[l.mantissaEnd];
        out += e.text[0];
        if (exponent < 0) out += '-';
        else if (e.text[1] == '+') out += '+';
        out += pad(exponent < 0 ? -exponent : exponent, static_cast<int>(l.expDigits.size()));
        for (std::size_t k = l.mantissaEnd + 1; k < toks.size(); ++k)
            if (toks[k].kind != Kind::Digit) emitLiteralToken(toks[k], out);
    }
    return out;
}

}  // namespace

std::string builtInFormatCode(int id) {
    switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 5: return "\"$\"#,##0_);\\(\"$\"#,##0\\)";
    case 6: return "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)";
    case 7: return "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)";
    case 8: return "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13: return "# ?\?/?\?";
    case 14: return "m/d/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yyyy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 41: return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
    case 42: return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
    case 43: return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)";
    case 44: return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mm:ss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: return "General";
    }
}

std::string formatNumber(double value, std::string_view formatCode, bool date1904) {
    if (!std::isfinite(value) || formatCode == "General") return generalNumberText(value);
    auto sections = splitSections(formatCode);
    for (auto s : sections)
        if (hasCondition(s)) return generalNumberText(value);
    // Fractions are not worth their complexity here.
    if (formatCode.find('/') != std::string_view::npos && formatCode.find('?') != std::string_view::npos)
        return generalNumberText(value);

    std::string_view section = sections[0];
    bool signed_ = false;
    if (value < 0 && sections.size() >= 2) {
        section = sections[1];
        value = -value;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    } else if (value < 0) {
        signed_ = true;
        value = -value;
    }
    auto toks = tokenize(section);
    if (isDateFormat(toks)) {
        if (signed_) return generalNumberText(-value);
        return renderDate(toks, value, date1904);
    }
    bool hasPlaceholder = false, hasGeneral = false;
    for (const auto& t : toks) {
        hasPlaceholder = hasPlaceholder || t.kind == Kind::Digit;
        hasGeneral = hasGeneral || t.kind == Kind::General;
    }
    std::string body;
    if (hasGeneral || (!hasPlaceholder && section.empty() && sections.size() == 1)) {
        for (const auto& t : toks) {
            if (t.kind == Kind::General) body += generalNumberText(value);
            else emitLiteralToken(t, body);
        }
        if (toks.empty()) body = generalNumberText(value);
    } else if (!hasPlaceholder) {
        for (const auto& t : toks) emitLiteralToken(t, body);
        if (toks.empty() && sections.size() == 1) body = generalNumberText(value);
    } else {
        body = renderNumber(toks, value);
    }
    return signed_ ? "-" + body : body;
}

void WorkbookFormats::addFormatCode(unsigned formatId, std::string code) {
    codes_[formatId] = std::move(code);
}

void WorkbookFormats::addCellFormat(unsigned formatId) { cellFormats_.push_back(formatId); }

std::string WorkbookFormats::text(double value, std::size_t cellFormat) const {
    if (cellFormat >= cellFormats_.size()) return generalNumberText(value);
    const unsigned id = cellFormats_[cellFormat];
    auto it = codes_.find(id);
    if (it != codes_.end()) return formatNumber(value, it->second, date1904_);
    return formatNumber(value, builtInFormatCode(static_cast<int>(id)), date1904_);
}

}  // namespace moltra
