#include <gtest/gtest.h>

#include <string>

#include "core/allele_codes.h"
#include "core/raw_table.h"
#include "writers/common/genepop_layout.h"
#include "writers/common/multi_common.h"

namespace moltra::common {
namespace {

// The locus codes of the formats, each pair of cells in one row of a table
// whose missing code is "0": a missing allele takes its stand-in, or the
// whole locus its code; an empty text and a null are alleles, not missing.
// GENEPOP's code equals appendGenepopGenotype of the same cells.
TEST(GenepopGenotypeCodes, LocusCodesOfPairsOfCells) {
    struct Case {
        const char* first;   // "<null>" for a null cell
        const char* second;
        const char* genepop;
        const char* typedGenotype;
        const char* fstat;
        const char* allelePair;
        const char* threeOrWhole;  // NEWHYBRIDS' TAB-separated pair
    } cases[] = {
        {"152", "148", "152148", "152148", "152148", "152148", "152\t148"},
        {"0", "95", "000095", "000000", "0", "000095", "-1\t-1"},
        {"95", "0", "095000", "000000", "0", "095000", "-1\t-1"},
        {"0", "0", "000000", "000000", "0", "000000", "-1\t-1"},
        {"1234", "7", "234007", "234007", "234007", "1234007", "1234\t007"},
        {"150.0", "95.5", "150096", "150096", "150096", "150096", "150\t096"},
        {"Zoë", "12", "Zoë012", "Zoë012", "Zoë012", "Zoë012", "Zoë\t012"},
        {"", "95", "000095", "000095", "000095", "000095", "000\t095"},
        {"<null>", "95", "000095", "000095", "000095", "000095", "000\t095"},
        {"-9", "12.5", "0-9012", "0-9012", "0-9012", "0-9012", "0-9\t012"},
    };
    RawTable t;
    t.reset(static_cast<std::int32_t>(std::size(cases)), 2);
    std::int32_t row = 1;
    for (const Case& c : cases) {
        if (std::string(c.first) == "<null>")
            t.setNull(row, 1);
        else
            t.setText(row, 1, c.first);
        t.setText(row, 2, c.second);
        ++row;
    }
    t.setMissingCode("0");
    GenotypeCodes genepop(t, kGenepopGenotype), typed(t, kTypedGenotype), fstat(t, typedPair("0")),
        pair(t, kAllelePair), threeOrWhole(t, {AlleleForm::Right3OrWhole, "000", "\t", "-1\t-1"});
    for (int pass = 0; pass < 2; ++pass) {
        row = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.first) + "/" + c.second);
            auto code = [&](GenotypeCodes& codes) {
                std::string out = "x";
                codes.append(out, row, 1);
                return out.substr(1);
            };
            EXPECT_EQ(code(genepop), c.genepop);
            std::string reference;
            appendGenepopGenotype(reference, t, row, 1);
            EXPECT_EQ(reference, c.genepop);
            EXPECT_EQ(code(typed), c.typedGenotype);
            EXPECT_EQ(code(fstat), c.fstat);
            EXPECT_EQ(code(pair), c.allelePair);
            EXPECT_EQ(code(threeOrWhole), c.threeOrWhole);
            ++row;
        }
    }
}

}  // namespace
}  // namespace moltra::common
