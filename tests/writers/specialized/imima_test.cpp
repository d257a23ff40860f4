// The IM/IMa writer.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "writers/specialized/repeat_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

// Three populations: the picks' order sets the order of names and gene
// copies; only rows typed at both alleles count, each twice in the header.
TEST_F(RepeatWritersTest, ImMatchesTheGoldenFile) {
    lakes();
    output("my data");
    EXPECT_WRITE(IM, oneListChooser("Select 2 Populations For IM", "Populations", "Select Populations") + R"(
  expect lstCohorts items "Lake A|Lake B|Lake C"
  highlight lstCohorts "Lake A" "Lake C"
  click cmdParentAdd
  click cmdSelCohort
msgbox "IM Requires 2 Populations" "Please select two populations." exclamation OK -> OK
dialog "Select 2 Populations For IM"
  expect lstParents items "Lake C"
  expect lstCohorts items "Lake A|Lake B"
  click cmdParentAdd
  expect lstParents items "Lake C|Lake A"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"mydata-IM.txt"});
    expectGoldenAt(std::filesystem::path(folder()) / "mydata-IM.txt", "specialized", "lakes-IM.txt");
}

TEST_F(RepeatWritersTest, ImWithTwoPopulationsAsksNothingAndRefusesFewer) {
    lakes(4);
    untick(kIndCol);
    untick(kHeadingRow);
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"lakes", "Lake_A Lake_B", "2", "Locus-1 4 2 150 S 1 0.0005 (0.00005, 0.005)",
                                     "Ind-1     5", "Ind-1     6", "Ind-2     7", "Ind-2     5", "Ind-3     6",
                                     "Ind-3     6", "Locus-2 2 0 98 S 1 0.0005 (0.00005, 0.005)", "Ind-2     6",
                                     "Ind-2     7"}));
    lakes(3);
    output("one");
    EXPECT_WRITE(IM, R"(msgbox "Need 2 Populations" "To create an IM input file you must have two populations." information OK -> OK)");
    untick(kPopCol);
    EXPECT_WRITE(IM, R"(msgbox "No Population ID" "An IM input file cannot be created because the Population Identifier Column is not being used." information OK -> OK)");
    EXPECT_FALSE(written("-IM.txt"));
}

// IMa2 and IMa3 stop on a repeat number below 5 and read only the steps
// between alleles: the smallest allele of a locus is 5, the others keep
// their distance from it in repeats.
TEST_F(RepeatWritersTest, ImCodesStartAtFive) {
    table({{"Pop", "LA", "LA"}, {"P1", "150", "154"}, {"P2", "158", "150"}});
    layout(1, 2, 2);
    options({{kPopCol, 1}});
    prepareRun();
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"run", "P1 P2", "1", "Locus-1 2 2 150 S 1 0.0005 (0.00005, 0.005)",
                                     "Ind-1     5", "Ind-1     6", "Ind-2     7", "Ind-2     5"}));
}

// IM reads the first ten characters of a gene-copy line as its name and the
// number after them as the allele: a longer identifier is cut to ten (and
// kept apart from the other cuts), a shorter one filled with blanks.
TEST_F(RepeatWritersTest, ImNamesFillTheTenCharacterFieldIMReads) {
    table({{"Pop", "Id", "LA", "LA"},
           {"P1", "AFBIBOR9503", "150", "154"},
           {"P1", "AFBIBOR9504", "154", "154"},
           {"P2", "AFBIBOR950", "150", "150"},
           {"P2", "b 1", "154", "150"}});
    layout(1, 2, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    prepareRun();
    write(IM);
    EXPECT_EQ(file("-IM.txt"), crlf({"run", "P1 P2", "1", "Locus-1 4 4 150 S 1 0.0005 (0.00005, 0.005)",
                                     "AFBIBOR9525", "AFBIBOR9526", "AFBIBOR9536", "AFBIBOR9536", "AFBIBOR9505",
                                     "AFBIBOR9505", "b_1       6", "b_1       5"}));
}

}  // namespace
}  // namespace moltra::test
