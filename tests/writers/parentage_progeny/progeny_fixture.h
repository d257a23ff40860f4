#pragma once
// The writer fixture for the parentage frequency and progeny-array
// writers: what a run does before its writers (regrouping by population,
// listing the alleles, the parent/offspring answer), and golden files under
// tests/data/writers/parentage_progeny/, named after the base name and the
// suffix.
#include <filesystem>
#include <string>
#include <string_view>

#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "formats/writer_fixture.h"

namespace moltra::test {

class ProgenyWriterTest : public WriterTest {
protected:
    // As the run dispatch prepares the table before the first writer, with
    // the answer of the parent/offspring dialog.
    void prepareRun(int parOffMode = 3) {
        dataset::beginRun(session());
        if (session().spec().ticked(kPopCol)) dataset::popSort(session());
        dataset::alleleOrder(session());
        session().run.parOffMode = static_cast<std::int16_t>(parOffMode);
    }

    static std::filesystem::path progenyGolden(const std::string& name) {
        return std::filesystem::path(MOLTRA_TEST_DATA) / "writers" / "parentage_progeny" / name;
    }
    // The file with this suffix against the golden file named after the
    // base name and the suffix.
    void expectGoldenFile(std::string_view suffix) {
        const std::string name = outputForm().txtFilename.text() + std::string(suffix);
        auto expected = readBytes(progenyGolden(name));
        ASSERT_TRUE(expected) << "no golden file " << name;
        EXPECT_EQ(file(suffix), *expected) << name << " differs from its golden file";
    }
};

}  // namespace moltra::test
