// Whatever bytes a source holds, reading it gives a table or a refusal the
// import reports; never a crash, a hang or a read outside a buffer (the test
// build runs under the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "app/import_text.h"
#include "core/run_failure.h"

namespace moltra {
namespace {

namespace fs = std::filesystem;

// Bytes that mean something to the reader, plus a few that mean nothing.
std::string randomSource(std::mt19937& random) {
    static const std::string kBytes = std::string("ab1 ,;\t\"\"\r\n\n", 13) + std::string(1, '\0') + "\xEF\xBB\xBF\xFF\xFE\x80";
    static const std::string kStarts[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    std::string s = kStarts[random() % 4];
    const std::size_t length = random() % 400;
    for (std::size_t i = 0; i < length; ++i) s += kBytes[random() % kBytes.size()];
    return s;
}

TEST(ImportRobustness, AnyBytesGiveATableOrARefusal) {
    const fs::path file = fs::temp_directory_path() / ("moltra-robust-" + std::to_string(::getpid()) + ".txt");
    std::mt19937 random(20261212);
    const char* const delimiters[] = {"\t", ",", " ", ";", "", "ab"};
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = randomSource(random);
        { std::ofstream(file, std::ios::binary) << bytes; }
        TextSource source{file, FieldFormat{delimiters[round % 6]}};
        RawTable table;
        table.reset(1, 1);
        const auto colCount = static_cast<std::int32_t>(1 + random() % 6);
        try {
            if (importDelimitedText(source, colCount, table) == TextImportResult::Read) {
                EXPECT_EQ(table.colCount(), colCount);
                for (std::int32_t r = 1; r <= table.lastRow(); ++r)
                    for (std::int32_t c = 1; c <= colCount; ++c) (void)table.text(r, c);
            }
        } catch (const RunFailure& e) {
            // A refusal the import reports in its message box.
            EXPECT_FALSE(std::string(e.what()).empty()) << "round " << round;
        }
    }
    fs::remove(file);
}

}  // namespace
}  // namespace moltra
