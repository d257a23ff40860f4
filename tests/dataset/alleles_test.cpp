#include <array>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <utility>

#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/dataset_fixture.h"
#include "support/within_memory.h"
#include "platform/isolation.h"

namespace moltra::test {
namespace {

using dataset::alleleCount;
using dataset::alleleFrequencies;
using dataset::alleleOrder;

class AlleleLists : public DatasetTest {
protected:
    // One individual per pair of allele cells, one locus, data from row 2.
    void loadLocus(const std::vector<std::string>& copies, const std::string& missing = "0") {
        Rows rows{{"Ind", "L1", "L1"}};
        for (std::size_t i = 0; i < copies.size(); i += 2)
            rows.push_back({"i", copies[i], i + 1 < copies.size() ? copies[i + 1] : kNothing});
        loadTable(session(), rows, missing);
        layout(1, 2, 2);
    }
    std::vector<std::string> listOf(int locus) {
        std::vector<std::string> out;
        for (int a = 1; !alleles().allele(locus, a).empty(); ++a) out.push_back(alleles().allele(locus, a));
        return out;
    }
    const AlleleTable& alleles() { return session().data.alleles; }
};

struct AlleleListCase {
    const char* name;
    std::vector<std::string> copies;
    std::string missing;
    std::vector<std::string> list;
    std::int32_t repeatSize;
};

class AlleleOrderCases : public AlleleLists, public ::testing::WithParamInterface<AlleleListCase> {};

TEST_P(AlleleOrderCases, ListsDistinctAllelesAscendingAndInfersTheRepeat) {
    const auto& c = GetParam();
    loadLocus(c.copies, c.missing);
    alleleOrder(session());
    EXPECT_EQ(listOf(1), c.list);
    EXPECT_EQ(alleles().repeatSize[1], c.repeatSize);
    EXPECT_EQ(alleles().alleleShadow, alleles().alleleList);
    // Position 0 is empty and the list ends with an empty position.
    EXPECT_EQ(alleles().alleleList.texts(1), c.list);
    EXPECT_EQ(alleles().allele(1, 0), "");
    EXPECT_EQ(alleles().allele(1, static_cast<std::int32_t>(c.list.size()) + 1), "");
    alleleCount(session());
    EXPECT_EQ(alleles().alleleNum[1], static_cast<std::int32_t>(c.list.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AlleleOrderCases,
    ::testing::Values(
        AlleleListCase{"dinucleotide", {"152", "148", "150", "148", "156", "0"}, "0", {"148", "150", "152", "156"}, 2},
        AlleleListCase{"tetranucleotide", {"200", "204", "212", "212"}, "0", {"200", "204", "212"}, 4},
        AlleleListCase{"singleAllele", {"200", "200"}, "0", {"200"}, 100},
        AlleleListCase{"farApart", {"100", "300"}, "0", {"100", "300"}, 100},
        // A gap of one rounds up to two, unless two would give both alleles
        // one count: then every allele keeps its own (150 and 151 under 2
        // count 0 and 0.5, which rounds to 0).
        AlleleListCase{"gapOfOneBecomesTwo", {"152", "154", "155", "158"}, "0", {"152", "154", "155", "158"}, 2},
        AlleleListCase{"gapOfOneKeepsBothAlleles", {"151", "152"}, "0", {"151", "152"}, 1},
        AlleleListCase{"gapRoundingToZeroKeepsBothAlleles", {"150.4", "150.6"}, "0", {"150.4", "150.6"}, 1},
        // The smallest gap 4 gives 176 and 180 one count (1.5 and 2.5 both
        // round to 2): 2 divides every distance from 170.
        AlleleListCase{"smallestGapMergingAllelesGivesTheirCommonDivisor", {"170", "176", "180", "188"}, "0",
                 {"170", "176", "180", "188"}, 2},
        AlleleListCase{"gapRoundsHalfUpToEven", {"100", "103.5"}, "0", {"100", "103.5"}, 4},
        AlleleListCase{"gapRoundsHalfDownToEven", {"100", "104.5"}, "0", {"100", "104.5"}, 4},
        AlleleListCase{"sameValueOnceFirstTextKept", {"150", "150.0", "0150", "149.5"}, "0", {"150"}, 100},
        AlleleListCase{"leadingZeroKept", {"0152", "152", "148"}, "0", {"148", "0152"}, 4},
        AlleleListCase{"missingZeroSkipped", {"0", "5", "7", "0"}, "0", {"5", "7"}, 2},
        // (7 and 9 would share the count 4 under 2: every allele keeps its own under 1.)
        AlleleListCase{"zeroIsAnAlleleWithoutMissingCode", {"5", "0", "7", "9"}, "~", {"0", "5", "7", "9"}, 1},
        AlleleListCase{"nonNumbersNeverListed", {"abc", "", kNothing, kNull, "150", " 152 "}, "?", {"150", " 152 "}, 2},
        AlleleListCase{"noAlleles", {"0", "0"}, "0", {}, 100}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AlleleLists, SecondColumnIsOfferedAfterTheFirstOfTheSameRow) {
    loadLocus({"150.0", "150"});
    alleleOrder(session());
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"150.0"}));
}

// The run's lists are built once and again only when the rows have moved:
// an allele is then listed by the text of the row that now comes first, and
// the repeat sizes the user accepted in the run stay.
TEST_F(AlleleLists, RunListsFollowTheRowOrderAndKeepTheAcceptedSizes) {
    // Rows 2, 3, 4: (150, 148), (152, 152), (150.0, 156).
    loadLocus({"150", "148", "152", "152", "150.0", "156"});
    dataset::beginRun(session());
    const AlleleTable& lists = dataset::runAlleles(session());
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"148", "150", "152", "156"}));
    EXPECT_EQ(lists.alleleNum, (std::vector<std::int32_t>{0, 4}));
    session().data.alleles.acceptedRepeatSize = {0, 7};  // as the user accepted it
    session().data.alleles.repeatSize[1] = 7;
    session().table.swapRows(2, 2);
    dataset::runAlleles(session());
    EXPECT_EQ(alleles().repeatSize, (std::vector<std::int32_t>{0, 7}));
    session().table.swapRows(2, 4);
    dataset::runAlleles(session());
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"148", "150.0", "152", "156"}));
    EXPECT_EQ(alleles().repeatSize, (std::vector<std::int32_t>{0, 7}));
    dataset::beginRun(session());
    dataset::runAlleles(session());
    EXPECT_EQ(alleles().repeatSize, (std::vector<std::int32_t>{0, 2}));
}

