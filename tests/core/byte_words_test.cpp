#include "core/byte_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

namespace moltra {
namespace {

// Bytes next to the one sought, and bytes with the high bit set, are where
// a borrow or a carry between bytes would show.
TEST(CoreByteWords, CountAndExactMarksMatchAByteLoop) {
    const char pool[] = {'\t', ',', '\x80', '\xFF', '+', '-', '\xAC', '\x2D', '\0', 'a'};
    std::string mixed;
    for (int i = 0; i < 3000; ++i) mixed.push_back(pool[(i * 7) % 10]);
    const std::string texts[] = {"", ",", "a,b,,c", std::string(2041, ','), std::string(17, '\xAC'), mixed};
    for (const std::string& text : texts)
        for (char c : {',', '\t', '\x80', '\xFF', '\0'}) {
            SCOPED_TRACE(std::to_string(text.size()) + " bytes, byte " + std::to_string(static_cast<unsigned char>(c)));
            EXPECT_EQ(bytewords::count(text, c), static_cast<std::size_t>(std::count(text.begin(), text.end(), c)));
            for (std::size_t q = 0; q + 8 <= text.size(); q += 8) {
                std::uint64_t expected = 0;
                for (std::size_t k = 0; k < 8; ++k)
                    if (text[q + k] == c) expected |= std::uint64_t{0x80} << (8 * k);
                // Little-endian loads: byte k of memory is byte k of the word.
                if constexpr (std::endian::native == std::endian::little) {
                    ASSERT_EQ(bytewords::equalExactly(bytewords::load(text.data() + q), static_cast<unsigned char>(c)),
                              expected);
                }
            }
        }
}

}  // namespace
}  // namespace moltra
