// A SNP panel coded 0 and 1 with "-9" for missing data: the allele 0 is a
// typed allele, and no file may hold it as a value its program reads as a
// missing allele. Every writer runs alone over tables that differ only in
// which of two individuals of one population, cohort and sex holds a typed
// genotype and which the missing one (0/0 beside -9/-9 at S1, 0/1 beside
// -9/1 at S2): a file that the program reads with the allele 0 missing reads
// alike for both tables. Each file is judged as its program reads it, not by
// its bytes: a program that takes more values for missing than the code its
// file writes for a missing allele (NewHybrids takes any allele of 0 or
// less) has a reading below that writes each such value as that code. The
// formats of three characters per allele, which read "000" as missing,
// write such a locus by rank, so their files equal those of the same table
// coded 1 and 2, and each names the loci in its notice. The writers of
// allele counts or frequencies alone count the copies of a 0 as those of any
// allele, so their files too equal those of the table coded 1 and 2.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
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

// A program's reading of the files of a run: each file as the program sees
// it, or "refused: " and why when the program stops on it.
using Files = std::map<std::string, std::string>;
using Reading = std::function<Files(const Files&)>;

// NewHybrids reads each allele of its NonLumped lines as a number, and an
// allele of 0 or less as missing: a locus with both copies so is missing
// ("-1 -1", the code the file writes), one with only one of them stops the
// program ("Error!  Gene Copy 1 Non-Missing and Gene Copy 0 Missing").
Files readAsNewHybrids(const Files& files) {
    Files read = files;
    for (auto& [name, text] : read) {
        if (!name.ends_with("-NEWHYBRIDS.txt")) continue;
        std::istringstream lines(text);
        std::string line, out;
        bool data = false;
        for (int individual = 1; std::getline(lines, line);) {
            if (!data) {
                out += line + "\n";
                data = line.starts_with("LocusNames");
                continue;
            }
            std::istringstream words(line);
            std::string number, a, b;
            words >> number;
            out += number;
            for (int locus = 1; words >> a >> b; ++locus) {
                const bool missingA = std::atoi(a.c_str()) <= 0, missingB = std::atoi(b.c_str()) <= 0;
                if (missingA != missingB) {
                    out = "refused: NewHybrids stops at locus " + std::to_string(locus) + " of individual " +
                          std::to_string(individual) + ", one gene copy missing (" + (missingA ? a : b) +
                          ") and the other not";
                    break;
                }
                out += missingA ? "\t-1\t-1" : "\t" + a + "\t" + b;
            }
            if (out.starts_with("refused: ")) break;
            out += "\n";
            ++individual;
        }
        text = out;
    }
    return read;
}

// The programs that read as missing more than the code their files write
// for a missing allele, by their captions in the program table, with the
// reading of their files. Every other program reads as missing exactly that
// code, and its files are judged by their bytes.
const std::map<std::string, Reading>& readings() {
    static const std::map<std::string, Reading> table = {
        {"NEWHYBRIDS", readAsNewHybrids},
    };
    return table;
}

Files readAsItsProgram(const ProgramEntry& entry, const Files& files) {
    const auto it = readings().find(entry.caption);
    return it == readings().end() ? files : it->second(files);
}

WriterRun runWriter(const ProgramEntry& entry, std::size_t box, const Rows& rows, const std::string& tag) {
    return runAloneOver(entry, rows, "-9", freshOddFolder("zero", tag, std::to_string(box)));
}

// The table of readings names programs of the program table.
TEST(MissingCodeAlleles, EveryReadingIsOfAProgram) {
    for (const auto& [caption, reading] : readings()) {
        bool found = false;
        for (const ProgramEntry& entry : programTable()) found = found || (entry.writer && entry.caption == caption);
        EXPECT_TRUE(found) << caption << " is no program of the program table";
    }
}

