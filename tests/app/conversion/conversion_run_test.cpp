// Whole conversions through the forms: the start form's button, the
// conversion form, the reader's dialogs and the writers' files compared
// with golden files.
#include <filesystem>
#include <string>

#include "support/session_runner.h"

namespace moltra::test {
namespace {

std::string script(const std::string& name) {
    return (std::filesystem::path(MOLTRA_TEST_DATA) / "formats" / "conversion" / name).string();
}

TEST(ConversionRun, GenepopFileIntoGenepopAndFstat) {
    SessionRunner r;
    auto result = r.runFile(script("genepop_run.script"));
    EXPECT_TRUE(result.ok) << result;
}

// A file read whole whose outputs cannot be written (the output folder has
// gone): the message names the file and the reason, not the input.
TEST(ConversionRun, AnOutputThatCannotBeWrittenSaysWhichAndWhy) {
    SessionRunner r;
    EXPECT_SCRIPT(r, R"(
click "Convert Existing Format"
choose cmbConvert "GENEPOP"
folder Form15.Dir1 "$DATA/formats/conversion/genepop"
select File1 "bears.2010.gen"
type txtFolder "$TMP/gone"
highlight lstOutput "GENEPOP"
click CONVERT
dialog "GENEPOP Population Names"
  click Proceed
msgbox "Run Failure" "The files for GENEPOP could not be created:\rThe file '$TMP/gone/bears-GENEPOP.txt' could not be opened for writing: No such file or directory.\r\rNo file of this program was written.\r\rThe run has stopped; no further program was processed." critical OK -> OK
expect form Form15 visible
)");
}

}  // namespace
}  // namespace moltra::test