// Each locus keeps the alleles it met, the text of a value met first
// standing for it, however the loci's texts interleave row by row; a locus of
// more than 64 distinct texts lists them all.
TEST_F(AlleleLists, EveryLocusListsItsOwnAllelesAcrossRows) {
    Rows rows{{"Ind", "L1", "L1", "L2", "L2", "L3", "L3"}};
    for (int i = 0; i < 35; ++i)
        rows.push_back({"i", "0", "0", "0", "0", std::to_string(100 + 2 * i), std::to_string(101 + 2 * i)});
    rows[1][1] = "150", rows[1][2] = "151", rows[1][3] = "150.0";
    rows[2][1] = "150.0", rows[2][3] = "150", rows[2][4] = "149";
    loadTable(session(), rows);
    layout(3, 2, 2);
    alleleOrder(session());
    EXPECT_EQ(listOf(1), (std::vector<std::string>{"150", "151"}));
    EXPECT_EQ(listOf(2), (std::vector<std::string>{"149", "150.0"}));
    std::vector<std::string> third;
    for (int a = 100; a < 170; ++a) third.push_back(std::to_string(a));
    EXPECT_EQ(listOf(3), third);
    EXPECT_EQ(alleles().repeatSize, (std::vector<std::int32_t>{0, 1, 1, 1}));
    EXPECT_EQ(alleles().alleleShadow, alleles().alleleList);
}

// A table of a quarter million loci lists alike: one row, the loci holding
// 1 and 2, 3 and 4, ... 69 and 70, then 1 and 2 again, texts past the 64th
// included.
TEST_F(AlleleLists, AQuarterMillionLociListTheirOwnAlleles) {
    constexpr int kLoci = (1 << 18) + 35;
    Rows rows{{"Ind"}, {"i"}};
    for (int j = 0; j < 2 * kLoci; ++j) {
        rows[0].push_back("L");
        rows[1].push_back(std::to_string(1 + j % 70));
    }
    loadTable(session(), rows);
    layout(kLoci, 2, 2);
    alleleOrder(session());
    int firstWrong = 0;
    for (int L = 1; L <= kLoci && firstWrong == 0; ++L) {
        const int low = 1 + (2 * L - 2) % 70;
        if (alleles().alleleList.texts(L) != std::vector<std::string>{std::to_string(low), std::to_string(low + 1)})
            firstWrong = L;
    }
    EXPECT_EQ(firstWrong, 0);
    EXPECT_EQ(alleles().alleleList.size(), static_cast<std::size_t>(kLoci) + 1);
}

