/*
 * Checks how the cohorts of a table are listed, counted and used to sort its rows. Each test loads
 * a small table, runs one or more of the dataset functions and reads back the session's cohort
 * lists and the table's cells. getCohorts and cohortSort write NULL into blank cells, cohortCount
 * leaves the cells alone, and cohortSort2 refuses blanks. They share one cohort list, so a later
 * call replaces what an earlier one left there. cohortSort works inside population runs, and
 * popCount is called before it.
 */
#include <random>

#include "core/run_failure.h"
#include "dataset/cohort_sorts.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

// The identifiers i1, i2, ... number the rows as loaded, so reading column 2 after a sort shows
// where each row went and whether equal cohorts kept their order.
class CohortTest : public DatasetTest {
protected:
    // Heading row 1; data rows: population, identifier, cohort, one locus.
    void load(const std::vector<std::string>& cohorts, const std::vector<std::string>& pops = {}) {
        // The heading fills row 1, so cohort i of the argument, counted from 0, stands in table
        // row i + 2.
        Rows rows{{"Pop", "Ind", "Year", "L1", "L1"}};
        for (std::size_t i = 0; i < cohorts.size(); ++i)
            rows.push_back({pops.empty() ? "A" : pops[i], "i" + std::to_string(i + 1), cohorts[i], "100", "102"});
        loadTable(session(), rows);
        layout(1, 2, 4);
        option(kCohortCol, 3);
        // The population column is ticked only when populations are given, and then pops needs an
        // entry for every cohort. Without it the rows still carry "A" in column 1.
        if (!pops.empty()) option(kPopCol, 1);
    }
    // The caller passes the count because the functions keep it in different fields: cohortNum for
    // the lists and sorts, cohortTotal for cohortCount.
    std::vector<std::string> listed(std::int32_t count) { return dataset::cohortTexts(session().data.cohorts, count); }
    const CohortList& cohorts() { return session().data.cohorts; }
};

// cellsAfter holds the cohort column once getCohorts has run: blanks become "NULL", while other
// cells keep their text even where the list shows an equal number written otherwise.
struct CohortListCase {
    const char* name;
    std::vector<std::string> cells;
    std::vector<std::string> list;
    std::vector<std::string> cellsAfter;
};

class GetCohortsCases : public CohortTest, public ::testing::WithParamInterface<CohortListCase> {};

