// Lines without quotes are split eight bytes at a time: delimiters at every
// place in a word, next to bytes that differ from the delimiter only in
// their top bit or by one, runs of delimiters, a delimiter in the bytes
// after the last whole word, and every limit on the number of fields give
// the fields a byte-by-byte split gives, comma-separated lines with their
// blanks at the start of each field too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_reader.h"

namespace moltra {
namespace {

// The fields as the rules say: leading blanks of the line skipped (and of
// every field when comma-separated), then each field to the next
// delimiter; at most `most` of them (0: all).
std::vector<std::string> byteByByte(const std::string& line, char delimiter, std::size_t most) {
    std::vector<std::string> out;
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) i = line.size();
    std::string field;
    for (; i < line.size(); ++i) {
        if (line[i] != delimiter) {
            if (!(delimiter == ',' && field.empty() && line[i] == ' ')) field += line[i];
            continue;
        }
        out.push_back(field);
        field.clear();
        if (most != 0 && out.size() == most) return out;
    }
    out.push_back(field);
    return out;
}

TEST(FieldSplitterWords, AgreesWithAByteByByteSplit) {
    for (const char delimiter : {'\t', ';', ' ', '|', ','}) {
        FieldSplitter splitter(FieldFormat{std::string(1, delimiter)});
        const std::string others = {'a', static_cast<char>(delimiter ^ 0x80), static_cast<char>(delimiter + 1),
                                    static_cast<char>(delimiter - 1), '\xFF', '0', ' '};
        for (std::size_t length = 0; length <= 27; ++length) {
            for (std::size_t pattern = 0; pattern < 40; ++pattern) {
                std::string line;
                for (std::size_t k = 0; k < length; ++k)
                    line += (k * 7 + pattern * 13) % 5 == 0 || (pattern % 9 == 0 && k % 3 == 1)
                                ? delimiter
                                : others[(k + pattern) % others.size()];
                for (std::size_t most : {0, 1, 2, 3, 5, 9}) {
                    SCOPED_TRACE("delimiter " + std::to_string(delimiter) + " line '" + line + "' most " +
                                 std::to_string(most));
                    const auto& got = splitter.split(line, most);
                    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), byteByByte(line, delimiter, most));
                    if (most == 0) {
                        EXPECT_EQ(splitter.count(line), byteByByte(line, delimiter, 0).size());
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace moltra
