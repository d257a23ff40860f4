// The GENETIX reader (IDENTIX files alike): each file read into the
// converted table, compared cell by cell, and the files it cannot read
// ending in the conversion error.
#include <string>
#include <vector>

#include "app/conversion/conversion_fixture.h"

namespace moltra::test {
namespace {

const char* kFile =
    "  2 loci\r\n"
    "  2\r\n"
    "Ms1\r\n"
    "  3  105 110 112\r\n"
    "Ms2\r\n"
    "  2  120 130\r\n"
    "North\r\n"
    "\r\n"
    "  3\r\n"
    "n1        105110 120130\r\n"
    "\r\n"
    "  n2      000105 12005\r\n"
    "n3abc105   105  1105\r\n"
    "South\r\n"
    " 1\r\n"
    "s1        0 1234567\r\n";

const Row kGenetixHead2 = {"Population", "Individual", "Ms1", "Ms1", "Ms2", "Ms2"};

class GenetixRead : public ConversionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GenetixRead, FillsTheTable) {
    file("in.gtx", kFile);
    auto result = convert(GetParam(), "in.gtx", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({kGenetixHead2,
                 {"North", "n1", "105", "110", "120", "130"},
                 // The name is the first ten characters, blanks trimmed; a
                 // five-character token's second allele is a whole number.
                 {"North", "n2", "0", "105", "12", "5"},
                 // The name takes the start of the first genotype.
                 {"North", "n3abc105", "0", "105", "1", "105"},
                 // A seven-character token leaves its locus empty.
                 {"South", "s1", "0", "0", "", ""}});
}

INSTANTIATE_TEST_SUITE_P(Sources, GenetixRead, ::testing::Values("GENETIX", "IDENTIX"));

// GENETIX writes the names right-aligned in their ten characters.
TEST_F(ConversionTest, GenetixRightAlignedNames) {
    file("in.gtx", "2\n1\nL1\n1 136\nL2\n1 146\nP\n2\n      N215 000000 136146\n        N7 137141 130136\n");
    auto result = convert("GENETIX", "in.gtx", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({{"Population", "Individual", "L1", "L1", "L2", "L2"},
                 {"P", "N215", "0", "0", "136", "146"},
                 {"P", "N7", "137", "141", "130", "136"}});
}

// A file that announces more populations than it holds ends after a whole
// population: it is read as far as it goes.
TEST_F(ConversionTest, GenetixFewerPopulationsThanAnnounced) {
    file("in.gtx", "1\n3\nL\n 1 2\nP1\n1\na         0102\nP2\n1\nb         0202\n\n");
    auto result = convert("GENETIX", "in.gtx", "");
    ASSERT_TRUE(result.ok) << result;
    expectTable({{"Population", "Individual", "L", "L"}, {"P1", "a", "0", "102"}, {"P2", "b", "0", "202"}});
}

// An empty line before a population's name is taken as the name; the name
// line is then read as the size.
TEST_F(ConversionTest, GenetixEmptyLineBeforeANameBecomesTheName) {
    file("in.gtx", "1\n1\nL\n 1 2\n\nPop\n1\na         0102\n");
    auto result = convert("GENETIX", "in.gtx", conversionError());
    ASSERT_TRUE(result.ok) << result;
}

struct GenetixBadCase {
    const char* name;
    const char* file;
};

class GenetixBad : public ConversionTest, public ::testing::WithParamInterface<GenetixBadCase> {};

TEST_P(GenetixBad, EndsInTheConversionError) {
    file("bad.gtx", GetParam().file);
    auto result = convert("GENETIX", "bad.gtx", conversionError());
    ASSERT_TRUE(result.ok) << result;
    EXPECT_TRUE(writerCalls().empty());
    EXPECT_SCRIPT(r, "expect form Form15 visible\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenetixBad,
    ::testing::Values(GenetixBadCase{"EmptyFile", ""},
                      GenetixBadCase{"CountNotANumber", "loci 2\n1\n"},
                      GenetixBadCase{"EndsEarly", "1\n1\nL\n 1 2\nP\n2\na         0102\n"},
                      GenetixBadCase{"LettersInAToken", "1\n1\nL\n 1 2\nP\n1\na         01a2\n"},
                      GenetixBadCase{"MoreTokensThanLoci", "1\n1\nL\n 1 2\nP\n1\na         0102 0102\n"},
                      GenetixBadCase{"SecondDataSet", "1\n1\nL\n 1 2\nP\n1\na         0102\n\n1\n1\nL\n"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace moltra::test
