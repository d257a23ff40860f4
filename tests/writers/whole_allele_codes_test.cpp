// Every writer codes a numeric allele cell by its whole-number value, as the
// allele lists count it: a table whose alleles are typed "150.0", "152.4"
// or " 95" gives the very files of the same table typed "150", "152" and
// "95". Each writer runs alone through a host that answers every question
// and picks in every chooser; a writer whose files differ between two runs
// of one table (a clock seed or time) is left out.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "session/program_table.h"
#include "session/session.h"
#include "writers/odd_tables.h"

namespace moltra::test {
namespace {

// Two populations over two cohorts, known parents, sexes; the first allele
// met at each locus is one typed with decimals in the second table.
Rows alleleTable(bool decimals) {
    const std::string a150 = decimals ? "150.0" : "150";
    const std::string a152 = decimals ? "152.4" : "152";
    const std::string a95 = decimals ? " 95" : "95";
    const std::string a97 = decimals ? "96.5" : "96";  // halves to even
    return {{"Pop", "Id", "Year", "Sex", "Dad", "Mum", "L1", "L1", "L2", "L2"},
            {"A", "a1", "2001", "M", "", "", a150, a152, a95, a97},
            {"A", "a2", "2001", "F", "", "", "152", "152", "96", "0"},
            {"A", "a3", "2002", "M", "a1", "a2", "150", "154", "95", "95"},
            {"B", "b1", "2001", "F", "", "", "154", a150, "0", "0"},
            {"B", "b2", "2002", "M", "", "", a152, "154", "96", "99"},
            {"B", "b3", "2002", "F", "b2", "b1", "150", "150", "99", a95}};
}

using Files = std::map<std::string, std::string>;

Files runWriter(const ProgramEntry& entry, std::size_t box, bool decimals, const std::string& tag) {
    const auto folder = freshOddFolder("whole", tag, std::to_string(box));
    {
        PicksAgainHost host;
        Session session(host);
        loadTable(session, alleleTable(decimals));
        tickOptions(session, {{kLociNum, 2}, {kFirstDataRow, 2}, {kFirstAllele, 7}, {kHeadingRow, 1}, {kPopCol, 1},
                              {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}});
        session.form<OutputForm>().txtFilename.setText("run");
        session.form<OutputForm>().txtFolder.setText(folder.string());
        runAloneToAnOrderlyEnd(session, entry.caption, entry.writer);
    }
    Files files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        if (f.is_regular_file())
            files[std::filesystem::relative(f.path(), folder).string()] = readBytes(f.path()).value_or("");
    std::filesystem::remove_all(folder);
    return files;
}

TEST(WholeAlleleCodes, DecimalCellsWriteTheFilesOfTheirWholeValues) {
    int compared = 0;
    for (std::size_t box = 0; box < programTable().size(); ++box) {
        const ProgramEntry& entry = programTable()[box];
        if (!entry.writer) continue;
        SCOPED_TRACE(entry.caption);
        // The decimal run goes between the two plain ones: a clock second
        // that turns during it then also shows between the plain runs, and
        // the writer is left out rather than failed on a loaded machine.
        const Files plain = runWriter(entry, box, false, "plain");
        const Files decimal = runWriter(entry, box, true, "decimal");
        if (plain.empty() || plain != runWriter(entry, box, false, "again")) continue;
        ++compared;
        ASSERT_EQ(decimal.size(), plain.size());
        for (const auto& [name, bytes] : plain) {
            auto it = decimal.find(name);
            ASSERT_NE(it, decimal.end()) << name;
            EXPECT_EQ(it->second, bytes) << name;
        }
    }
    EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace moltra::test
