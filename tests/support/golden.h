#pragma once
// Golden files: the bytes a test expects a file to hold, kept under
// tests/data/. Every comparison with one goes through compareGolden, so that
// one switch renews them all: with MOLTRA_UPDATE_GOLDEN=1 in the environment
// the bytes a test was given are written over the golden file instead, and
// the test output names each file rewritten. CI (with CI set) refuses it.
// Every other read of one goes through readGolden.
#include <filesystem>
#include <optional>
#include <string>

namespace moltra::test {

struct GoldenComparison {
    // The bytes equal the golden file's (or were just written over it).
    bool matches = false;
    // The golden file's bytes, when it could be read.
    std::optional<std::string> golden;
    // Why nothing could be compared, when that is so.
    std::string problem;
};

// The bytes of the golden file at `path`, or nullopt when it cannot be read:
// for a test that derives what it expects of another file from a golden
// file (the rewrite switch renews only the golden files compared whole).
std::optional<std::string> readGolden(const std::filesystem::path& path);

// `actual` against the golden file at `path`, byte for byte.
GoldenComparison compareGolden(const std::string& actual, const std::filesystem::path& path);

}  // namespace moltra::test