// Texts come in the order they are first met, and a blank counts as the text "NULL" from its own
// row. In the mixed case NA, unk and NULL therefore precede 1990 and 1995, though 1995 stands in
// the second data row.
TEST_P(GetCohortsCases, TextsFirstThenNumbersAscendingBlanksAsNULL) {
    const auto& c = GetParam();
    load(c.cells);
    dataset::getCohorts(session());
    EXPECT_EQ(cohorts().cohortNum, static_cast<std::int32_t>(c.list.size()));
    EXPECT_EQ(listed(cohorts().cohortNum), c.list);
    EXPECT_EQ(column(session(), 3, 2), c.cellsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GetCohortsCases,
    ::testing::Values(
        CohortListCase{"years", {"2001", "1999", "2001", "", "2000"}, {"NULL", "1999", "2000", "2001"},
                 {"2001", "1999", "2001", "NULL", "2000"}},
        CohortListCase{"numbersWrittenAsText", {"900", "1000"}, {"900", "1000"}, {"900", "1000"}},
        CohortListCase{"labels", {"juvenile", "adult", "juvenile", " "}, {"juvenile", "adult", "NULL"},
                 {"juvenile", "adult", "juvenile", "NULL"}},
        CohortListCase{"mixed", {"NA", "1995", "unk", "1990", ""}, {"NA", "unk", "NULL", "1990", "1995"},
                 {"NA", "1995", "unk", "1990", "NULL"}},
        CohortListCase{"sameNumberTwoTexts", {"2000", "2000.0"}, {"2000"}, {"2000", "2000.0"}},
        // Beyond seven digits every value keeps a text of its own.
        CohortListCase{"birthDates", {"20010103", "20010101", "20010102", "20010101.0"}, {"20010101", "20010102", "20010103"},
                 {"20010103", "20010101", "20010102", "20010101.0"}},
        CohortListCase{"equalInSinglePrecisionOnly", {"2000.1", "2000.1000001", "16777217", "16777216"},
                 {"2000.1", "2000.1000001", "16777216", "16777217"}, {"2000.1", "2000.1000001", "16777217", "16777216"}},
        CohortListCase{"fractions", {"2000.5", "2000.25", "-3"}, {"-3", "2000.25", "2000.5"}, {"2000.5", "2000.25", "-3"}},
        CohortListCase{"blankInFirstRowAndNullOnceAmongTexts", {"", "x", kNothing, kNull, "y"}, {"NULL", "x", "y"},
                 {"NULL", "x", "NULL", "NULL", "y"}},
        CohortListCase{"allBlank", {"", " ", kNull}, {"NULL"}, {"NULL", "NULL", "NULL"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The largest single-precision value is still listed, in the list's own number format rather than
// the cell's. 1e40 would fit a double, yet it stops the list with an overflow.
TEST_F(CohortTest, ListStopsOnANumberBeyondSinglePrecisionAndKeepsTheLargestSingle) {
    load({"2001", "3.4028235e38", "2000"});
    dataset::getCohorts(session());
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"2000", "2001", "3.4028235E+38"}));
    load({"2001", "1e40", "2000"});
    try {
        dataset::getCohorts(session());
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::Overflow);
        EXPECT_STREQ(e.what(), "Overflow: a number beyond any the program can hold.");
    }
}

// With the column unticked, getCohorts leaves one numeric entry 0 and cohortCount replaces it with
// 1. Entries start at position 1 of cohortList. The blank cell stays blank, as no cohort column is
// there to fill.
TEST_F(CohortTest, WithoutACohortColumnTheListsHoldOneEntry) {
    load({"1995", ""});
    untick(kCohortCol);
    dataset::getCohorts(session());
    EXPECT_EQ(cohorts().cohortNum, 1);
    EXPECT_EQ(listed(1), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(cohorts().cohortList[1].isNumber());
    dataset::cohortCount(session());
    EXPECT_EQ(cohorts().cohortTotal, 1);
    EXPECT_EQ(listed(1), (std::vector<std::string>{"1"}));
    EXPECT_EQ(cohorts().cohortNum, 1);
    EXPECT_EQ(column(session(), 3, 2), (std::vector<std::string>{"1995", ""}));
}

TEST_F(CohortTest, CountListsValuesAsStoredAndTouchesNothing) {
    load({"1995", "", "1990", kNothing, " ", kNull, kNull, "1995"});
    // An arbitrary mark: cohortCount must report through cohortTotal and leave this count as it
    // was.
    session().data.cohorts.cohortNum = 42;
    dataset::cohortCount(session());
    // Nothing and the empty text are one value; a single blank is another;
    // every null is a value of its own.
    EXPECT_EQ(cohorts().cohortTotal, 6);
    // Rows 2 to 9 give 1995, empty, 1990, a single blank and two nulls. Row 5 joins the empty text
    // of row 3 and row 9 joins row 2. Both nulls read as empty text here.
    EXPECT_EQ(listed(6), (std::vector<std::string>{"1995", "", "1990", " ", "", ""}));
    EXPECT_EQ(cohorts().cohortNum, 42);
    // Unlike getCohorts, counting writes no "NULL": the null in row 7 and the nothing in row 5
    // keep their kinds.
    EXPECT_TRUE(session().table.isNull(7, 3));
    EXPECT_EQ(session().table.kind(5, 3), CellKind::Nothing);
}

TEST_F(CohortTest, SecondSortOrdersNumbersAndRecordsBlocks) {
    load({"2001", "1999", "2001", "2000"});
    dataset::cohortSort2(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i2", "i4", "i1", "i3"}));
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"1999", "2000", "2001"}));
    // Starts and ends are table rows, both inclusive, and position 0 is unused. 1999 fills row 2,
    // 2000 row 3 and 2001 rows 4 to 5.
    EXPECT_EQ(cohorts().cohortStart, (std::vector<std::int32_t>{0, 2, 3, 4}));
    EXPECT_EQ(cohorts().cohortEnd, (std::vector<std::int32_t>{0, 2, 3, 5}));
    EXPECT_EQ(session().table.text(1, 2), "Ind");
}

