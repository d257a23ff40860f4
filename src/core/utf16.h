#pragma once
// Code points and UTF-16 code units written as UTF-8: text saved as
// "Unicode text", the strings of .xls files and the _xHHHH_ escapes of .xlsx
// cells all arrive in UTF-16, and everything inside the program is UTF-8.
//
// Whatever the units hold, the result is valid UTF-8: a surrogate half
// without its partner, or a value beyond Unicode, becomes U+FFFD. Written as
// is it would make the whole text read as Windows-1252.
#include <cstddef>
#include <string>

namespace moltra {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Writes one code point as UTF-8 at `out`, which has room for four bytes,
// and returns the end of what was written.
inline char* putUtf8(char* out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

inline void appendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, putUtf8(bytes, cp));
}

// Writes the UTF-16 code units unit(0) ... unit(n - 1) as UTF-8 at `out`,
// which has room for three bytes a unit, and moves `out` past them. A high
// surrogate followed by a low one is one character. Unless `final`, a high
// surrogate as the last unit is left unwritten, since its partner may come
// with the next units. Returns the number of units written.
template <class UnitAt>
std::size_t putUtf16(char*& out, std::size_t n, UnitAt&& unit, bool final = true) {
    std::size_t i = 0;
    while (i < n) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00) {  // a high surrogate wants its low partner
            if (i + 1 == n) {
                if (!final) break;
            } else if (const char32_t low = unit(i + 1); low >= 0xDC00 && low < 0xE000) {
                out = putUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        out = putUtf8(out, u);
        ++i;
    }
    return i;
}

// Appends the UTF-16 code units unit(0) ... unit(n - 1) as UTF-8 (see putUtf16).
template <class UnitAt>
void appendUtf16(std::string& out, std::size_t n, UnitAt&& unit) {
    const std::size_t old = out.size();
    out.resize(old + 3 * n);
    char* end = out.data() + old;
    putUtf16(end, n, unit);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace moltra
