// The program table's "writes alleles" column against the writers: a
// writer marked as writing none leaves the same files when every allele of
// the table takes another value (the same alleles, the same genotypes), and
// a writer marked as writing alleles leaves other files when two alleles of
// a locus become one. Each writer runs alone through the odd tables' host;
// a writer whose files differ between two runs of one table (a clock seed or
// time) and one that writes no file of this table are left out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/program_table.h"
#include "writers/odd_tables.h"

namespace moltra::test {
namespace {

// Two populations over two cohorts, known parents, sexes and a missing
// genotype; `allele` gives the value written for each typed allele.
template <class Allele>
Rows allelesTable(Allele allele) {
    auto a = [&](int value) { return value == 0 ? std::string("0") : std::to_string(allele(value)); };
    return {{"Pop", "Id", "Year", "Sex", "Dad", "Mum", "L1", "L1", "L2", "L2"},
            {"A", "a1", "2001", "M", "", "", a(150), a(152), a(95), a(97)},
            {"A", "a2", "2001", "F", "", "", a(152), a(152), a(97), a(0)},
            {"A", "a3", "2002", "M", "a1", "a2", a(150), a(154), a(95), a(95)},
            {"B", "b1", "2001", "F", "", "", a(154), a(150), a(0), a(0)},
            {"B", "b2", "2002", "M", "", "", a(152), a(154), a(97), a(99)},
            {"B", "b3", "2002", "F", "b2", "b1", a(150), a(150), a(99), a(95)}};
}

WriterRun runOver(const ProgramEntry& entry, const Rows& rows, const std::string& caseName) {
    return runAloneOver(entry, rows, "0", freshOddFolder("alleles", caseName, std::to_string(entry.box)));
}

TEST(WritesAlleles, TheProgramTableSaysWhichWritersFilesHoldAlleles) {
    const Rows plain = allelesTable([](int v) { return v; });
    const Rows shifted = allelesTable([](int v) { return v + 100; });
    const Rows merged = allelesTable([](int v) { return v == 152 ? 150 : v; });
    std::vector<std::string> withoutAlleles;
    int compared = 0;
    for (const ProgramEntry& entry : programTable()) {
        SCOPED_TRACE(entry.caption);
        const WriterRun first = runOver(entry, plain, "plain");
        if (first.files.empty() || first.files != runOver(entry, plain, "again").files) continue;
        ++compared;
        if (entry.writesAlleles) {
            EXPECT_NE(runOver(entry, merged, "merged").files, first.files)
                << "marked as writing alleles, its files do not change when two alleles become one";
        } else {
            withoutAlleles.push_back(entry.caption);
            // A date line (VCE's, WOMBAT's) differs when a clock second turns
            // between the two runs: such a pair is run again, where a real
            // difference stays.
            bool same = runOver(entry, shifted, "shifted").files == first.files;
            for (int again = 0; again < 2 && !same; ++again)
                same = runOver(entry, plain, "plain").files == runOver(entry, shifted, "shifted").files;
            EXPECT_TRUE(same) << "marked as writing no allele, its files change with the alleles' values";
        }
    }
    // Both marks are put to the test, by most of the table.
    EXPECT_FALSE(withoutAlleles.empty());
    EXPECT_GT(compared, kProgramCount / 2);
}

}  // namespace
}  // namespace moltra::test
