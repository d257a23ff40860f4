// Allele tokens on the conversion road by the raw-data road's rules: a
// number that no allele is (negative, as another program's missing code, or
// beyond 32 bits) stops the conversion with a message that names the file,
// the line and the token; and a 0 in a file whose missing symbol is
// another stays an allele, apart from the missing ones.
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"
#include "app/spec_form.h"
#include "session/session.h"

namespace moltra::test {
namespace {

std::string names(const std::string& source) { return "dialog \"" + source + " Population Names\"\nclick Proceed\n"; }

std::string pedigreeBoxes(const std::string& symbol) {
    return "input \"Missing Data Symbol\" \"Please provide the symbol representing missing allele values.\" default "
           "\"0\" -> \"" +
           symbol + "\"\n" + names("PEDIGREE");
}

// An ARLEQUIN project of one sample: `missing` its MissingData symbol, the
// individuals' two lines each from line 9 on.
std::string arlequin(const std::string& missing, const std::string& individuals) {
    return "[Profile]\nNbSamples=1\nDataType=MICROSAT\nMissingData='" + missing +
           "'\n[Data]\nSampleName=\"P1\"\nSampleSize=9\nSampleData= {\n" + individuals + "}\n";
}

struct RefusedCase {
    const char* name;
    const char* source;
    std::string file;
    std::string boxes;  // the answers to the reader's boxes before the refusal
    std::string says;   // the refusal's text
};

class RefusedAllele : public ConversionTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAllele, NamesTheFileTheLineAndTheToken) {
    file("in.txt", GetParam().file);
    std::string says;  // as a script word in quotes
    for (char c : GetParam().says) says += c == '"' ? std::string("\\\"") : std::string(1, c);
    auto result = convert(GetParam().source, "in.txt",
                          GetParam().boxes + "msgbox \"Conversion Error\" \"" + says +
                              "\" critical OK -> OK\nexpect form Form15 visible\n");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
}

const std::string kNegative = ", a negative number, which no allele size is.";
const std::string kTooLarge = ", a number too large for an allele (the largest is 2147483647).";

// Every reader where each can arise: the formats that write both alleles
// as one token have room for "-9" and, in three characters, for "9e9".
// Blank and comment lines count, as an editor numbers lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAllele,
    ::testing::Values(RefusedCase{"ArlequinNegative", "ARLEQUIN",
                                  arlequin("?", "a1 1 150 150\n\n# -9: not typed\n 152 -9\n"), "",
                                  ("Line 12 of 'in.txt' holds \"-9\"" + kNegative)},
                      RefusedCase{"ArlequinTooLarge", "ARLEQUIN", arlequin("?", "a1 1 3000000000 150\n 152 150\n"), "",
                                  ("Line 9 of 'in.txt' holds \"3000000000\"" + kTooLarge)},
                      RefusedCase{"PedigreeNegative", "PEDIGREE", "DATASET\na1 150 152\na2 -9 150\n",
                                  pedigreeBoxes("0"), ("Line 3 of 'in.txt' holds \"-9\"" + kNegative)},
                      RefusedCase{"PedigreeTooLarge", "PEDIGREE", "a1 150 3000000000\n", pedigreeBoxes("0"),
                                  ("Line 1 of 'in.txt' holds \"3000000000\"" + kTooLarge)},
                      RefusedCase{"GenepopNegative", "GENEPOP", "t\nL1\nL2\npop\na1, 150152 -09001\n", names("GENEPOP"),
                                  ("Line 5 of 'in.txt' holds \"-09\" (in the genotype \"-09001\")" + kNegative)},
                      RefusedCase{"GenepopTooLarge", "GENEPOP", "t\nL1\npop\na1, 0102\n\na2, 9e9001\n",
                                  names("GENEPOP"),
                                  ("Line 6 of 'in.txt' holds \"9e9\" (in the genotype \"9e9001\")" + kTooLarge)},
                      RefusedCase{"FstatNegative", "FSTAT", "1 1 152 3\nL1\n1 150152\n1 -09001\n", names("FSTAT"),
                                  ("Line 4 of 'in.txt' holds \"-09\" (in the genotype \"-09001\")" + kNegative)},
                      RefusedCase{"GenetixNegative", "GENETIX", "1\n1\nL1\n150 152\nP\n1\na1        -9\n", "",
                                  ("Line 7 of 'in.txt' holds \"-9\"" + kNegative)},
                      RefusedCase{"GenetixTooLarge", "GENETIX", "1\n1\nL1\n150 152\nP\n1\na1        1509e9\n", "",
                                  ("Line 7 of 'in.txt' holds \"9e9\" (in the genotype \"1509e9\")" + kTooLarge)}),
    [](const auto& c) { return std::string(c.param.name); });

struct ZeroCase {
    const char* name;
    const char* source;
    std::string file;
    std::string boxes;
    std::vector<Row> table;
    const char* missingCode;  // the converted table's
};

class TypedZero : public ConversionTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(TypedZero, StaysAnAlleleApartFromTheMissingOnes) {
    file("in.txt", GetParam().file);
    // The raw-data form says so during the run, as if the table had been
    // imported.
    std::string symbol = "unset";
    writerAction() = [&symbol](Session& s, int) { symbol = s.form<SpecForm>().cmbMissingData.text(); };
    auto result = convert(GetParam().source, "in.txt", GetParam().boxes);
    ASSERT_TRUE(result.ok) << result;
    expectTable(GetParam().table);
    EXPECT_EQ(r.session().table.missingCode(), GetParam().missingCode);
    EXPECT_EQ(symbol, GetParam().missingCode);
}


INSTANTIATE_TEST_SUITE_P(
    Cases, TypedZero,
    ::testing::Values(
        // The first 0 comes after a missing allele, which then stops being
        // a 0 too.
        ZeroCase{"ArlequinOtherSymbol",
                 "ARLEQUIN",
                 arlequin("?", "a1 1 ? 150\n ? 150\na2 1 0 150\n 1 ?\n"),
                 "",
                 {kNumberedLoci2, {"P1", "a1", "?", "?", "150", "150"}, {"P1", "a2", "0", "1", "150", "?"}},
                 "?"},
        // A missing symbol that is a number is missing whatever the digits
        // it is written with.
        ZeroCase{"PedigreeNumericSymbol",
                 "PEDIGREE",
                 "a1 0 1 -9 -09\na2 -9.0 0 150 152\n",
                 pedigreeBoxes("-9"),
                 {kNumberedLoci2, {"Pop-1", "a1", "0", "1", "?", "?"}, {"Pop-1", "a2", "?", "0", "150", "152"}},
                 "?"},
        // Under the symbol 0 a 0 is missing, written as the file writes it.
        ZeroCase{"ArlequinSymbolZero",
                 "ARLEQUIN",
                 arlequin("0", "a1 1 00 150\n 1 0\n"),
                 "",
                 {kNumberedLoci2, {"P1", "a1", "0", "1", "150", "0"}},
                 "0"},
        // Without a 0 the table is as ever, missing alleles 0.
        ZeroCase{"PedigreeNoZero",
                 "PEDIGREE",
                 "a1 ? 1 150 152\n",
                 pedigreeBoxes("?"),
                 {kNumberedLoci2, {"Pop-1", "a1", "0", "1", "150", "152"}},
                 "0"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace moltra::test
