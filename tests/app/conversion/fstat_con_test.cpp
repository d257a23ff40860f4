// The FSTAT reader: each file read into the converted table, compared cell
// by cell, and the files it cannot read ending in the conversion error.
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"

namespace moltra::test {
namespace {

std::string names(int populations) {
    std::string lines = "dialog \"FSTAT Population Names\"\n";
    const char* given[] = {"North", "South", "East"};
    for (int i = 0; i < populations && i < 3; ++i)
        lines += "type txtPop(" + std::to_string(i) + ") \"" + given[i] + "\"\n";
    return lines + "click Proceed\n";
}

struct FstatReadCase {
    const char* name;
    const char* file;
    int populations;
    std::vector<Row> table;
};

class FstatRead : public ConversionTest, public ::testing::WithParamInterface<FstatReadCase> {};

TEST_P(FstatRead, FillsTheTable) {
    file("in.dat", GetParam().file);
    auto result = convert("FSTAT", "in.dat", names(GetParam().populations));
    ASSERT_TRUE(result.ok) << result;
    expectTable(GetParam().table);
}

const Row kFstatHead2 = {"Population", "Individual", "L1", "L1", "L2", "L2"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FstatRead,
    ::testing::Values(
        FstatReadCase{"ThreeDigits",
                 "2 2 120 3\r\nL1\r\nL2\r\n1 105110 0\r\n2\t112105\t\t000110\r\n",
                 2,
                 {kFstatHead2, {"North", "1", "105", "110", "0", "0"}, {"South", "2", "112", "105", "0", "110"}}},
        // With one digit, 34 is 3 and 4; a token of four zeros with two
        // digits is 0 and 0; anything after the last locus is ignored.
        FstatReadCase{"OneAndTwoDigits",
                 "1 2 9 1\nL1\nL2\n1 34 5 77\n",
                 1,
                 {kFstatHead2, {"North", "1", "3", "4", "0", "0"}}},
        FstatReadCase{"TwoDigitZeros", "1 1 9 2\nL1\n1 0000\n1 0510\n", 1,
                 {{"Population", "Individual", "L1", "L1"}, {"North", "1", "0", "0"}, {"North", "2", "5", "10"}}},
        // A token longer than 2d runs into the next locus; a line short of
        // loci leaves their cells empty.
        FstatReadCase{"TokensByPosition", "1 2 9 1\nL1\nL2\n1 1234\n1 12\n", 1,
                 {kFstatHead2, {"North", "1", "1", "2", "3", "4"}, {"North", "2", "1", "2", "", ""}}},
        // Digits per allele beyond three leave typed genotypes empty.
        FstatReadCase{"WideDigits", "1 1 9 4\nL1\n1 0\n1 00010002\n", 1,
                 {{"Population", "Individual", "L1", "L1"}, {"North", "1", "0", "0"}, {"North", "2", "", ""}}},
        // Blank lines, anywhere, are no lines of the file: no empty
        // individual, no empty locus name.
        FstatReadCase{"BlankLinesAreSkipped", "\n1 1 9 2\n \nL1\n\n1 0101\n\t\n1 0202\n\n", 1,
                 {{"Population", "Individual", "L1", "L1"}, {"North", "1", "1", "1"}, {"North", "2", "2", "2"}}},
        // Alleles are whole numbers: leading zeros go.
        FstatReadCase{"LeadingZeros", "1 1 999 3\nL1\n1 005012\n", 1,
                 {{"Population", "Individual", "L1", "L1"}, {"North", "1", "5", "12"}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ConversionTest, FstatWithMoreThan45PopulationsUsesGenericNames) {
    file("in.dat", "46 1 9 2\nL1\n46 0101\n1 0202\n");
    auto result = convert("FSTAT", "in.dat",
                          "msgbox \"Population Names\" \"Because the file you are converting has more than 45 "
                          "populations, you will not be able to input population names. Instead the file will be "
                          "created using generic references beginning with 'Pop-1'.\" information OK -> OK\n");
    ASSERT_TRUE(result.ok) << result;
    // The run regroups by population name: Pop-46 stands first.
    expectTable({{"Population", "Individual", "L1", "L1"}, {"Pop-46", "1", "1", "1"}, {"Pop-1", "2", "2", "2"}});
}

struct FstatBadCase {
    const char* name;
    const char* file;
    bool asksNames;
};

class FstatBad : public ConversionTest, public ::testing::WithParamInterface<FstatBadCase> {};

TEST_P(FstatBad, EndsInTheConversionError) {
    file("bad.dat", GetParam().file);
    auto result = convert("FSTAT", "bad.dat", (GetParam().asksNames ? names(1) : "") + conversionError());
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, "expect form Form15 visible\nexpect form Form16 unloaded\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FstatBad,
    ::testing::Values(FstatBadCase{"EmptyFile", "", false},
                      // Header and locus names only: no individual to convert.
                      FstatBadCase{"NoIndividuals", "3 1 9 2\nL1\n", false},
                      FstatBadCase{"HeaderNotANumber", "1 x 9 2\nL1\n", false},
                      FstatBadCase{"HeaderShort", "1 2 9\nL1\nL2\n", false},
                      FstatBadCase{"NoDigitWidth", "1 1 9 0\nL1\n1 0101\n", false},
                      FstatBadCase{"LocusNamesCut", "1 3 9 2\nL1\nL2\n", false},
                      FstatBadCase{"PopulationBeyondHeader", "1 1 9 2\nL1\n2 0101\n", true},
                      FstatBadCase{"PopulationZero", "1 1 9 2\nL1\n0 0101\n", true},
                      FstatBadCase{"LettersInAllele", "1 1 9 2\nL1\n1 01a1\n", true},
                      FstatBadCase{"GenotypeCutByTheLineEnd", "1 1 9 3\nL1\n1 105\n", true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace moltra::test
