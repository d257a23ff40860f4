#pragma once
// A session set up for one writer: a table built in the test, the options
// of the raw-data form ticked as a user would, the output folder and
// base name of the Output Selections form, and ways to run the writer
// (directly, or while a session script plays its dialogs) and read back
// what it wrote.
//
//   class GenepopTest : public WriterTest {};
//   TEST_F(GenepopTest, ...) {
//       table({{"Pop", "Id", "L1", "L1"}, {"A", "a1", "152", "148"}});
//       layout(1, 2, 3);                 // loci, first data row, first allele
//       option(kPopCol, 1);
//       write(Genepop);
//       EXPECT_EQ(file("-GENEPOP.txt"), crlf({"run", "Locus-1", "Pop", "a1 ,  152148"}));
//       expectGolden("-GENEPOP.txt", "multi_purpose", "three_pops-GENEPOP.txt");
//   }
//   // a writer with dialogs: the script starts once the writer runs
//   EXPECT_WRITE(whichRun, R"(
//   dialog "Population Identification for WHICHRUN"
//     click cmdParentAddAll
//     click cmdSelCohort
//   )");
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/output_file.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/dataset_fixture.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "session/session.h"
#include "support/golden.h"
#include "support/program_boxes.h"
#include "support/session_runner.h"
#include "writers/common/output_names.h"

namespace moltra::test {

// The script line of the notice of a writer of three digits per allele that
// writes these loci ("Loc B", or "Loc A, Loc B") by rank; `noun` names what
// the three digits hold when it is a code of the writer's own.
inline std::string rankNotice(const std::string& program, const std::string& loci,
                              const std::string& noun = "allele") {
    return "msgbox \"" + program + " Allele Codes\" \"" + program + " reads " + noun +
           "s of at most three digits. At these loci an " + noun +
           " is larger than 999, so their alleles are written as their rank from the smallest (1, 2, 3 ...):\\r" +
           loci + "\" information OK -> OK\n";
}

// The notice of a writer that ranks the loci where a typed allele has the
// value of its missing code ("0" for "000").
inline std::string missingRankNotice(const std::string& program, const std::string& loci,
                                     const std::string& value = "0") {
    return "msgbox \"" + program + " Allele Codes\" \"At these loci an allele is " + value + ", which " + program +
           " reads as a missing allele, so their alleles are written as their rank from the smallest "
           "(1, 2, 3 ...):\\r" +
           loci + "\" information OK -> OK\n";
}

// The lines, each ended by CR LF, as a writer writes them.
inline std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// The bytes of a file, or nullopt when it cannot be read.
inline std::optional<std::string> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The golden file `name` of a writer under the heading of Output Selections
// that lists it, as the writers' folders name the headings ("sibship",
// "multi_purpose", "effective_size" ...): tests/data/writers/<heading>/<name>.
inline std::filesystem::path goldenFile(std::string_view heading, const std::string& name) {
    return std::filesystem::path(MOLTRA_TEST_DATA) / "writers" / heading / name;
}

// The script lines that meet a chooser of one list and check how it looks:
// the captions of the offered list, of the "Use" list and of the button,
// and the second list with its buttons disabled.
inline std::string oneListChooser(const std::string& title, const std::string& offered, const std::string& button) {
    return "dialog \"" + title + "\"\n  expect lblCohorts caption \"" + offered +
           "\"\n  expect lblMale caption \"Use\"\n  expect lblFemale caption \"\"\n  expect cmdSelCohort caption \"" +
           button +
           "\"\n  expect lstOffspring disabled\n  expect cmdOffspringAdd disabled\n  expect cmdOffspringAddAll disabled\n"
           "  expect cmdOffspringRem disabled\n  expect cmdOffspringRemAll disabled\n";
}

// The script line of the message that turns down a chooser accepted with
// "Use" empty ("population" or "cohort").
inline std::string emptyUseRefused(const std::string& program, const std::string& item = "population") {
    return "msgbox \"Data Error\" \"No " + item + " was moved to \\\"Use\\\", so " + program +
           " would have no individuals to write.\\r\\rMove the " + item +
           "s to write into \\\"Use\\\", or close this window to create no file for " + program +
           ".\" exclamation OK -> OK\n";
}

// The script lines of a chooser accepted with "Use" empty: it is turned
// down, shown again, and left by Escape, so the writer writes nothing.
inline std::string emptyUseLeft(const std::string& title, const std::string& program,
                                const std::string& item = "population") {
    return "dialog \"" + title + "\"\n  click cmdSelCohort\n" + emptyUseRefused(program, item) + "dialog \"" +
           title + "\"\n  escape\n";
}

class WriterTest : public DatasetTest {
protected:
    WriterTest() { output("run"); }

    OutputForm& outputForm() { return session().form<OutputForm>(); }

    // The raw table: rows[0] is row 1; cells kNull and kNothing as in
    // dataset_fixture.h. missingCode as the import would set it.
    void table(const Rows& rows, const std::string& missingCode = "0") { loadTable(session(), rows, missingCode); }

    // The layout of the three-population tables: row 1 heads the columns,
    // column 1 names the populations, column 2 the individuals, and two loci
    // follow from column 3.
    void popsAndIds(const Rows& rows) {
        table(rows);
        layout(2, 2, 3);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    }