// Panels with locus-specific allele codes: no locus shares a text with
// another. Their lists take memory by the table, not by its loci times its
// texts: 10,000 loci of four texts each are listed within 64 MB, where a
// flag per locus and text would take 400 MB. The lists are made in a child
// held to that memory.
TEST_F(AlleleLists, LociOfTextsOfTheirOwnAreListedInMemoryOfTheTable) {
    constexpr int kLoci = 10'000;
    // Locus L: (100L+3, 100L+1), then (100L+2, 0100L+1): ascending, the
    // text of a value met first standing for it.
    Rows rows{{"Ind"}, {"i"}, {"j"}};
    std::vector<std::vector<std::string>> expected(kLoci + 1);
    for (int L = 1; L <= kLoci; ++L) {
        const int base = 100 * L;
        rows[0].insert(rows[0].end(), {"L", "L"});
        rows[1].insert(rows[1].end(), {std::to_string(base + 3), std::to_string(base + 1)});
        rows[2].insert(rows[2].end(), {std::to_string(base + 2), "0" + std::to_string(base + 1)});
        expected[static_cast<std::size_t>(L)] = {std::to_string(base + 1), std::to_string(base + 2),
                                                 std::to_string(base + 3)};
    }
    loadTable(session(), rows);
    layout(kLoci, 2, 2);
    const std::string answer = answerWithin(64, "the allele lists", [&] {
        alleleOrder(session());
        platform::WireWriter lists;
        for (int L = 0; L <= kLoci; ++L) lists.texts(alleles().alleleList.texts(L));
        return lists.take();
    });
    platform::WireReader lists(answer);
    for (std::size_t L = 0; L < expected.size() && !answer.empty(); ++L)
        ASSERT_EQ(lists.texts(), expected[L]) << "locus " << L;
}

TEST(AlleleListsBuilder, ListsReadBackAsBuiltWithEmptyEnds) {
    moltra::AlleleLists::Builder builder;
    builder.endList();
    builder.add(std::string_view("150"));
    builder.add(std::string_view("0152"));
    builder.add(std::string_view(""));  // empty positions at the end are no entries
    builder.endList();
    builder.add(builder.textNumber("150"));
    builder.endList();
    const moltra::AlleleLists lists = builder.finish();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.count(0), 0);
    EXPECT_EQ(lists.texts(1), (std::vector<std::string>{"150", "0152"}));
    EXPECT_EQ(lists.texts(2), (std::vector<std::string>{"150"}));
    for (auto [list, position] : std::initializer_list<std::pair<int, int>>{{1, 0}, {1, 3}, {0, 1}, {3, 1}, {-1, 1}, {1, -1}})
        EXPECT_EQ(lists.at(list, position), "") << list << "," << position;
    EXPECT_EQ(lists.at(1, 2), "0152");

    moltra::AlleleLists::Builder other;
    for (const auto& list : {std::vector<std::string>{}, {"150", "0152"}, {"150"}}) {
        for (const auto& text : list) other.add(std::string_view(text));
        other.endList();
    }
    const moltra::AlleleLists same = other.finish();
    EXPECT_EQ(same, lists);
    moltra::AlleleLists::Builder shorter;
    shorter.endList();
    shorter.add(std::string_view("150"));
    shorter.endList();
    shorter.endList();
    EXPECT_FALSE(shorter.finish() == lists);
    EXPECT_TRUE(moltra::AlleleLists().empty());
}

