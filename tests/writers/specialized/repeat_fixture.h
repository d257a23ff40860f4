#pragma once
// What the tests of the writers that code alleles in repeat units share
// (BATWING, IM, LAMARC, MIGRATE and MSVAR): a table of lakes whose loci have repeat
// sizes 4 and 2, and ways to read a file's lines.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/common/temporal_fixture.h"

namespace moltra::test {

// Locus LA: 150, 154, 158 (repeat size 4); locus LB: 96 to 102 (size 2).
inline const Rows kLakes = {
    {"Pop", "Id", "LA", "LA", "LB", "LB"},
    {"Lake A", "a 1", "150", "154", "98", "0"},
    {"Lake A", "a2", "158", "150", "100", "102"},
    {"Lake B", "b1", "154", "154", "0", "0"},
    {"Lake C", "c1", "150", "150", "96", "96"},
    {"Lake C", "c2", "154", "158", "102", "100"},
    {"Lake C", "c3", "0", "158", "98", "98"},
};

class RepeatWritersTest : public TemporalWriterTest {
protected:
    void lakes(std::size_t rows = kLakes.size()) {
        preparedRun(Rows(kLakes.begin(), kLakes.begin() + static_cast<std::ptrdiff_t>(rows)), "lakes");
    }
    // The file's lines without their CR LF.
    std::vector<std::string> lines(std::string_view suffix) {
        std::vector<std::string> out;
        const std::string text = file(suffix);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }
    // The lines of `written` at these indexes.
    static void expectLinesAt(const std::vector<std::string>& written,
                              std::initializer_list<std::pair<std::size_t, std::string_view>> expected) {
        for (auto [at, line] : expected) {
            ASSERT_LT(at, written.size());
            EXPECT_EQ(written[at], line) << "line " << at;
        }
    }
};

}  // namespace moltra::test
