// A SNP panel coded 0 and 1 with "-9" for missing data: the allele 0 is a
// typed allele, and no file may write it as its program's code for a missing
// allele. Every writer runs alone over tables that differ only in which of
// two individuals of one population, cohort and sex holds a typed genotype
// and which the missing one (0/0 beside -9/-9 at S1, 0/1 beside -9/1 at
// S2): a file that codes the allele 0 as missing writes both tables alike.
// The formats of three characters per allele, which read "000" as missing,
// write such a locus by rank, so their files equal those of the same table
// coded 1 and 2, and each names the loci in its notice.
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

// a2 and a4 differ in their identifiers alone, apart from the genotypes
// that trade places between the tables; nobody names them as parents.
Rows snpTable(bool typedFirst, int shift) {
    auto a = [&](int allele) { return std::to_string(allele + shift); };
    const std::vector<std::string> typed = {a(0), a(0), a(0), a(1)}, missing = {"-9", "-9", "-9", a(1)};
    const auto& a2 = typedFirst ? typed : missing;
    const auto& a4 = typedFirst ? missing : typed;
    return {{"Pop", "Id", "Year", "Sex", "Dad", "Mum", "S1", "S1", "S2", "S2"},
            {"A", "a1", "2001", "M", "", "", a(0), a(1), a(1), a(1)},
            {"A", "a2", "2001", "F", "", "", a2[0], a2[1], a2[2], a2[3]},
            {"A", "a4", "2001", "F", "", "", a4[0], a4[1], a4[2], a4[3]},
            {"A", "a3", "2002", "M", "a1", "b1", a(1), a(1), a(0), a(1)},
            {"B", "b1", "2001", "F", "", "", a(1), a(0), a(0), a(0)},
            {"B", "b2", "2002", "M", "", "", a(0), a(1), a(1), a(0)},
            {"B", "b3", "2002", "F", "b2", "b1", a(1), a(1), a(0), a(0)}};
}

WriterRun runWriter(const ProgramEntry& entry, std::size_t box, const Rows& rows, const std::string& tag) {
    return runAloneOver(entry, rows, "-9", freshOddFolder("zero", tag, std::to_string(box)));
}

TEST(MissingCodeAlleles, NoProgramWritesATypedAlleleAsItsMissingCode) {
    // The writers of three characters per allele (the notice names each by
    // its program).
    const std::set<std::string> threeDigits = {
        "GENEPOP", "GENECLASS2", "BOTTLENECK", "MICROCHECKER", "WHICHLOCI", "WHICHRUN", "ML-RELATE",
        "LDNE",    "ONESAMP",    "NEESTIMATOR", "GONE",        "GENETIX",   "IDENTIX",  "FSTAT",
        "SALMONNB", "WHICHPARENTS", "GIMLET"};
    const std::map<std::string, std::string> noticeName = {{"GENECLASS2", "GENECLASS"}};
    // Writers whose files hold no genotype of a2 or a4: allele counts and
    // frequencies (COLONISE writes population A, the source, as such),
    // families only (GERUD2), or no allele at all (pedigrees, traits,
    // capture histories; those with a clock in their files are left out
    // above). The two tables may give them alike.
    const std::set<std::string> noGenotypes = {"COLONISE", "CONE",   "FDIST2", "GERUD2", "MLNE",  "PHYLIP",
                                               "TEMPOFS",  "TM3",    "TMVP",   "VCE",    "WOMBAT", "MCMCglmm",
                                               "PEDIG",    "MARK",   "M-SURGE"};
    std::set<std::string> seenThreeDigits, seenAlike;
    int compared = 0;
    for (std::size_t box = 0; box < programTable().size(); ++box) {
        const ProgramEntry& entry = programTable()[box];
        if (!entry.writer) continue;
        SCOPED_TRACE(entry.caption);
        const WriterRun typedFirst = runWriter(entry, box, snpTable(true, 0), "typed");
        const WriterRun typedLast = runWriter(entry, box, snpTable(false, 0), "missing");
        // A writer whose files differ between two runs of one table (a
        // clock seed) cannot show it.
        if (typedFirst.files.empty() || typedFirst.files != runWriter(entry, box, snpTable(true, 0), "again").files)
            continue;
        ++compared;
        if (typedFirst.files == typedLast.files) seenAlike.insert(entry.caption);
        if (!threeDigits.contains(entry.caption)) continue;
        seenThreeDigits.insert(entry.caption);
        EXPECT_EQ(typedFirst.files, runWriter(entry, box, snpTable(true, 1), "shifted").files)
            << "the loci of alleles 0 and 1 are not written as those of 1 and 2";
        const auto it = noticeName.find(entry.caption);
        const std::string title = (it != noticeName.end() ? it->second : std::string(entry.caption)) + " Allele Codes";
        bool told = false;
        for (const std::string& m : typedFirst.messages)
            told = told || (m.starts_with(title + ": ") && m.ends_with("(1, 2, 3 ...):\rS1, S2"));
        EXPECT_TRUE(told) << "no notice \"" << title << "\" naming S1, S2";
    }
    for (const std::string& caption : seenAlike)
        EXPECT_TRUE(noGenotypes.contains(caption)) << caption << " writes a typed genotype as the missing one";
    EXPECT_EQ(seenThreeDigits, threeDigits);
    EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace moltra::test
