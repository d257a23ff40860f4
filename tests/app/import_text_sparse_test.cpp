// The sparse-table refusal counts the fields each line can reach exactly:
// lines of every number of delimiters, some longer than any short cut of
// the count takes in one go, give the count in the message.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/import_text.h"
#include "core/run_failure.h"

namespace moltra {
namespace {

namespace fs = std::filesystem;

TEST(ImportTextSparse, MessageCountsTheFieldsEveryLineReaches) {
    std::string pattern = (fs::temp_directory_path() / "moltra-sparse-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    const fs::path file = dir / "sparse.txt";
    constexpr std::int32_t kCols = 4000;
    std::string text;
    std::int64_t filled = 0, lines = 0;
    auto add = [&](const std::string& line) {
        text += line + "\r\n";
        ++lines;
        filled += std::min<std::int64_t>(std::count(line.begin(), line.end(), '\t') + 1, kCols);
    };
    std::string wide = "h";
    for (int c = 1; c < kCols + 10; ++c) wide += "\t" + std::to_string(c % 7);
    add(wide);
    for (int i = 0; i < 2500; ++i) {
        std::string line = std::to_string(i);
        for (int t = 0; t < i % 37; ++t) line += (t % 3 == 0 ? "\t\t" : "\tab");
        if (i % 500 == 7) line += std::string(2100 + i % 9, '\t') + "z";  // beyond 255 words of eight bytes
        add(line);
    }
    std::ofstream(file, std::ios::binary) << text;
    RawTable table;
    try {
        importDelimitedText({file, FieldFormat{"\t"}, false}, kCols, table);
        ADD_FAILURE() << "read";
    } catch (const RunFailure& e) {
        const std::string says = "has " + std::to_string(lines) + " lines, but they hold at most " +
                                 std::to_string(filled) + " of the " + std::to_string(lines * kCols) + " fields";
        EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what() << "\nwanted: " << says;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace moltra
