#include "core/utf8.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_reader.h"
#include "core/windows1252.h"

namespace moltra {
namespace {

namespace fs = std::filesystem;

// Odd byte sequences, each read the same way by both sides: a file of them
// is UTF-8 to the reader exactly when the writer would count and convert
// them as UTF-8; otherwise the writer keeps them as Windows-1252 bytes.
struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
    std::size_t characters;  // textLength
};

const Case kCases[] = {
    {"ascii", "abc", true, 3},
    {"two-byte", "\xC3\xA9t\xC3\xA9", true, 3},
    {"three-byte", "\xE2\x82\xAC", true, 1},
    {"four-byte", "\xF0\x9F\x98\x80", true, 1},
    {"highest code point", "\xF4\x8F\xBF\xBF", true, 1},
    {"overlong two-byte C0", "\xC0\xA0", false, 2},
    {"overlong two-byte C1", "\xC1\xBF", false, 2},
    {"overlong three-byte", "\xE0\x80\xAF", false, 3},
    {"overlong four-byte", "\xF0\x80\x80\xA0", false, 4},
    {"high surrogate", "\xED\xA0\x80", false, 3},
    {"low surrogate", "\xED\xBF\xBF", false, 3},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, 4},
    {"lead F5", "\xF5\x80\x80\x80", false, 4},
    {"lead F8", "\xF8\x88\x80\x80\x80", false, 5},
    {"stray continuation", "a\x80z", false, 3},
    {"missing continuation", "\xC3z", false, 2},
    {"cut three-byte at the end", "ab\xE2\x82", false, 4},
    {"cut four-byte at the end", "\xF0\x9F\x98", false, 3},
    {"lone lead at the end", "x\xC3", false, 2},
    {"cut in the middle", "\xE2\x82z\xC3\xA9", false, 5},
};

class CoreUtf8 : public ::testing::Test {
protected:
    CoreUtf8() : folder_(fs::temp_directory_path() / ("moltra-utf8-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~CoreUtf8() override { fs::remove_all(folder_); }
    fs::path write(const std::string& bytes) {
        const fs::path path = folder_ / "t.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path folder_;
};

TEST_F(CoreUtf8, ReaderAndWriterAgreeOnOddSequences) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::isValid(c.bytes), c.utf8);
        EXPECT_EQ(isUtf8File(write(c.bytes)), c.utf8);
        // Behind a byte-order mark, and split across the reader's blocks.
        EXPECT_EQ(isUtf8File(write("\xEF\xBB\xBF" + c.bytes)), c.utf8);
        EXPECT_EQ(isUtf8File(write(std::string((1 << 20) - 1, 'a') + c.bytes)), c.utf8);
        EXPECT_EQ(textLength(c.bytes), c.characters);
        if (!c.utf8) {
            EXPECT_EQ(toWindows1252(c.bytes), c.bytes);
        }
    }
}

TEST(CoreUtf8Decode, OneCharacterAtATime) {
    struct Step {
        std::string bytes;
        int length;
        char32_t cp;
    };
    const Step steps[] = {
        {"A", 1, U'A'},         {"\xC3\xA9", 2, 0xE9}, {"\xE2\x82\xAC!", 3, 0x20AC}, {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xC3", utf8::kIncomplete, 0}, {"\xF0\x9F", utf8::kIncomplete, 0},  {"\x80", 0, 0},
        {"\xC0\x80", 0, 0},     {"\xED\xA0\x80", 0, 0},  {"\xC3" "A", 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bytes);
        char32_t cp = 0;
        EXPECT_EQ(utf8::decode(reinterpret_cast<const unsigned char*>(s.bytes.data()), s.bytes.size(), cp), s.length);
        if (s.length > 0) {
            EXPECT_EQ(cp, s.cp);
        }
    }
}

TEST(CoreUtf8Text, CutPointsCountCharactersOfValidTextOnly) {
    EXPECT_EQ(textCutPoint("\xC3\xA9t\xC3\xA9", 2), 3u);
    EXPECT_EQ(textCutPoint("\xC0\xA0xyz", 2), 2u);  // not UTF-8: bytes
    EXPECT_EQ(textCutPoint("ab", 5), 2u);
    std::string padded = "\xC3\xA9";
    padToLength(padded, 3);
    EXPECT_EQ(padded, "\xC3\xA9  ");
}

}  // namespace
}  // namespace moltra
