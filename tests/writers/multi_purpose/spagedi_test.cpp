#include "core/numbers.h"
#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class SpagediTest : public MultiWriterTest {
protected:
    // Identifier, population, two coordinates, two loci from column 5;
    // missing code "?". Locus 1 holds 100, 118, 120 (repeat size 2), locus
    // 2 holds 100, 102, 104.
    void spatialTable() {
        table({{"Ind", "Pop", "X", "Y", "Loc1", "Loc1", "Loc2", "Loc2"},
               {"ind-one", "P1", "12", "0.5", "100", "118", "?", "104"},
               {"Individual-Name-0020", "P1", "3.25", "-0.5", "120", "100", "100", "?"},
               {"c3", "P2", "x", "7", "100", "100", "102", "100"}},
              "?");
        layout(2, 2, 5);
        options({{kPopCol, 2}, {kIndCol, 1}});
    }
};

constexpr const char* kGroupsBox =
    "input \"SPAGEDI Spatial Groups\" \"How many spatial groups are there for your SPAGEDI input file?\" default "
    "\"0\"";

// Repeat-count codes (100 -> 001, 118 -> 010, 120 -> 011), a missing first
// allele as "000" before the second's code, coordinates under
// "#.##########" with an integer digit always ("12." and "0.5"), identifiers
// cut to 15.
TEST_F(SpagediTest, CodesCoordinatesAndHeadings) {
    spatialTable();
    options({{kHeadingRow, 1}, {kSpatial1Col, 3}, {kSpatial2Col, 4}});
    output("spatial");
    prepareRun();
    EXPECT_WRITE(Spagedi, std::string(kGroupsBox) + " -> \"4\"\n");
    expectGolden("-SPAGEDI.txt", "multi_purpose", "spatial-SPAGEDI.txt");
}

// An individual at 0 (eHGDP's Basque samples at longitude 0) and one below
// 1: each coordinate a number SPAGeDi reads, "0" and "0.5", not "." and ".5".
TEST_F(SpagediTest, CoordinatesBelowOne) {
    table({{"a", "P1", "0", "0.5", "100", "102"}, {"b", "P1", "-0.25", "43", "100", "100"}});
    layout(1, 1, 5);
    options({{kPopCol, 2}, {kIndCol, 1}, {kSpatial1Col, 3}, {kSpatial2Col, 4}});
    prepareRun();
    EXPECT_WRITE(Spagedi, std::string(kGroupsBox) + " -> \"0\"\n");
    const std::string text = file("-SPAGEDI.txt");
    EXPECT_NE(text.find("\na\tP1\t0\t0.5\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\nb\tP1\t-0.25\t43.\t"), std::string::npos) << text;
}

// Line 3 is "-" and the answer as typed (without blanks around it or a plus
// sign) for a number above zero; zero, negative, cancelled and non-numeric
// answers all mean no groups.
TEST_F(SpagediTest, SpatialGroupsAnswer) {
    struct Case {
        std::string answer;
        std::string line3;
    };
    for (const Case& c : {Case{"-> \"4\"", "-4"}, Case{"-> \" 3 \"", "-3"}, Case{"-> \"04\"", "-04"},
                          Case{"-> \"+5\"", "-5"}, Case{"-> \"0.5\"", "-0.5"}, Case{"-> \"0\"", "0"},
                          Case{"-> \"-2\"", "0"}, Case{"-> cancel", "0"}, Case{"-> \"abc\"", "0"},
                          Case{"-> \"\"", "0"}}) {
        SCOPED_TRACE(c.answer);
        spatialTable();
        option(kSpatial1Col, 3);
        prepareRun();
        EXPECT_WRITE(Spagedi, std::string(kGroupsBox) + " " + c.answer + "\n");
        ASSERT_FALSE(failure()) << failure()->what();
        const std::string text = file("-SPAGEDI.txt");
        EXPECT_EQ(text.substr(0, text.find("Individual")),
                  crlf({"// run", "3\t2\t1\t2\t3\t2", c.line3}));
    }
}

// No spatial column: no question, 0 coordinates, line 3 "0"; without a
// heading row generic headings; without an identifier column "Ind-" and the
// row's place.
TEST_F(SpagediTest, NoSpatialDataNoHeadingsNoIdentifiers) {
    spatialTable();
    untick(kIndCol);
    prepareRun();
    write(Spagedi);
    EXPECT_EQ(file("-SPAGEDI.txt"),
              crlf({"// run", "3\t2\t0\t2\t3\t2", "0", "Individual\tPopulation\tLocus-1\tLocus-2",
                    "Ind-1\tP1\t001010\t000003", "Ind-2\tP1\t011001\t001000", "Ind-3\tP2\t001001\t002001", "END"}));
}

// Coordinates are written with a point, which is what SPAGeDi's sscanf
// reads, whatever the user's number settings.
TEST_F(SpagediTest, GenericSpatialHeadingsAndPointDecimals) {
    spatialTable();
    options({{kSpatial1Col, 3}, {kSpatial2Col, 4}});
    prepareRun();
    EXPECT_WRITE(Spagedi, std::string(kGroupsBox) + " -> \"0\"\n");
    EXPECT_EQ(file("-SPAGEDI.txt"),
              crlf({"// run", "3\t2\t2\t2\t3\t2", "0", "Individual\tPopulation\tSpatial1\tSpatial2\tLocus-1\tLocus-2",
                    "ind-one\tP1\t12.\t0.5\t001010\t000003", "Individual-Name\tP1\t3.25\t-0.5\t011001\t001000",
                    "c3\tP2\tx\t7.\t001001\t002001", "END"}));
}

