#pragma once
// The writer fixture for the pedigree writers: a fixed date in the comment
// lines, and files under a rewritten base name.
#include <filesystem>
#include <string>
#include <string_view>

#include "writers/quantitative/model_effects.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

class PedigreeWriterTest : public WriterTest {
protected:
    PedigreeWriterTest() { quantitative::fixDateStamp("01/02/2012 03:04:05"); }
    ~PedigreeWriterTest() override { quantitative::fixDateStamp(std::nullopt); }

    // Rows with the identifier in column 1 and the known parents in columns
    // 2 and 3, no heading row, one locus from column `firstAllele`.
    void animals(const Rows& rows, int firstAllele) {
        table(rows);
        layout(1, 2, firstAllele);
        options({{kIndCol, 1}, {kParent1Col, 2}, {kParent2Col, 3}});
    }
    // The number of model effects asked and answered, and the dialog of the
    // effects that follows.
    static std::string modelEffects(const std::string& program, int count) {
        return "input \"" + program + "\" \"Please enter the number of model effects you wish to include.\" default \"1\" -> \"" +
               std::to_string(count) + "\"\ndialog \"Model Effects\"\n";
    }

    // The path a writer gives the file of this base name and suffix.
    std::string pathOf(const std::string& base, std::string_view suffix) {
        return common::outputPathWithBase(session(), base, suffix);
    }
    // The file a writer names from this base name and suffix.
    std::string fileOf(const std::string& base, std::string_view suffix) {
        return readBytes(pathOf(base, suffix)).value_or("(none)");
    }
};

}  // namespace moltra::test
