// Formats of three characters per allele cannot hold an allele above 999:
// its last three digits would make "1012" and "12" one allele ("012"), and
// a code of four digits beside one of three ("1012014") splits wrongly. Every
// writer runs alone on a table whose first locus holds 12, 14, 1012 and 1014:
// no file may write that locus in three-digit codes of the values, and each
// writer of such codes writes the locus by rank (12 -> 001 ... 1014 -> 004)
// and names it in a notice.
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

// Two populations over two cohorts, known parents, sexes.
const Rows kWideAlleles = {{"Pop", "Id", "Year", "Sex", "Dad", "Mum", "L1", "L1", "L2", "L2"},
                           {"A", "a1", "2001", "M", "", "", "1012", "1014", "150", "152"},
                           {"A", "a2", "2001", "F", "", "", "12", "14", "150", "150"},
                           {"A", "a3", "2002", "M", "a1", "a2", "1012", "14", "152", "152"},
                           {"B", "b1", "2001", "F", "", "", "12", "1014", "150", "152"},
                           {"B", "b2", "2002", "M", "", "", "14", "12", "152", "150"},
                           {"B", "b3", "2002", "F", "b2", "b1", "1014", "1012", "150", "150"}};

WriterRun runWriter(const ProgramEntry& entry, std::size_t box) {
    return runAloneOver(entry, kWideAlleles, "0", freshOddFolder("wide", "alleles", std::to_string(box)));
}

TEST(ThreeDigitCodes, AllelesAboveNineHundredNinetyNineAreWrittenByRankInEveryFixedWidthFormat) {
    // The writers of three characters per allele (the notice names each by
    // its program).
    const std::set<std::string> fixedWidth = {
        "GENEPOP", "GENECLASS2", "BOTTLENECK", "MICROCHECKER", "WHICHLOCI", "WHICHRUN", "ML-RELATE",
        "LDNE",    "ONESAMP",    "NEESTIMATOR", "GONE",        "GENETIX",   "IDENTIX",  "FSTAT",
        "SALMONNB", "WHICHPARENTS", "GIMLET", "PAPA",      "PASOS"};
    const std::map<std::string, std::string> noticeName = {{"GENECLASS2", "GENECLASS"}};
    std::set<std::string> seen;
    for (std::size_t box = 0; box < programTable().size(); ++box) {
        const ProgramEntry& entry = programTable()[box];
        if (!entry.writer) continue;
        SCOPED_TRACE(entry.caption);
        const WriterRun run = runWriter(entry, box);
        bool ranked = false;
        for (const auto& [name, bytes] : run.files) {
            // 12 and 14, or the cut 1012 and 1014, in three digits each; a
            // four-digit code run together with a three-digit one.
            for (const char* cut : {"012014", "014012", "1012014", "0121014", "1014012", "0141012"})
                EXPECT_EQ(bytes.find(cut), std::string::npos) << name << " holds " << cut;
            ranked = ranked || bytes.find("003004") != std::string::npos;
        }
        if (!fixedWidth.contains(entry.caption)) continue;
        seen.insert(entry.caption);
        EXPECT_TRUE(ranked) << "no file writes a1's 1012/1014 as 003004";
        const auto it = noticeName.find(entry.caption);
        const std::string title = (it != noticeName.end() ? it->second : std::string(entry.caption)) + " Allele Codes";
        bool told = false;
        for (const std::string& m : run.messages)
            told = told || (m.starts_with(title + ": ") && m.ends_with("(1, 2, 3 ...):\rL1"));
        EXPECT_TRUE(told) << "no notice \"" << title << "\" naming L1";
    }
    EXPECT_EQ(seen, fixedWidth);
}

}  // namespace
}  // namespace moltra::test
