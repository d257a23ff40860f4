// Where a maintainer looks for a program's tests: under the folder of the
// heading that lists it, in the file named after it by one rule, as its
// writer lives in src/writers/<heading>/. The rule: the caption in lower
// case with every character but its letters and digits left out ("COLONY
// v2.0": colonyv20_test.cpp; "IM/IMa": imima_test.cpp; "M-SURGE":
// msurge_test.cpp). Writers that share their rules may share a file whose
// name joins theirs with "_" ("ldne_onesamp_test.cpp").
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "session/program_table.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// The caption's name in a test file's name.
std::string fileNameOf(std::string_view caption) {
    std::string name;
    for (char c : caption)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A test file is the program's when its name, or one of its parts between
// "_", is the caption's name.
bool isTestOf(std::string_view stem, const std::string& name) {
    std::size_t at = 0;
    while (at <= stem.size()) {
        const std::size_t end = std::min(stem.find('_', at), stem.size());
        if (stem.substr(at, end - at) == name) return true;
        at = end + 1;
    }
    return false;
}

TEST(WriterTestFiles, EachProgramHasATestFileUnderItsHeading) {
    const fs::path writers = fs::path(MOLTRA_TEST_DATA).parent_path() / "writers";
    for (const ProgramEntry& row : programTable()) {
        const fs::path folder = writers / headingOf(row.caption);
        const std::string name = fileNameOf(row.caption);
        bool found = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            const std::string_view suffix = "_test.cpp";
            if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
            if (isTestOf(std::string_view(file).substr(0, file.size() - suffix.size()), name)) found = true;
        }
        EXPECT_TRUE(found) << row.caption << ": no test file " << name << "_test.cpp (or one whose name joins " << name
                           << " with others by \"_\") in " << folder.string();
    }
}

}  // namespace
}  // namespace moltra::test
