// The program's records of the last folders used (path.txt, conpath.txt):
// kept in the user's configuration folder, never in the folder the program
// was started from, and left out, without a word, when they cannot be
// written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/program_path.h"
#include "support/session_runner.h"
#include "support/test_programs.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// One environment variable set (or unset) for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct ConfigCase {
    const char* name;
    const char* config;  // XDG_CONFIG_HOME, nullptr: unset
    const char* home;
    const char* folder;  // expected
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class RecordsFolder : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(RecordsFolder, IsTheUsersConfigurationFolder) {
    const ConfigCase& c = GetParam();
    ScopedEnv config("XDG_CONFIG_HOME", c.config);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::userConfigFolder().string(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RecordsFolder,
    ::testing::Values(ConfigCase{"XdgConfigHome", "/cfg", "/home/u", "/cfg/moltra"},
                      ConfigCase{"HomeWithoutXdg", nullptr, "/home/u", "/home/u/.config/moltra"},
                      ConfigCase{"EmptyXdg", "", "/home/u", "/home/u/.config/moltra"},
                      // A relative path there is to be ignored.
                      ConfigCase{"RelativeXdg", "cfg", "/home/u", "/home/u/.config/moltra"},
                      ConfigCase{"Neither", nullptr, nullptr, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A conversion of a small GENEPOP file into FSTAT, from the start form.
constexpr const char* kConversion = R"(
click "Convert Existing Format"
choose cmbConvert "GENEPOP"
folder Form15.Dir1 "$DATA/formats/conversion/genepop"
select File1 "bears.2010.gen"
type txtFolder "$TMP/out"
highlight lstOutput "FSTAT"
click CONVERT
dialog "GENEPOP Population Names"
  click Proceed
expect form Form9 visible
exists "$TMP/out/bears-FSTAT.dat"
)";

TEST(Records, NothingIsWrittenIntoTheFolderTheProgramStartedIn) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "start");
    fs::create_directories(r.tmp() / "out");
    EXPECT_SCRIPT(r, "cd \"$TMP/start\"\n" + roadTo("plot.2010.txt") + R"(
close Form10
close Form6
expect form Form9 visible
contains "$CONFIG/path.txt" exactly "/\r\n$DATA/run\r\n"
)" + kConversion + R"(
contains "$CONFIG/conpath.txt" exactly "/\r\n$DATA/formats/conversion/genepop\r\n"
)");
    EXPECT_TRUE(fs::is_empty(r.tmp() / "start"));
}

// The folder of a record cannot be made, or the record is a folder: the
// import and the conversion go on as if it had been written.
struct UnwritableCase {
    const char* name;
    const char* block;  // what stands in the record's way
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableRecords : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableRecords, AreLeftOutAndNothingElseChanges) {
    SessionRunner r;
    fs::create_directories(r.tmp() / "out");
    EXPECT_SCRIPT(r, std::string(GetParam().block) + "\n" + roadTo("plot.2010.txt") + R"(
close Form10
close Form6
expect form Form9 visible
)" + kConversion);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, UnwritableRecords,
    ::testing::Values(UnwritableCase{"RecordsAreFolders", "mkdir \"$CONFIG/path.txt\"\nmkdir \"$CONFIG/conpath.txt\""},
                      UnwritableCase{"ConfigurationFolderIsAFile", "file \"$TMP/.config/moltra\" \"not a folder\""}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace moltra::test