TEST_F(AlleleLists, MaxAlleleIsTheLargestWholeValueOverAllLoci) {
    struct Case {
        std::vector<std::string> loci;  // one allele per locus
        std::int32_t maxAllele;
    };
    for (const Case& c : {Case{{"95", "310", "152"}, 310}, Case{{"95", "152.6"}, 153}, Case{{"-5", "-7"}, 0}}) {
        Rows rows{{"Ind"}};
        rows.push_back({"i"});
        for (const auto& a : c.loci) {
            rows[0].insert(rows[0].end(), {"L", "L"});
            rows[1].insert(rows[1].end(), {a, a});
        }
        loadTable(session(), rows);
        layout(static_cast<int>(c.loci.size()), 2, 2);
        alleleOrder(session());
        alleleCount(session());
        EXPECT_EQ(session().data.alleles.maxAllele, c.maxAllele);
        EXPECT_EQ(session().data.alleles.maxAlleles, 1);
    }
}

using Genotypes = std::vector<std::array<std::string, 4>>;

// Ten genotypes of two loci, five for A and five for B: A holds 100 four
// times in ten copies, and 102 only A holds.
const Genotypes kTwoPops = {
    {"100", "102", "7", "9"},
    {"100", "100", "7", "7"},
    {"104", "102", "9", "9"},
    {"100", "104", "7", "11"},
    {"102", "102", "7", "9"},
    {"100", "100", "11", "11"},
    {"100", "104", "11", "9"},
    {"104", "104", "7", "11"},
    {"100", "100", "9", "9"},
    {"104", "100", "11", "11"},
};

class AlleleFrequencyTest : public DatasetTest {
protected:
    // Two loci, ten individuals in two populations of five.
    void load(const Genotypes& genotypes) {
        Rows rows{{"Pop", "L1", "L1", "L2", "L2"}};
        for (std::size_t i = 0; i < genotypes.size(); ++i) {
            const auto& g = genotypes[i];
            rows.push_back({i < 5 ? "A" : "B", g[0], g[1], g[2], g[3]});
        }
        loadTable(session(), rows);
        layout(2, 2, 2);
        option(kPopCol, 1);
        dataset::popCount(session());
        alleleOrder(session());
        alleleCount(session());
        alleleFrequencies(session());
    }
    float freq(int p, int L, int a) { return session().data.alleles.alleleFreq(p, L, a); }
};

TEST_F(AlleleFrequencyTest, FrequenciesOfEachRunAndLocusSumToOne) {
    load(kTwoPops);
    const auto& alleles = session().data.alleles;
    ASSERT_EQ(session().data.runs.popNum, 2);
    for (int p = 1; p <= 2; ++p)
        for (int L = 1; L <= 2; ++L) {
            float sum = 0;
            for (int a = 1; a <= alleles.alleleNum[static_cast<std::size_t>(L)]; ++a) sum += freq(p, L, a);
            EXPECT_NEAR(sum, 1.0f, 1e-6f) << "run " << p << " locus " << L;
        }
    EXPECT_FLOAT_EQ(freq(1, 1, 1), 0.4f);  // 100: 4 of 10 copies in run A
    EXPECT_FLOAT_EQ(freq(2, 1, 2), 0.0f);  // 102 does not occur in run B
    EXPECT_FLOAT_EQ(freq(0, 1, 1), 0.0f);
}

TEST_F(AlleleFrequencyTest, MissingCopiesLeaveTheDenominator) {
    Genotypes g = kTwoPops;
    g[0] = {"0", "0", "7", "9"};  // both copies of the first individual missing at locus 1
    load(g);
    EXPECT_FLOAT_EQ(freq(1, 1, 1), 3.0f / 8.0f);
}

