// The PEDIGREE reader: each file read into the converted table, compared
// cell by cell, and the files it cannot read ending in the conversion error.
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"

namespace moltra::test {
namespace {

std::string boxes(const std::string& symbol) {
    return "input \"Missing Data Symbol\" \"Please provide the symbol representing missing allele values.\" default "
           "\"0\" -> " +
           symbol +
           "\ndialog \"PEDIGREE Population Names\"\nexpect txtPop(1) hidden\ntype txtPop(0) \"Herd\"\n"
           "click Proceed\n";
}

struct PedigreeReadCase {
    const char* name;
    const char* file;
    const char* symbol;  // the answer to the input box, as a script word
    std::vector<Row> table;
};

class PedigreeRead : public ConversionTest, public ::testing::WithParamInterface<PedigreeReadCase> {};

TEST_P(PedigreeRead, FillsTheTable) {
    file("in.txt", GetParam().file);
    auto result = convert("PEDIGREE", "in.txt", boxes(GetParam().symbol));
    ASSERT_TRUE(result.ok) << result;
    expectTable(GetParam().table);
}


INSTANTIATE_TEST_SUITE_P(
    Cases, PedigreeRead,
    ::testing::Values(
        // Odd token count: identifiers. Skipped lines anywhere.
        PedigreeReadCase{"WithIdentifiers",
                 "DATASET 1\r\n! comment\r\nA1 101 103 ? 5\r\n!x\r\nA2;102 ;  104\t7 ?\r\n",
                 "\"?\"",
                 {kNumberedLoci2, {"Herd", "A1", "101", "103", "0", "5"}, {"Herd", "A2", "102", "104", "7", "0"}}},
        // A symbol that is a number stands for that number in any digits.
        PedigreeReadCase{"PaddedMissingSymbol", "I1 -09 150 -9.0 -9\r\n", "\"-9\"",
                 {kNumberedLoci2, {"Herd", "I1", "0", "150", "0", "0"}}},
        // Even token count: no identifiers, the row number stands in.
        PedigreeReadCase{"WithoutIdentifiers", "101 103 5 6\n0 0 7 8\n", "\"0\"",
                 {kNumberedLoci2, {"Herd", "2", "101", "103", "5", "6"}, {"Herd", "3", "0", "0", "7", "8"}}},
        // A later line of 2L tokens still starts with an identifier; a short
        // line leaves cells empty; lower-case "dataset" is a data line.
        PedigreeReadCase{"FirstLineDecides", "I1 1 2 3 4\n1 2 3 4\nI3 1\ndataset\n", "\"0\"",
                 {kNumberedLoci2,
                  {"Herd", "I1", "1", "2", "3", "4"},
                  {"Herd", "1", "2", "3", "4", ""},
                  {"Herd", "I3", "1", "", "", ""},
                  {"Herd", "dataset", "", "", "", ""}}},
        // Blank lines are no individuals.
        PedigreeReadCase{"BlankLinesAreSkipped", "\nI1 1 2\n \n\t\nI2 3 4\n\n", "\"0\"",
                 {{"Population", "Individual", "Locus-1-1", "Locus-1-2"},
                  {"Herd", "I1", "1", "2"},
                  {"Herd", "I2", "3", "4"}}},
        // Titles and comments are taken whole, commas and all; only data
        // lines are split at commas. Alleles are whole numbers.
        PedigreeReadCase{"CommasInTitleAndComments", "DATASET bears, 2010\n! Kodiak, Alaska\nI1 005 012\n", "\"0\"",
                 {{"Population", "Individual", "Locus-1-1", "Locus-1-2"}, {"Herd", "I1", "5", "12"}}},
        // A comma ends the field: the rest is the next individual.
        PedigreeReadCase{"CommaSplitsTheLine", "1 2, 3 4\n", "cancel",
                 {{"Population", "Individual", "Locus-1-1", "Locus-1-2"},
                  {"Herd", "2", "1", "2"},
                  {"Herd", "3", "3", "4"}}}),
    [](const auto& c) { return std::string(c.param.name); });

struct PedigreeBadCase {
    const char* name;
    const char* file;
    const char* symbol;
};

class PedigreeBad : public ConversionTest, public ::testing::WithParamInterface<PedigreeBadCase> {};

TEST_P(PedigreeBad, EndsInTheConversionError) {
    file("bad.txt", GetParam().file);
    auto result = convert("PEDIGREE", "bad.txt", boxes(GetParam().symbol) + conversionError());
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, "expect form Form15 visible\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, PedigreeBad,
                         ::testing::Values(PedigreeBadCase{"OtherMissingSymbol", "1 2 ? 4\n", "\"0\""},
                                           // An empty symbol marks nothing missing.
                                           PedigreeBadCase{"EmptySymbol", "1 2 ? 4\n", "\"\""},
                                           PedigreeBadCase{"LongerLaterLine", "1 2\n1 2 3 4\n", "\"0\""}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace moltra::test
