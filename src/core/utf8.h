#pragma once
// Strict UTF-8, the one decoder of the program: the reader decides with it
// whether a file is UTF-8 or Windows-1252, and the writers whether a text
// converts to Windows-1252 and how many characters it has. An overlong
// form, a surrogate, a code point beyond U+10FFFF, a stray or missing
// continuation byte: any of them means the text is not UTF-8. (The
// Windows-1252 bytes C0 A0, a capital A grave and a no-break space, would
// otherwise read as one blank.)
//
// Text inside the program is UTF-8 whatever its source, so widths, cuts and
// padding count characters: one character is one byte of the file written.
#include <cstddef>
#include <string>
#include <string_view>

namespace moltra::utf8 {

// decode() of bytes that end inside a character: the bytes that follow,
// if any, decide.
inline constexpr int kIncomplete = -1;

// The character at the start of the `n` bytes at `s` (n >= 1): its length
// in bytes (1 to 4) with its code point in `cp`; 0 when the bytes there are
// not a character; kIncomplete when its lead byte asks for more bytes than
// there are (the bytes present are not looked at).
inline int decode(const unsigned char* s, std::size_t n, char32_t& cp) {
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const unsigned char b = s[0];
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0) return 0;
    if (static_cast<std::size_t>(len) > n) return kIncomplete;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const unsigned char c = s[k];
        if ((c >> 6) != 2) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The code points of a whole text; false (and `out` in part) when the
// text is not UTF-8, a character cut off at its end included.
bool decodeAll(std::string_view text, std::u32string& out);
// Whether the whole text is UTF-8.
bool isValid(std::string_view text);

}  // namespace moltra::utf8

namespace moltra {

// Where to cut a text to at most n characters: the byte length of its first
// n characters (all of a shorter text). Text that is not valid UTF-8 counts
// one character a byte.
std::size_t textCutPoint(std::string_view text, std::size_t n);
// The number of characters of a text (bytes, when it is not valid UTF-8).
std::size_t textLength(std::string_view text);
// Blanks appended until the text is n characters long (a longer text is
// left as it is).
void padToLength(std::string& text, std::size_t n);

}  // namespace moltra
