// Where a maintainer looks for a program's tests: under the folder of the
// heading that lists it, in a file named after it, as its writer lives in
// src/writers/<heading>/. Writers that share their rules may share a file
// named after each of them ("ldne_onesamp_test.cpp"); a test under another
// heading, or under a name that is no program's, is not found here.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "session/program_table.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// The names a caption may be written as in a file name: lower case, its
// letters and digits ("COLONY v2.0": "colonyv20"), its first and its last
// run of them ("colony", "0"; "M-SURGE": "surge"; "IM/IMa": "im"), each
// also without trailing digits ("PROBMAX3": "probmax").
std::set<std::string> fileNamesOf(std::string_view caption) {
    std::string all, run, first;
    std::set<std::string> out;
    auto endRun = [&] {
        if (run.empty()) return;
        if (first.empty()) first = run;
        out.insert(run);
        run.clear();
    };
    for (char c : caption) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            all += lower;
            run += lower;
        } else {
            endRun();
        }
    }
    endRun();
    out.insert(all);
    std::set<std::string> withoutDigits;
    for (const std::string& name : out) {
        const std::size_t end = name.find_last_not_of("0123456789");
        if (end != std::string::npos) withoutDigits.insert(name.substr(0, end + 1));
    }
    out.insert(withoutDigits.begin(), withoutDigits.end());
    return out;
}

// A test file is the program's when its name, or one of its parts between
// "_", is a name of the caption.
bool isTestOf(const std::string& stem, const std::set<std::string>& names) {
    if (names.contains(stem)) return true;
    std::size_t at = 0;
    while (at <= stem.size()) {
        const std::size_t end = std::min(stem.find('_', at), stem.size());
        if (names.contains(stem.substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}

TEST(WriterTestFiles, EachProgramHasATestFileUnderItsHeading) {
    const fs::path writers = fs::path(MOLTRA_TEST_DATA).parent_path() / "writers";
    for (const ProgramEntry& row : programTable()) {
        const fs::path folder = writers / headingOf(row.caption);
        const std::set<std::string> names = fileNamesOf(row.caption);
        bool found = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            const std::string_view suffix = "_test.cpp";
            if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
            if (isTestOf(file.substr(0, file.size() - suffix.size()), names)) found = true;
        }
        EXPECT_TRUE(found) << row.caption << ": no test file named after it in " << folder.string();
    }
}

}  // namespace
}  // namespace moltra::test
