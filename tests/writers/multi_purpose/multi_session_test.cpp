// One raw-data run through the forms with GENEPOP and the ten
// multi-purpose formats ticked: the session script compares every file they
// write with its golden file.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(MultiCommonSession, GenepopAndTheTenMultiPurposeFormatsInOneRun) {
    // The golden PHYLIP and SPAGEDI files hold decimal points.
    SessionRunner r;
    auto result = r.runFile(
        (std::filesystem::path(MOLTRA_TEST_DATA) / "formats" / "multi" / "session" / "field_run.script").string());
    EXPECT_TRUE(result.ok) << result;
}

}  // namespace
}  // namespace moltra::test
