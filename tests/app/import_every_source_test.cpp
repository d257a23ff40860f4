// One table with accented identifiers, saved as ANSI and UTF-8 text, as CSV,
// as an .xlsx and as an .xls workbook (tests/data/excel/make_workbooks.py):
// whichever copy is imported, every program's files come out byte for byte
// the same, in Windows-1252, with names cut and filled by characters.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/import_sources.h"
#include "app/import_text.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/clock_seed.h"
#include "core/raw_data_spec.h"
#include "session/program_table.h"
#include "session/session.h"
#include "writers/odd_tables.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kColumns = 8;

fs::path excelData(const char* name) { return fs::path(MOLTRA_TEST_DATA) / "excel" / name; }

void importCopy(const std::string& name, RawTable& table) {
    const fs::path path = excelData(name.c_str());
    if (path.extension() == ".xlsx" || path.extension() == ".xls") {
        ASSERT_EQ(readWorksheetSource(path, "Accented", kColumns, table), SourceReadResult::Read);
    } else {
        const std::string delimiter = path.extension() == ".csv" ? "," : "\t";
        ASSERT_EQ(importDelimitedText(TextSource{path, FieldFormat{delimiter}, delimiter == ","}, kColumns, table),
                  TextImportResult::Read);
    }
    table.setMissingCode("0");
}

// The odd-table user; a writer that asks again (it wants another number
// of entries) gets every entry in the first list, then the odd-table
// answer again, and after a few rounds the run stops the writer.
class EveryProgramHost : public OddTableHost {
public:
    EveryProgramHost() : OddTableHost(true) {}
    void runModal(ui::Form& form) override {
        auto* d = dynamic_cast<dataset::SelectionDialog*>(&form);
        if (!d) return OddTableHost::runModal(form);
        const int round = form.caption() == last_ ? ++rounds_ : (rounds_ = 0);
        last_ = form.caption();
        if (round > 4) throw RunFailure(RunFailure::Kind::Other, "the chooser asks again");
        if (round % 2 == 0) return OddTableHost::runModal(form);
        d->cmdParentAddAll.click();
        d->cmdSelCohort.click();
        form.hide();
    }

private:
    std::string last_;
    int rounds_ = 0;
};

// Every program's files from one copy: file name to bytes.
std::map<std::string, std::string> everyProgramsFiles(const std::string& copy) {
    const auto folder = freshOddFolder("every-source", fs::path(copy).stem().string() + fs::path(copy).extension().string().substr(1), "all");
    EveryProgramHost host;
    Session session(host);
    importCopy(copy, session.table);
    tickOptions(session, {{kLociNum, 2}, {kFirstDataRow, 2}, {kFirstAllele, 5}, {kHeadingRow, 1}, {kPopCol, 1},
                          {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
    session.form<OutputForm>().txtFilename.setText("accented");
    session.form<OutputForm>().txtFolder.setText(folder.string());
    session.run.parentOffspring = ParentOffspring::Both;
    fixClockDraw(0.5);
    for (const ProgramEntry& program : programTable())
        if (program.writer) runAloneToAnOrderlyEnd(session, program.caption, program.writer);
    fixClockDraw(std::nullopt);

    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path()).value_or("");
    fs::remove_all(folder);
    return files;
}

TEST(ImportEverySource, EveryCopyOfOneTableGivesTheSameFiles) {
    const auto expected = everyProgramsFiles("accented-ansi.txt");
    ASSERT_GT(expected.size(), 60u);

    // Names are Windows-1252 and cut by characters: GENETIX's ten-character
    // field holds "François-0", whose "ç" is one byte.
    const auto genetix = expected.find("accented-GENETIX.gtx");
    ASSERT_NE(genetix, expected.end());
    EXPECT_NE(genetix->second.find("Fran\xE7ois-0"), std::string::npos);
    EXPECT_EQ(genetix->second.find("\xC3"), std::string::npos) << "UTF-8 in a Windows-1252 file";

    for (const char* copy : {"accented-utf8.txt", "accented.csv", "accented.xlsx", "accented.xls"}) {
        SCOPED_TRACE(copy);
        const auto got = everyProgramsFiles(copy);
        ASSERT_EQ(got.size(), expected.size());
        for (const auto& [name, bytes] : expected) {
            const auto it = got.find(name);
            ASSERT_NE(it, got.end()) << name;
            EXPECT_EQ(it->second, bytes) << name;
        }
    }
}

}  // namespace
}  // namespace moltra::test
