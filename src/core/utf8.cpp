#include "core/utf8.h"

#include "core/byte_words.h"

namespace moltra::utf8 {

namespace {

// Calls onChar(cp) for each character; false at the first byte that is not
// part of one.
template <class OnChar>
bool walk(std::string_view text, OnChar&& onChar) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        char32_t cp = 0;
        const int len = decode(s + i, n - i, cp);
        if (len <= 0) return false;
        onChar(cp);
        i += static_cast<std::size_t>(len);
    }
    return true;
}

}  // namespace

bool decodeAll(std::string_view text, std::u32string& out) {
    out.clear();
    return walk(text, [&out](char32_t cp) { out.push_back(cp); });
}

bool isValid(std::string_view text) {
    return walk(text, [](char32_t) {});
}

}  // namespace moltra::utf8

namespace moltra {

std::size_t textCutPoint(std::string_view text, std::size_t n) {
    if (text.size() <= n) return text.size();
    if (bytewords::isAscii(text)) return n;
    if (!utf8::isValid(text)) return n;
    // Valid UTF-8: step over n characters, each a lead byte and its
    // continuation bytes.
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::size_t textLength(std::string_view text) {
    if (bytewords::isAscii(text)) return text.size();
    std::size_t characters = 0;
    return utf8::walk(text, [&characters](char32_t) { ++characters; }) ? characters : text.size();
}

void padToLength(std::string& text, std::size_t n) {
    const std::size_t length = textLength(text);
    if (length < n) text.append(n - length, ' ');
}

}  // namespace moltra
