// No writer creates, replaces or deletes a file outside the chosen output
// folder, whatever the table and the base file name hold: every writer of the
// program table runs over a table whose populations, identifiers, cohorts and
// parents hold "../", "/", ":" and NUL, and names that differ only after the
// first characters, under base names that climb out of the folder or name a
// path; the folder's parent is listed before and after, and nothing but
// files directly in the output folder may appear.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/output_form.h"
#include "app/program_table.h"
#include "app/session.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "writers/odd_tables.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

const std::string kNul("nul\0byte", 8);

// Heading, then individuals: population, identifier, cohort, X, Y, sex,
// father, mother, two loci.
Rows hostileTable(bool numericCohorts) {
    auto cohort = [&](const char* numeric, const std::string& text) { return numericCohorts ? numeric : text; };
    return {
        {"Pop", "Id", "Born", "X", "Y", "Sex", "Sire", "Dam", "L1", "L1", "L2", "L2"},
        {"../up", "../../id1", cohort("1990", "../1990"), "1.5", "2.5", "M", "", "", "150", "152", "7", "9"},
        {"/abs/pop", "/etc/passwd", cohort("1990", "/1990"), "3", "4", "F", "", "", "152", "152", "9", "9"},
        {"c:\\pop", "c:id", cohort("2000", "c:2000"), "5", "6", "M", "../../id1", "/etc/passwd", "150", "150", "7",
         "7"},
        {kNul, kNul + "2", cohort("2000", kNul), "7", "8", "F", "../../id1", "/etc/passwd", "152", "150", "9", "7"},
        {"..", "..", cohort("2010", ".."), "9", "1", "M", "c:id", kNul + "2", "150", "152", "7", "9"},
        {"population-name-one-a", "identifier-long-one-a", cohort("2010", "cohort-long-one-a"), "2", "3", "F",
         "c:id", kNul + "2", "150", "0", "9", "7"},
        {"population-name-one-b", "identifier-long-one-b", cohort("2010", "cohort-long-one-b"), "4", "5", "M", "..",
         "identifier-long-one-a", "152", "152", "0", "9"},
    };
}

// Every file and folder under `root`, with its size and time of last
// writing.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing(const fs::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const bool file = e.is_regular_file();
        entries[fs::relative(e.path(), root).string()] = {file ? e.file_size() : 0, e.last_write_time()};
    }
    return entries;
}

struct SafetyCase {
    const char* name;
    std::string baseName;
    bool numericCohorts;
};

void PrintTo(const SafetyCase& c, std::ostream* os) { *os << c.name; }

class WritersStayInTheOutputFolder : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(WritersStayInTheOutputFolder, WhateverTheNamesHold) {
    const fs::path top = freshOddFolder("escape", GetParam().name, "all");
    const fs::path parent = top / "parent";
    const fs::path folder = parent / "out";
    fs::create_directories(folder);
    // A file of the user's beside the output folder, and one in it.
    { std::ofstream(parent / "up-GENEPOP.txt") << "mine"; }
    { std::ofstream(folder / "keep.txt") << "mine"; }
    const auto outsideBefore = listing(top);

    const ProgramTable& programs = programTable();
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& entry = programs[static_cast<std::size_t>(i)];
        if (!entry.writer) continue;
        OddTableHost host(true);
        Session session(host);
        loadTable(session, hostileTable(GetParam().numericCohorts));
        auto& spec = session.form<SpecForm>();
        for (auto [opt, value] : {std::pair{kLociNum, 2}, {kFirstDataRow, 2}, {kFirstAllele, 9}, {kHeadingRow, 1},
                                  {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSampleCol, 3}, {kStrataCol, 1},
                                  {kSpatial1Col, 4}, {kSpatial2Col, 5}, {kSexCol, 6}, {kParent1Col, 7},
                                  {kParent2Col, 8}}) {
            spec.chkOpt[opt].setValue(1);
            spec.box(opt)->setText(std::to_string(value));
        }
        session.form<OutputForm>().txtFilename.setText(GetParam().baseName);
        session.form<OutputForm>().txtFolder.setText(folder.string());
        session.run.parOffMode = 3;
        runAloneToAnOrderlyEnd(session, entry.caption, entry.writer);
    }

    // Only files directly in the output folder are new or changed.
    auto after = listing(top);
    for (const auto& [name, entry] : after) {
        const fs::path path = top / name;
        if (path.parent_path() == folder && fs::is_regular_file(path) && name != "parent/out/keep.txt") continue;
        auto was = outsideBefore.find(name);
        EXPECT_TRUE(was != outsideBefore.end()) << "made outside the output folder: " << name;
        if (was != outsideBefore.end() && fs::is_regular_file(path)) {
            EXPECT_EQ(was->second, entry) << "changed outside the output folder: " << name;
        }
    }
    for (const auto& [name, entry] : outsideBefore)
        EXPECT_TRUE(after.contains(name)) << "removed: " << name;
    fs::remove_all(top);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WritersStayInTheOutputFolder,
    ::testing::Values(SafetyCase{"ClimbingBaseName", "../up", true}, SafetyCase{"ParentBaseName", "..", false},
                      SafetyCase{"PathBaseName", "/tmp/x/../../up", true},
                      SafetyCase{"DriveAndNulBaseName", std::string("c:\\..\\\0up", 9), false},
                      SafetyCase{"PlainBaseNameHostileTable", "run", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace moltra::test