// Equal numbers form one block whatever their text, and rows inside it keep their loaded order:
// i2, i4 and then i1, i3, i5. The list shows "2000" although the block's first cell reads
// "2000.0".
TEST_F(CohortTest, SecondSortTakesEqualNumbersAsOneCohort) {
    load({"2000.0", "1999", "2000", "01999", "2000.0"});
    dataset::cohortSort2(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i2", "i4", "i1", "i3", "i5"}));
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"1999", "2000"}));
    EXPECT_EQ(cohorts().cohortStart, (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_EQ(cohorts().cohortEnd, (std::vector<std::int32_t>{0, 3, 6}));
}

// cohortSort2 needs a number in every data row. Blanks, which the other sort turns into NULL, stop
// it too, and the identifiers show that the failure comes before any row moves.
TEST_F(CohortTest, SecondSortStopsOnANonNumberBeforeAnyRowMoves) {
    for (const std::string& bad : {std::string("NULL"), std::string("x"), std::string(""), std::string(" "), kNull,
                                   kNothing}) {
        // A fresh table each time, so no pass depends on what the one before it left.
        load({"2001", "1999", bad, "2000"});
        try {
            dataset::cohortSort2(session());
            ADD_FAILURE() << "no failure for '" << bad << "'";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.kind(), RunFailure::Kind::NotANumber);
        }
        EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i1", "i2", "i3", "i4"}));
    }
}

TEST_F(CohortTest, SecondSortStopsOnACohortBeyondSinglePrecisionNamingIt) {
    load({"2001", "1e40", "2000"});
    try {
        dataset::cohortSort2(session());
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::Overflow);
        // The message quotes the cell's own text, so the user can find it; the overflow from
        // getCohorts carries a fixed message instead.
        EXPECT_NE(std::string(e.what()).find("'1e40'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i1", "i2", "i3"}));
}

// Three spellings of 1995 make one block over rows 2 to 4. The heading row stays outside both the
// sort and the block.
TEST_F(CohortTest, SecondSortOfOneCohortIsOneBlockAndMovesNothing) {
    load({"1995", "1995.0", "01995"});
    dataset::cohortSort2(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i1", "i2", "i3"}));
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"1995"}));
    EXPECT_EQ(cohorts().cohortStart, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(cohorts().cohortEnd, (std::vector<std::int32_t>{0, 4}));
    EXPECT_EQ(session().table.text(1, 3), "Year");
}

// Run A holds i1 to i4 and run B i5 to i7. Each is ordered on its own, giving i4, i2, i1, i3 and
// i6, i5, i7, with blanks in loaded order at its end. One list serves both runs and has NULL last,
// where getCohorts would put it before the numbers.
TEST_F(CohortTest, SortWithinRunsPutsBlankCohortsAfterTheNumbersOfEachRun) {
    load({"", "1995", " ", "1990", kNull, "1990", ""}, {"A", "A", "A", "A", "B", "B", "B"});
    dataset::popCount(session());
    dataset::cohortSort(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i4", "i2", "i1", "i3", "i6", "i5", "i7"}));
    EXPECT_EQ(column(session(), 3, 2), (std::vector<std::string>{"1990", "1995", "NULL", "NULL", "1990", "NULL", "NULL"}));
    EXPECT_EQ(column(session(), 1, 2), (std::vector<std::string>{"A", "A", "A", "A", "B", "B", "B"}));
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"1990", "1995", "NULL"}));
    EXPECT_EQ(session().table.text(1, 3), "Year");
}

