#include <algorithm>
#include <random>
#include <unordered_map>

#include "dataset/data_rows.h"
#include "dataset/populations.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

using dataset::popCount;
using dataset::popSort;

class PopGrouping : public DatasetTest {
protected:
    // Heading row 1, data from row 2: population, identifier, one locus.
    void load(const std::vector<std::string>& pops, bool popColumn = true) {
        Rows rows{{"Pop", "Ind", "L1", "L1"}};
        for (std::size_t i = 0; i < pops.size(); ++i) rows.push_back({pops[i], "i" + std::to_string(i + 1), "100", "102"});
        loadTable(session(), rows);
        layout(1, 2, 3);
        if (popColumn) option(kPopCol, 1);
    }
    const PopulationRuns& runs() { return session().data.runs; }
};

struct RegroupCase {
    const char* name;
    std::vector<std::string> pops;
    std::vector<std::string> sortedPops;
    std::vector<std::string> sortedIds;
    std::vector<std::string> popIDs;
};

class PopSortCases : public PopGrouping, public ::testing::WithParamInterface<RegroupCase> {};

TEST_P(PopSortCases, RegroupsStablyInOrderOfFirstAppearance) {
    const auto& c = GetParam();
    load(c.pops);
    popSort(session());
    EXPECT_EQ(column(session(), 1, 2), c.sortedPops);
    EXPECT_EQ(column(session(), 2, 2), c.sortedIds);
    EXPECT_EQ(session().table.text(1, 1), "Pop");  // the heading row stays
    ASSERT_EQ(runs().popIDs.size(), static_cast<std::size_t>(session().table.lastRow()) + 1);
    std::vector<std::string> listed(runs().popIDs.begin() + 1, runs().popIDs.begin() + 1 + static_cast<long>(c.popIDs.size()));
    EXPECT_EQ(listed, c.popIDs);
    EXPECT_EQ(runs().popIDs[0], "");
    for (std::size_t k = c.popIDs.size() + 1; k < runs().popIDs.size(); ++k) EXPECT_EQ(runs().popIDs[k], "");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PopSortCases,
    ::testing::Values(
        RegroupCase{"interleaved", {"A", "B", "A", "C", "B"}, {"A", "A", "B", "B", "C"}, {"i1", "i3", "i2", "i5", "i4"}, {"A", "B", "C"}},
        RegroupCase{"caseAndZerosCount", {"pop1", "Pop1", "01", "1", "pop1"}, {"pop1", "pop1", "Pop1", "01", "1"},
                    {"i1", "i5", "i2", "i3", "i4"}, {"pop1", "Pop1", "01", "1"}},
        RegroupCase{"emptyCellsFormOnePopulation", {"A", "", "B", kNothing, "A"}, {"A", "A", "", "", "B"},
                    {"i1", "i5", "i2", "i4", "i3"}, {"A", "", "B"}},
        RegroupCase{"nullsBecomeNULL", {"A", kNull, "B", kNull, "A"}, {"A", "A", "NULL", "NULL", "B"},
                    {"i1", "i5", "i2", "i4", "i3"}, {"A", "NULL", "B"}},
        RegroupCase{"singleRow", {"X"}, {"X"}, {"i1"}, {"X"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PopGrouping, RunsAreWholePopulationsOnlyAfterTheSort) {
    load({"A", "B", "A", "C", "B"});
    popCount(session());
    EXPECT_EQ(runs().popNum, 5);
    popSort(session());
    popCount(session());
    ASSERT_EQ(runs().popNum, 3);
    EXPECT_EQ(runs().popIDs, (std::vector<std::string>{"", "A", "B", "C"}));
    EXPECT_EQ(runs().popStart, (std::vector<std::int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(runs().popEnd, (std::vector<std::int32_t>{0, 3, 5, 6}));
}

TEST_F(PopGrouping, WithoutAPopulationColumnNothingMovesAndOneRunCoversAll) {
    load({"B", "A", "B"}, false);
    popSort(session());
    EXPECT_EQ(column(session(), 1, 2), (std::vector<std::string>{"B", "A", "B"}));
    EXPECT_EQ(runs().popIDs[1], "Pop1");
    popCount(session());
    EXPECT_EQ(runs().popNum, 1);
    EXPECT_EQ(runs().popIDs, (std::vector<std::string>{"", "Pop1"}));
    EXPECT_EQ(runs().popStart, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(runs().popEnd, (std::vector<std::int32_t>{0, 4}));
}

TEST_F(PopGrouping, SortLeavesTheRunsOfAnEarlierCountAlone) {
    load({"A", "B", "A"});
    popCount(session());
    popSort(session());
    EXPECT_EQ(runs().popNum, 3);
    EXPECT_EQ(runs().popStart, (std::vector<std::int32_t>{0, 2, 3, 4}));
}

TEST_F(PopGrouping, RowsAboveTheFirstDataRowNeverMove) {
    // Row 2 looks like data but stands above the first data row: were it
    // grouped, B would come first.
    loadTable(session(), {{"Pop", "Ind", "L1", "L1"},
                          {"B", "h", "100", "102"},
                          {"A", "i1", "100", "102"},
                          {"B", "i2", "100", "102"},
                          {"A", "i3", "100", "102"}});
    layout(1, 3, 3);
    option(kPopCol, 1);
    popSort(session());
    EXPECT_EQ(column(session(), 1, 1), (std::vector<std::string>{"Pop", "B", "A", "A", "B"}));
    EXPECT_EQ(column(session(), 2, 1), (std::vector<std::string>{"Ind", "h", "i1", "i3", "i2"}));
    EXPECT_EQ(runs().popIDs[1], "A");
    popCount(session());
    EXPECT_EQ(runs().popStart, (std::vector<std::int32_t>{0, 3, 5}));
    EXPECT_EQ(runs().popEnd, (std::vector<std::int32_t>{0, 4, 5}));
}

TEST_F(PopGrouping, SingleDataRowIsOneRun) {
    load({"Z"});
    popCount(session());
    EXPECT_EQ(runs().popNum, 1);
    EXPECT_EQ(runs().popStart[1], 2);
    EXPECT_EQ(runs().popEnd[1], 2);
}

TEST_F(PopGrouping, LargeTablesGroupLikeAStableSortWithNoRowLimit) {
    // Rows beyond any fixed slot arrangement, many populations, random order.
    std::mt19937 random(7);
    std::vector<std::string> pops(120'000);
    for (auto& p : pops) p = "P" + std::to_string(random() % 300);
    load(pops);
    std::unordered_map<std::string, int> firstSeen;
    for (const auto& p : pops) firstSeen.try_emplace(p, static_cast<int>(firstSeen.size()));
    std::vector<std::pair<std::string, std::string>> expected;
    for (std::size_t i = 0; i < pops.size(); ++i) expected.emplace_back(pops[i], "i" + std::to_string(i + 1));
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return firstSeen[a.first] < firstSeen[b.first]; });

    popSort(session());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto r = static_cast<std::int32_t>(i + 2);
        ASSERT_EQ(session().table.text(r, 1), expected[i].first) << "row " << r;
        ASSERT_EQ(session().table.text(r, 2), expected[i].second) << "row " << r;
    }
    popCount(session());
    EXPECT_EQ(runs().popNum, 300);
}

}  // namespace
}  // namespace moltra::test
