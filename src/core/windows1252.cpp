#include "core/windows1252.h"

#include "core/byte_words.h"
#include "core/utf8.h"

namespace moltra {

namespace {

// Windows-1252 bytes 0x80..0x9F and the code points they stand for; the
// five codes Windows-1252 leaves unassigned stand for the C1 controls of
// the same value, as Windows maps them.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t fromWindows1252(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

std::string toWindows1252(std::string_view utf8) {
    if (bytewords::isAscii(utf8)) return std::string(utf8);
    std::u32string cps;
    if (!utf8::decodeAll(utf8, cps)) return std::string(utf8);
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp) mapped = static_cast<char>(0x80 + k);
        out.push_back(mapped);
    }
    return out;
}

}  // namespace moltra
