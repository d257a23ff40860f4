#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

class StructureTest : public TemporalWriterTest {};

// Locus names with blanks as "_", every line ending in a TAB, "-9" for each
// missing allele by itself, population numbers in run order and a key line
// per population.
TEST_F(StructureTest, PopulationsAreNumberedAndKeyed) {
    threePops();
    write(Structure);
    expectGolden("-STRUCTURE.txt", "specialized", "three_pops-STRUCTURE.txt");
    expectGolden("-STRUCTURE-POPULATION NAMES.txt", "specialized", "three_pops-STRUCTURE-POPULATION NAMES.txt");
}

// Without a population column every row is population 1 and there is no
// key; without headings the loci are Locus-1..; without identifiers the
// labels count the data rows from 1 whatever row the data start on; with
// the missing-data option off a "0" is an allele like any other.
TEST_F(StructureTest, WithoutPopulationsHeadingsOrIdentifiers) {
    table({{"x", "x", "x", "x", "x", "x"}, {"x", "x", "x", "x", "x", "x"}, {"152", "0", "98", "~", "7", "7"},
           {"~", "~", "100", "102", "9", "11"}},
          "~");
    layout(3, 3, 1);
    prepareRun();
    write(Structure);
    EXPECT_EQ(file("-STRUCTURE.txt"), crlf({"Locus-1\tLocus-2\tLocus-3\t", "Ind-1\t1\t1\t152\t0\t98\t-9\t7\t7\t",
                                            "Ind-2\t1\t1\t-9\t-9\t100\t102\t9\t11\t"}));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"run-STRUCTURE.txt"});
}

// STRUCTURE splits its lines on white space: a blank in an identifier is
// "_"; a population whose rows stand in two blocks gives two runs, each
// keyed.
TEST_F(StructureTest, IdentifierBlanksAreUnderscoresAndSplitPopulationsAreTwoRuns) {
    table({{"A", "A 12", "152", "156"}, {"B", "B 1", "0", "98"}, {"A", "A 13", "152", "152"}});
    layout(1, 1, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    write(Structure);
    EXPECT_EQ(file("-STRUCTURE.txt"),
              crlf({"Locus-1\t", "A_12\t1\t1\t152\t156\t", "B_1\t2\t1\t-9\t98\t", "A_13\t3\t1\t152\t152\t"}));
    EXPECT_EQ(file("-STRUCTURE-POPULATION NAMES.txt"),
              crlf({"POPULATION ID\t\tSTRUCTURE ID", "A\t\t1", "B\t\t2", "A\t\t3"}));
}

// An identifier whose blanks become "_" stays apart from the identifier
// that already reads so: adegenet drops every label of a file in which two
// individuals share one.
TEST_F(StructureTest, IdentifiersThatBlanksMakeAlikeStayApart) {
    table({{"A", "A 1", "152", "156"}, {"A", "A_1", "98", "98"}});
    layout(1, 1, 3);
    options({{kPopCol, 1}, {kIndCol, 2}});
    write(Structure);
    EXPECT_EQ(file("-STRUCTURE.txt"), crlf({"Locus-1\t", "A_1_2\t1\t1\t152\t156\t", "A_1\t1\t1\t98\t98\t"}));
}

TEST_F(StructureTest, AMissingOutputFolderFailsTheRun) {
    popsAndIds(kThreePops);
    expectMissingFolderFails(Structure);
}

}  // namespace
}  // namespace moltra::test
