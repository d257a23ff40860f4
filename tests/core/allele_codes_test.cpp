#include "core/allele_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/raw_table.h"

namespace moltra {
namespace {

// Three characters per allele: the last three of "000" followed by the text.
TEST(CoreAlleleCodes, LastThreeCharactersOfZerosAndTheText) {
    struct Case {
        const char* allele;
        const char* code;
    } cases[] = {
        {"7", "007"},   {"1234", "234"}, {"", "000"},  {"A", "00A"},  {"95", "095"},
        {"152", "152"}, {"007", "007"},  {"-9", "0-9"}, {"12.5", "2.5"}, {" 7", "0 7"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        appendRight3(out, c.allele);
        EXPECT_EQ(out, std::string("x") + c.code) << '"' << c.allele << '"';
    }
}

// Six characters per locus; a missing allele is "000", both missing
// "000000", whatever the missing symbol itself looks like.
TEST(CoreAlleleCodes, GenepopGenotypeOfOneLocus) {
    struct Case {
        const char* missingCode;
        const char* first;
        const char* second;
        const char* code;
    } cases[] = {
        {"0", "0", "0", "000000"},      {"0", "0", "95", "000095"},     {"0", "95", "0", "095000"},
        {"0", "152", "148", "152148"},  {"0", "1234", "7", "234007"},   {"0", "", "7", "000007"},
        {"0", "A", "12", "00A012"},     {"0", "7", "1234", "007234"},   {"?", "?", "?", "000000"},
        {"?", "0", "?", "000000"},      {"", "", "95", "000095"},       {"~", "0", "~", "000000"},
        {"-9", "-9", "12", "000012"},
    };
    for (const auto& c : cases) {
        RawTable t;
        t.reset(1, 2);
        t.setText(1, 1, c.first);
        t.setText(1, 2, c.second);
        t.setMissingCode(c.missingCode);
        std::string out;
        appendGenepopGenotype(out, t, 1, 1);
        EXPECT_EQ(out, c.code) << c.first << "/" << c.second << " missing \"" << c.missingCode << '"';
    }
}

// A numeric cell is written by its whole-number value, halves to even;
// digits alone and texts that are not numbers stand as they are.
TEST(CoreAlleleCodes, NumericCellsByTheirWholeValue) {
    struct Case {
        const char* cell;
        const char* text;
    } cases[] = {
        {"150.0", "150"}, {"150.5", "150"}, {"151.5", "152"}, {"152.4", "152"},  {" 95", "95"},
        {"1.5E2", "150"}, {"+7", "7"},      {"-9.0", "-9"},   {"0150", "0150"},  {"-9", "-9"},
        {"152", "152"},   {"A", "A"},       {"", ""},         {"1e20", "1e20"},  {"12a", "12a"},
    };
    for (const auto& c : cases) EXPECT_EQ(AlleleText(c.cell).view(), c.text) << '"' << c.cell << '"';
}

// The GENEPOP code and the missing placeholder take the whole value.
TEST(CoreAlleleCodes, GenotypeCodesOfDecimalCells) {
    RawTable t;
    t.reset(1, 2);
    t.setText(1, 1, "150.0");
    t.setNumber(1, 2, "95.5");
    t.setMissingCode("0");
    std::string out;
    appendGenepopGenotype(out, t, 1, 1);
    EXPECT_EQ(out, "150096");
    EXPECT_EQ(std::string_view(alleleOr(t, 1, 1, "-9")), "150");
}

// At least three characters: zeros before a shorter allele, a longer whole.
TEST(CoreAlleleCodes, AtLeastThreeCharacters) {
    struct Case {
        const char* allele;
        const char* code;
    } cases[] = {{"7", "007"}, {"95", "095"}, {"152", "152"}, {"1234", "1234"}, {"", "000"}};
    for (const auto& c : cases) {
        std::string out;
        appendAtLeast3(out, c.allele);
        EXPECT_EQ(out, c.code) << c.allele;
    }
}

}  // namespace
}  // namespace moltra
