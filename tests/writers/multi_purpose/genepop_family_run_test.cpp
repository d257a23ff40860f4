// Whole runs through the forms: import, tick, run, answer the dialogs and
// compare every file with its golden file.
#include <filesystem>
#include <string>

#include "support/session_runner.h"

namespace moltra::test {
namespace {

std::string script(const std::string& name) {
    return (std::filesystem::path(MOLTRA_TEST_DATA) / "formats" / "genepop" / name).string();
}

TEST(GenepopFamilyRun, ThreePopulationsEveryProgramOfTheFamily) {
    SessionRunner r;
    auto result = r.runFile(script("three_pops_run.script"));
    EXPECT_TRUE(result.ok) << result;
}

// ML-RELATE, WHICHLOCI and GONE in one run, GONE asked to reselect once.
TEST(GenepopFamilyRun, MlRelateWhichlociAndGone) {
    SessionRunner r;
    auto result = r.runFile(script("layout_writers_run.script"));
    EXPECT_TRUE(result.ok) << result;
}

}  // namespace
}  // namespace moltra::test