    // The base file name and output folder (the test's temporary folder when
    // empty), as the Output Selections form holds them.
    void output(const std::string& baseName, const std::string& folder = {}) {
        outputForm().txtFilename.setText(baseName);
        outputForm().txtFolder.setText(folder.empty() ? runner().tmp().string() : folder);
    }
    std::string folder() { return outputForm().txtFolder.text(); }

    // The path a writer gives the file with this suffix.
    std::string path(std::string_view suffix) { return common::outputPath(session(), suffix); }
    bool written(std::string_view suffix) { return std::filesystem::exists(path(suffix)); }
    // The file's bytes; a missing file fails the test and gives "".
    std::string file(std::string_view suffix) {
        auto bytes = readBytes(path(suffix));
        if (!bytes) ADD_FAILURE() << "no file " << path(suffix);
        return bytes.value_or("");
    }
    // The names of the files in the output folder, sorted.
    std::vector<std::string> filesWritten() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The writer's file with this suffix compared byte for byte with the
    // golden file tests/data/writers/<heading>/<golden>. MOLTRA_UPDATE_GOLDEN=1
    // rewrites the golden file instead (support/golden.h).
    void expectGolden(std::string_view suffix, std::string_view heading, const std::string& golden) {
        expectGoldenAt(path(suffix), heading, golden);
    }
    // The same for a file the suffix does not name: a companion file, or a
    // file under another base name.
    void expectGoldenAt(const std::filesystem::path& written, std::string_view heading, const std::string& golden) {
        const std::filesystem::path expected = goldenFile(heading, golden);
        auto actual = readBytes(written);
        ASSERT_TRUE(actual) << "no file " << written.string();
        GoldenComparison c = compareGolden(*actual, expected);
        ASSERT_TRUE(c.golden && c.problem.empty()) << "file " << written.string() << ": " << c.problem;
        EXPECT_EQ(*actual, *c.golden) << "file " << written.string() << " differs from " << expected.filename();
    }

    // As the run dispatch prepares the table before the first writer:
    // regrouped by population when that column is ticked, alleles listed.
    void prepareRun() {
        dataset::beginRun(session());
        if (session().spec().ticked(kPopCol)) dataset::popSort(session());
        dataset::alleleOrder(session());
    }

    // Runs a writer that shows nothing and asks nothing.
    void write(Writer writer) { writer(session()); }

    // The population runs a writer left are those popCount builds from the
    // table: no writer leaves the size of its pick in them.
    void expectRunsAsTheTableHasThem() {
        const std::int32_t left = session().data.runs.popNum;
        dataset::popCount(session());
        EXPECT_EQ(left, session().data.runs.popNum) << "the runs of the table, not a writer's pick";
    }

    // Runs the writer with an output folder that does not exist: the writer
    // must stop with a file-write failure.
    void expectMissingFolderFails(Writer writer) {
        output("run", (runner().tmp() / "nowhere").string());
        try {
            writer(session());
            ADD_FAILURE() << "the writer did not fail";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.kind(), RunFailure::Kind::FileWrite);
        }
    }

    // Runs a writer from a button of a caller form while the script plays
    // what the writer shows (dialogs, message boxes); the script's first
    // line is the first thing the writer shows. A RunFailure the writer
    // throws ends the script and is kept in failure(); a writer the user
    // left (a dialog closed, nothing chosen) sets left().
    ScriptResult writeWith(Writer writer, const std::string& script) {
        failure_.reset();
        left_ = false;
        onCall(session(), [this, writer] {
            // One turn, as the run gives every writer: a refusal leaves no file.
            OutputTurn turn;
            try {
                writer(session());
                turn.commit();
            } catch (const RunFailure& e) {
                failure_ = e;
            } catch (const TurnLeft&) {
                left_ = true;
            }
        });
        return runner().run("click cmdCall\n" + script);
    }
    const std::optional<RunFailure>& failure() const { return failure_; }
    bool left() const { return left_; }
    // Runs a writer whose only box is the notice naming the loci it writes
    // by rank (rankNotice).
    void writeRanked(Writer writer, const std::string& program, const std::string& loci) {
        const ScriptResult result = writeWith(writer, rankNotice(program, loci));
        EXPECT_TRUE(result.ok) << result;
    }

    // The writer refuses with this box (one script line) and writes no file.
    void expectRefusal(Writer writer, const std::string& box);

private:
    std::optional<RunFailure> failure_;
    bool left_ = false;
};

}  // namespace moltra::test

// Runs a writer inside a WriterTest while the script plays its dialogs, and
// fails the test with the transcript when the script goes wrong.
#define EXPECT_WRITE(writer, text)                                  \
    do {                                                            \
        auto moltra_write_result_ = writeWith((writer), (text));   \
        EXPECT_TRUE(moltra_write_result_.ok) << moltra_write_result_; \
    } while (0)

inline void moltra::test::WriterTest::expectRefusal(Writer writer, const std::string& box) {
    EXPECT_WRITE(writer, box + "\n");
    EXPECT_TRUE(filesWritten().empty());
}