// With a heading row, the individual and population headings come from the
// columns in their boxes even when those options are unticked; the rows are
// then "Ind-" and their place, all in "Pop1".
TEST_F(SpagediTest, HeadingsOfUntickedIdentifierAndPopulationColumns) {
    spatialTable();
    option(kHeadingRow, 1);
    untick(kIndCol);
    untick(kPopCol);
    prepareRun();
    write(Spagedi);
    EXPECT_EQ(file("-SPAGEDI.txt"),
              crlf({"// run", "3\t1\t0\t2\t3\t2", "0", "Ind\tPop\tLoc1\tLoc2", "Ind-1\tPop1\t001010\t000003",
                    "Ind-2\tPop1\t011001\t001000", "Ind-3\tPop1\t001001\t002001", "END"}));
}

// The codes count in the repeat size the user accepted for the run, even
// though the writer lists the alleles anew.
TEST_F(SpagediTest, AcceptedRepeatSizeGivesTheCodes) {
    spatialTable();
    prepareRun();
    // As the repeat-motif dialog leaves them.
    session().data.alleles.repeatSize = session().data.alleles.acceptedRepeatSize = {0, 6, 2};
    write(Spagedi);
    EXPECT_NE(file("-SPAGEDI.txt").find("\r\nind-one\tP1\t001004\t000003\r\n"), std::string::npos);
}

// Repeat counts round halves to the even neighbour: with repeat size 4 from
// 100, 102 is 0.5 repeats (code 001), 106 is 1.5 and 110 is 2.5 (both 003).
// With size 2 the genotype 100/120 is 001 followed by 011.
TEST_F(SpagediTest, RepeatCountsRoundHalvesToEven) {
    struct Case {
        std::int32_t size;
        Rows rows;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {4, {{"100", "102"}, {"106", "110"}}, {"Ind-1\tPop1\t001001", "Ind-2\tPop1\t003003"}},
        {2, {{"100", "120"}, {"118", "100"}}, {"Ind-1\tPop1\t001011", "Ind-2\tPop1\t010001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        table(c.rows);
        layout(1, 1, 1);
        prepareRun();
        session().data.alleles.repeatSize = session().data.alleles.acceptedRepeatSize = {0, c.size};
        write(Spagedi);
        EXPECT_EQ(file("-SPAGEDI.txt"), crlf({"// run", "2\t1\t0\t1\t3\t2", "0", "Individual\tPopulation\tLocus-1",
                                              c.lines[0], c.lines[1], "END"}));
    }
}

// A present allele that is not a number, one too many repeats from the
// smallest allele for three digits, or one below the smallest, cannot be
// coded: the run fails, naming the row and the locus.
TEST_F(SpagediTest, AllelesThatCannotBeCodedFailTheRun) {
    spatialTable();
    session().table.setText(3, 8, "abc");
    prepareRun();
    EXPECT_WRITE(Spagedi, "");
    ASSERT_TRUE(failure());
    EXPECT_NE(std::string(failure()->what()).find("\"abc\" in row 3 at locus 2"), std::string::npos)
        << failure()->what();

    // 2098 is 999 repeats of 2 from 100: code 1000.
    table({{"100", "2096"}, {"2098", "100"}});
    layout(1, 1, 1);
    untick(kPopCol);
    untick(kIndCol);
    prepareRun();
    session().data.alleles.acceptedRepeatSize = {0, 2};
    EXPECT_WRITE(Spagedi, "");
    ASSERT_TRUE(failure());
    EXPECT_NE(std::string(failure()->what()).find("\"2098\" in row 2 at locus 1"), std::string::npos)
        << failure()->what();

    // 99.6 and the listed 100.4 are both the allele 100 by their whole
    // values, so neither lies below the other: both are "001".
    table({{"100.4", "99.6"}});
    layout(1, 1, 1);
    prepareRun();
    session().data.alleles.acceptedRepeatSize = {0, 1};
    write(Spagedi);
    EXPECT_EQ(file("-SPAGEDI.txt"),
              crlf({"// run", "1\t1\t0\t1\t3\t2", "0", "Individual\tPopulation\tLocus-1", "Ind-1\tPop1\t001001", "END"}));
}

// Identifiers and populations that share their first 15 characters stay
// apart (SPAGEDI keys by them); a cell typed "96.5" is the allele 96, as
// the allele lists count it, one repeat above 95 and not two.
TEST_F(SpagediTest, CutNamesStayDistinctAndDecimalsAreWhole) {
    table({{"Individual-Name-1", "Population name 1", "95", "96"},
           {"Individual-Name-2", "Population name 2", "96.5", "97"}});
    layout(1, 1, 3);
    option(kIndCol, 1);
    option(kPopCol, 2);
    prepareRun();
    session().data.alleles.acceptedRepeatSize = {0, 1};
    write(Spagedi);
    EXPECT_EQ(file("-SPAGEDI.txt"),
              crlf({"// run", "2\t2\t0\t1\t3\t2", "0", "Individual\tPopulation\tLocus-1",
                    "Individual-Name\tPopulation name\t001002", "Individual-Nam2\tPopulation nam2\t002003", "END"}));
}

}  // namespace
}  // namespace moltra::test