// The 1990 of run B stays in row 5 behind A's 1995 rows: a sort over the whole table would have
// moved it up and split the populations.
TEST_F(CohortTest, SortWithinRunsKeepsTheRunsInPlace) {
    load({"1995", "1990", "1995", "1990", "1995"}, {"A", "A", "A", "B", "B"});
    dataset::popCount(session());
    dataset::cohortSort(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i2", "i1", "i3", "i4", "i5"}));
    EXPECT_EQ(column(session(), 1, 2), (std::vector<std::string>{"A", "A", "A", "B", "B"}));
}

// As text "1000" comes before "900", so the first sort puts i2 on top. The second starts from that
// row order, compares by value and moves i2 to the end.
TEST_F(CohortTest, TextNumbersSortAsTextInTheFirstSortAndAsNumbersInTheSecond) {
    load({"900", "1000", "900"});
    dataset::popCount(session());
    dataset::cohortSort(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i2", "i1", "i3"}));
    EXPECT_EQ(listed(cohorts().cohortNum), (std::vector<std::string>{"1000", "900"}));
    dataset::cohortSort2(session());
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i1", "i3", "i2"}));
}

struct BuildCase {
    const char* name;
    std::vector<std::string> cells;
    std::vector<std::string> order;  // cohortList after cohortSort
};

class CohortBuildCases : public CohortTest, public ::testing::WithParamInterface<BuildCase> {};

// The expected column is built by walking the list and collecting the cells with each entry's
// text. It is compared with the whole column, so a cell missing from the list or standing out of
// order fails the test. This works by exact text, so the cases avoid second spellings of a number.
TEST_P(CohortBuildCases, FirstSortUsesTheBuildOrder) {
    const auto& c = GetParam();
    load(c.cells);
    dataset::popCount(session());
    dataset::cohortSort(session());
    EXPECT_EQ(listed(cohorts().cohortNum), c.order);
    // Rows stand in list order.
    std::vector<std::string> cellsInOrder;
    for (const auto& entry : c.order)
        for (std::int32_t r = 2; r <= session().table.lastRow(); ++r)
            if (session().table.text(r, 3) == entry) cellsInOrder.push_back(entry);
    EXPECT_EQ(column(session(), 3, 2), cellsInOrder);
}

// Texts are appended, while numbers are placed by order. In numberBeforeTrailingNULL, 2001 is
// above 1995 and goes in just before the closing NULL. In numberBeforeLetters, 5 goes to the front
// because digits sort before letters, and 7 then lands between 5 and abc.
INSTANTIATE_TEST_SUITE_P(
    Tables, CohortBuildCases,
    ::testing::Values(BuildCase{"blanksAfterNumbers", {"1995", "", "1990", "1995", " "}, {"1990", "1995", "NULL"}},
                      BuildCase{"numberBeforeTrailingNULL", {"1995", "", "2001"}, {"1995", "2001", "NULL"}},
                      BuildCase{"numberBetween", {"1990", "2000", "1995"}, {"1990", "1995", "2000"}},
                      BuildCase{"numberBeforeLetters", {"abc", "5", "7"}, {"5", "7", "abc"}},
                      BuildCase{"lettersKeepTheirOrder", {"b", "a", "NULL", "c"}, {"b", "a", "NULL", "c"}},
                      BuildCase{"onlyNULLThenNumber", {"", "12"}, {"12", "NULL"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CohortTest, SortsWithoutACohortColumnMoveNothing) {
    load({"2001", "1999"});
    untick(kCohortCol);
    dataset::popCount(session());
    dataset::cohortSort(session());
    EXPECT_EQ(cohorts().cohortNum, 1);
    // Only the unused position 0 exists although cohortNum is 1, so after this sort the count
    // alone does not prove that cohortList[1] can be read.
    EXPECT_EQ(cohorts().cohortList.size(), 1u);
    dataset::cohortSort2(session());
    EXPECT_EQ(cohorts().cohortNum, 1);
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"i1", "i2"}));
}

// The fixed seed makes the same table on each run. With 150,000 rows over the 60 years 1950 to
// 2009, ties are plentiful, and std::stable_sort gives the one order that keeps tied rows as
// loaded.
TEST_F(CohortTest, SecondSortMatchesAStableSortOnLargeTables) {
    std::mt19937 random(11);
    std::vector<std::string> years(150'000);
    for (auto& y : years) y = std::to_string(1950 + random() % 60);
    load(years);
    dataset::cohortSort2(session());
    std::vector<std::pair<int, std::string>> expected;
    for (std::size_t i = 0; i < years.size(); ++i) expected.emplace_back(std::stoi(years[i]), "i" + std::to_string(i + 1));
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(session().table.text(static_cast<std::int32_t>(i + 2), 2), expected[i].second) << "row " << i + 2;
    // A hard assertion, since the loop below reads positions 1 to 60 of three lists.
    ASSERT_EQ(cohorts().cohortNum, 60);
    for (int k = 1; k <= 60; ++k) {
        auto s = cohorts().cohortStart[static_cast<std::size_t>(k)], e = cohorts().cohortEnd[static_cast<std::size_t>(k)];
        EXPECT_EQ(session().table.text(s, 3), cohorts().cohortList[static_cast<std::size_t>(k)].text);
        EXPECT_EQ(session().table.text(e, 3), cohorts().cohortList[static_cast<std::size_t>(k)].text);
        if (k > 1) {
            // Each block begins right after the one before it, and the last must end on the
            // table's last row, so no row is left between or after the blocks.
            EXPECT_EQ(s, cohorts().cohortEnd[static_cast<std::size_t>(k - 1)] + 1);
        }
    }
    EXPECT_EQ(cohorts().cohortEnd[60], session().table.lastRow());
}

}  // namespace
}  // namespace moltra::test
