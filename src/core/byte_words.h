#pragma once
// Byte tests eight bytes at a time, for the scans every text passes
// through: reading lines, splitting fields, writing lines.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace moltra::bytewords {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ull;

inline std::uint64_t load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The high bit of every byte of the word below `limit` (at most 0x80). A
// borrow may also mark bytes above a marked one, never one below it: the
// lowest mark is always a true one.
inline std::uint64_t below(std::uint64_t word, unsigned char limit) {
    return (word - limit * kOnes) & ~word & kHighs;
}
// The same for the bytes equal to `c`.
inline std::uint64_t equal(std::uint64_t word, unsigned char c) { return below(word ^ (c * kOnes), 1); }
// The high bit of exactly the bytes equal to `c`: no borrow or carry
// crosses a byte, so every mark is a true one, for callers that walk or
// count all of them.
inline std::uint64_t equalExactly(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLows = ~kHighs;
    word ^= c * kOnes;
    return ~(((word & kLows) + kLows) | word | kLows);
}
// The place of the lowest marked byte: the first in memory on a
// little-endian machine, where callers use it.
inline std::size_t firstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }

// Whether every byte of the text passes `passes`, tested 32 bytes at a time
// where it can: `mayFail(word)` is non-zero for an 8-byte word that may
// hold a failing byte (it must never miss one; it may mark a word that
// passes), and only a block it marks, and the tail, are looked at byte by
// byte. Nearly every block of a text needs no closer look.
template <class WordTest, class ByteTest>
bool everyBytePasses(std::string_view text, WordTest mayFail, ByteTest passes) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t marked = 0;
        for (std::size_t k = 0; k < 32; k += 8) marked |= mayFail(load(p + i + k));
        if (marked == 0) continue;
        for (std::size_t k = i; k < i + 32; ++k)
            if (!passes(static_cast<unsigned char>(p[k]))) return false;
    }
    for (; i < n; ++i)
        if (!passes(static_cast<unsigned char>(p[i]))) return false;
    return true;
}

// How many bytes of `text` are `c`: the marks of each word, moved to the
// low bit of their byte, add up in the word's bytes for up to 255 words.
inline std::size_t count(std::string_view text, char c) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t found = 0, i = 0;
    while (i + 8 <= n) {
        std::uint64_t lanes = 0;
        for (std::size_t words = 0; words < 255 && i + 8 <= n; ++words, i += 8)
            lanes += equalExactly(load(p + i), static_cast<unsigned char>(c)) >> 7;
        // Each lane holds at most 255 marks.
        for (; lanes != 0; lanes >>= 8) found += lanes & 0xFF;
    }
    for (; i < n; ++i) found += p[i] == c;
    return found;
}

inline bool isAscii(std::string_view text) {
    return everyBytePasses(
        text, [](std::uint64_t word) { return word & kHighs; }, [](unsigned char c) { return c < 0x80; });
}

}  // namespace moltra::bytewords