// NewHybrids' reading: an allele of 0 or less is missing, a locus half
// missing stops the program.
TEST(MissingCodeAlleles, NewHybridsReadsAnAlleleOfZeroOrLessAsMissing) {
    const std::string head = "NumIndivs\t2\nNumLoci\t2\nDigits\t3\nFormat\tNonLumped\nLocusNames\tS1\tS2\n";
    EXPECT_EQ(readAsNewHybrids({{"r-NEWHYBRIDS.txt", head + "1\t000\t000\t001\t002\t\n2\t-1\t-1\t1012\t001\t\n"}}),
              (Files{{"r-NEWHYBRIDS.txt", head + "1\t-1\t-1\t001\t002\n2\t-1\t-1\t1012\t001\n"}}));
    EXPECT_EQ(readAsNewHybrids({{"r-NEWHYBRIDS.txt", head + "1\t001\t001\t001\t002\t\n2\t002\t002\t000\t001\t\n"}}),
              (Files{{"r-NEWHYBRIDS.txt", "refused: NewHybrids stops at locus 2 of individual 2, one gene copy "
                                          "missing (000) and the other not"}}));
}

TEST(MissingCodeAlleles, NoProgramWritesATypedAlleleAsItsMissingCode) {
    // The writers of three characters per allele (the notice names each by
    // its program).
    const std::set<std::string> threeDigits = {
        "GENEPOP", "GENECLASS2", "BOTTLENECK", "MICROCHECKER", "WHICHLOCI", "WHICHRUN", "ML-RELATE",
        "LDNE",    "ONESAMP",    "NEESTIMATOR", "GONE",        "GENETIX",   "IDENTIX",  "FSTAT",
        "SALMONNB", "WHICHPARENTS", "GIMLET", "NEWHYBRIDS"};
    const std::map<std::string, std::string> noticeName = {{"GENECLASS2", "GENECLASS"}};
    // Writers whose files hold no genotype of a2 or a4: allele counts and
    // frequencies (COLONISE writes population A, the source, as such),
    // families only (GERUD2), or no allele at all (pedigrees, traits,
    // capture histories; those with a clock in their files are left out
    // above). The two tables may give them alike.
    const std::set<std::string> noGenotypes = {"COLONISE", "CONE",   "FDIST2", "GERUD2", "MLNE",  "PHYLIP",
                                               "TEMPOFS",  "TM3",    "TMVP",   "VCE",    "WOMBAT", "MCMCglmm",
                                               "PEDIG",    "MARK",   "M-SURGE"};
    // Writers of allele counts or frequencies alone, which name no allele:
    // a typed 0 counts as any allele, so their files equal those of the
    // same table coded 1 and 2.
    const std::set<std::string> countsOnly = {"COLONISE", "CONE", "FDIST2", "MLNE",
                                              "PHYLIP",   "TEMPOFS", "TM3", "TMVP"};
    std::set<std::string> seenThreeDigits, seenAlike, seenCounts;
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
        const Files readFirst = readAsItsProgram(entry, typedFirst.files);
        for (const auto& [name, text] : readFirst)
            EXPECT_FALSE(text.starts_with("refused: ")) << name << " " << text;
        if (readFirst == readAsItsProgram(entry, typedLast.files)) seenAlike.insert(entry.caption);
        const bool counts = countsOnly.contains(entry.caption);
        if (!counts && !threeDigits.contains(entry.caption)) continue;
        EXPECT_EQ(typedFirst.files, runWriter(entry, box, snpTable(true, 1), "shifted").files)
            << (counts ? "the copies of the allele 0 are not counted as those of the allele 1 of the table coded 1 and 2"
                       : "the loci of alleles 0 and 1 are not written as those of 1 and 2");
        (counts ? seenCounts : seenThreeDigits).insert(entry.caption);
        if (counts) continue;
        const auto it = noticeName.find(entry.caption);
        const std::string title = (it != noticeName.end() ? it->second : std::string(entry.caption)) + " Allele Codes";
        bool told = false;
        for (const std::string& m : typedFirst.messages)
            told = told || (m.starts_with(title + ": ") && m.ends_with("(1, 2, 3 ...):\rS1, S2"));
        EXPECT_TRUE(told) << "no notice \"" << title << "\" naming S1, S2";
    }
    for (const std::string& caption : seenAlike)
        EXPECT_TRUE(noGenotypes.contains(caption)) << caption << " reads a typed genotype of its file as the missing one";
    EXPECT_EQ(seenThreeDigits, threeDigits);
    EXPECT_EQ(seenCounts, countsOnly);
    EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace moltra::test