TEST_F(AlleleFrequencyTest, EmptyDatabaseFieldsAreNoCopies) {
    // Whatever the missing code, a null allele is not a copy: the run's
    // frequencies still sum to 1, as with the missing code itself.
    Genotypes g = kTwoPops;
    g[0] = {kNull, kNull, "7", "9"};
    load(g);
    EXPECT_FLOAT_EQ(freq(1, 1, 1), 3.0f / 8.0f);
    float sum = 0;
    for (int a = 1; a <= session().data.alleles.alleleNum[1]; ++a) sum += freq(1, 1, a);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST_F(AlleleFrequencyTest, RunWithoutAnyCopyGetsZeroFrequencies) {
    Genotypes g(10, {"100", "102", "7", "9"});
    for (int i = 5; i < 10; ++i) g[static_cast<std::size_t>(i)] = {"0", "0", "7", "9"};
    load(g);
    EXPECT_FLOAT_EQ(freq(1, 1, 1), 0.5f);
    EXPECT_FLOAT_EQ(freq(2, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(freq(2, 1, 2), 0.0f);
}

// The list holds one entry per whole-number value: "150.0" is a copy of
// the entry 150, in the numerator as in the count.
TEST_F(AlleleFrequencyTest, ACopyOfTheSameValueInOtherTextCountsForItsEntry) {
    Genotypes g(10, {"150", "150.0", "7", "9"});
    load(g);
    EXPECT_FLOAT_EQ(freq(1, 1, 1), 1.0f);
}

// The frequencies build the run's allele lists and counts when they need
// them, but the population runs they are counted over must be there.
TEST_F(AlleleFrequencyTest, NeedsThePopulationRunsFirst) {
    Rows rows{{"Pop", "L1", "L1"}, {"A", "1", "2"}};
    loadTable(session(), rows);
    layout(1, 2, 2);
    EXPECT_THROW(alleleFrequencies(session()), RunFailure);
    dataset::popCount(session());
    EXPECT_NO_THROW(alleleFrequencies(session()));
}

TEST_F(AlleleLists, AcceptedRepeatSizesHoldForTheRestOfTheRunOnly) {
    loadLocus({"148", "150", "152", "156"});
    dataset::beginRun(session());
    alleleOrder(session());
    session().data.alleles.acceptedRepeatSize = {0, 4};  // what accepting the dialog leaves
    session().data.alleles.repeatSize[1] = 4;
    alleleOrder(session());  // a writer rebuilding the lists in the same run
    EXPECT_EQ(alleles().repeatSize[1], 4);
    dataset::beginRun(session());
    alleleOrder(session());
    EXPECT_EQ(alleles().repeatSize[1], 2);
}


// Alleles of different values that one whole number codes: each locus
// named once with its values, ascending, as first typed, and their code;
// texts of one value are one allele.
struct RoundedCase {
    const char* name;
    std::vector<std::string> copies;
    std::string missing;
    std::vector<std::string> lines;
};

class RoundedTogetherCases : public AlleleLists, public ::testing::WithParamInterface<RoundedCase> {};

TEST_P(RoundedTogetherCases, NamesTheValuesThatShareACode) {
    const auto& c = GetParam();
    loadLocus(c.copies, c.missing);
    EXPECT_EQ(dataset::allelesRoundedTogether(session()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    AlleleLists, RoundedTogetherCases,
    ::testing::Values(
        RoundedCase{"Fragments", {"150", "150.7", "151", "150.7", "150", "152"}, "0", {"Locus-1: 150.7, 151 -> 151"}},
        RoundedCase{"HalfBesideTyped", {"150.5", "150", "152", "152"}, "0", {"Locus-1: 150, 150.5 -> 150"}},
        RoundedCase{"TwoCodes", {"150.4", "149.6", "151.6", "152.4", "150", "152"}, "0",
                    {"Locus-1: 149.6, 150, 150.4 -> 150; 151.6, 152, 152.4 -> 152"}},
        RoundedCase{"OneValueManyTexts", {"150", "150.0", "0150", "1.5E2", "152.4", "152"}, "0",
                    {"Locus-1: 152, 152.4 -> 152"}},
        RoundedCase{"WholeNumbersOnly", {"150", "150.0", "0150", "152"}, "0", {}},
        RoundedCase{"DecimalsApart", {"150.2", "151.3", "152.4", "153"}, "0", {}},
        RoundedCase{"MissingCodeLeftOut", {"0.4", "0", "1", "1"}, "0.4", {}}),
    [](const ::testing::TestParamInfo<RoundedCase>& p) { return std::string(p.param.name); });

TEST_F(AlleleLists, RoundedTogetherNamesLociByHeading) {
    Rows rows{{"Ind", "L1", "L1", "L2", "L2"}, {"a", "150.7", "151", "201", "203"}, {"b", "150", "152", "201.6", "202"}};
    loadTable(session(), rows);
    option(kHeadingRow, 1);
    layout(2, 2, 2);
    EXPECT_EQ(dataset::allelesRoundedTogether(session()),
              (std::vector<std::string>{"L1: 150.7, 151 -> 151", "L2: 201.6, 202 -> 202"}));
}

}  // namespace
}  // namespace moltra::test
