#include "writers/writers.h"

#include "writers/common/temporal_fixture.h"

namespace moltra::test {
namespace {

class BapsTest : public TemporalWriterTest {
protected:
    // Populations of 2, 1 and 2 rows with coordinates in columns 2 and 3;
    // locus 1 from 120 in repeats of 4, locus 2 missing throughout.
    void threePops() {
        table({{"A", "1.5", "2", "120", "128", "0", "0"},
               {"A", "1.6", "2", "130", "134", "0", "0"},
               {"B", "3", "4", "0", "120", "0", "0"},
               {"C", "5", "6", "128", "128", "0", "0"},
               {"C", "5.5", "6", "120", "0", "0", "0"}});
        layout(2, 1, 4);
        options({{kPopCol, 1}, {kSpatial1Col, 2}, {kSpatial2Col, 3}});
        output("three_pops");
        prepareRun();
        acceptRepeatSizes({"4", "2"});
    }
    static constexpr const char* kQuestion =
        "msgbox \"Cluster Format\" \"Do you want to format the BAPS input file to cluster by individual?\\r\\r(No "
        "clusters by population)\" question YesNo -> ";
};

// Clustering by population: every line ends with the population number,
// and the coordinates are the first row's of each population. Repeat
// counts round halves to even (130 is 2.5 repeats, 134 is 3.5); a missing
// allele is -9.
TEST_F(BapsTest, ClusterByPopulation) {
    threePops();
    EXPECT_WRITE(Baps, std::string(kQuestion) + "No");
    expectGolden("-BAPS-DATA.txt", "specialized", "three_pops-BAPS-DATA.txt");
    expectGolden("-BAPS-POPULATION NAMES.txt", "specialized", "three_pops-BAPS-POPULATION NAMES.txt");
    expectGolden("-BAPS-POPULATION INDICES.txt", "specialized", "three_pops-BAPS-POPULATION INDICES.txt");
    expectGolden("-BAPS-COORDINATES.txt", "specialized", "three_pops-BAPS-COORDINATES.txt");
}

// Clustering by individual: the lines end with the individual number and
// every individual has its own coordinates line.
TEST_F(BapsTest, ClusterByIndividual) {
    threePops();
    EXPECT_WRITE(Baps, std::string(kQuestion) + "Yes");
    EXPECT_EQ(file("-BAPS-DATA.txt"), crlf({"0\t-9\t1", "2\t-9\t1", "2\t-9\t2", "4\t-9\t2", "-9\t-9\t3", "0\t-9\t3",
                                            "2\t-9\t4", "2\t-9\t4", "0\t-9\t5", "-9\t-9\t5"}));
    EXPECT_EQ(file("-BAPS-COORDINATES.txt"), crlf({"1.5\t2", "1.6\t2", "3\t4", "5\t6", "5.5\t6"}));
    expectGolden("-BAPS-POPULATION INDICES.txt", "specialized", "three_pops-BAPS-POPULATION INDICES.txt");
}

// One population asks nothing and writes no name or index file; with only
// one coordinate column there is no coordinates file.
TEST_F(BapsTest, OnePopulationAndOneCoordinateColumn) {
    threePops();
    untick(kPopCol);
    untick(kSpatial2Col);
    write(Baps);
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"three_pops-BAPS-DATA.txt"});
    EXPECT_EQ(file("-BAPS-DATA.txt").substr(0, 24), "0\t-9\t1\r\n2\t-9\t1\r\n2\t-9\t2\r\n");
}

// A present allele that is not a number has no repeat count: the run
// stops, naming the cell.
TEST_F(BapsTest, AnAlleleThatIsNotANumberStopsTheRun) {
    threePops();
    untick(kPopCol);
    session().table.setText(3, 5, "12O");
    EXPECT_WRITE(Baps, "");
    ASSERT_TRUE(failure());
    EXPECT_NE(std::string(failure()->what()).find("\"12O\" in row 3 at locus 1"), std::string::npos);
}

}  // namespace
}  // namespace moltra::test
