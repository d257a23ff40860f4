#include "dataset/repeat_counts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

class RepeatCountsTest : public DatasetTest {
protected:
    // One locus in columns 1 and 2, data from row 1, repeat size as given.
    dataset::RepeatCounts counts(const Rows& rows, std::int32_t size) {
        loadTable(session(), rows);
        layout(1, 1, 1);
        dataset::alleleOrder(session());
        session().data.alleles.repeatSize[1] = size;
        return dataset::RepeatCounts(session().table, session().data.alleles, 1);
    }
};

// From the smallest allele 120 in repeats of 4: 128 is 2, 130 (2.5) and 134
// (3.5) go to the even neighbour, 120 itself is 0.
TEST_F(RepeatCountsTest, CountsFromTheSmallestAlleleRoundHalvesToEven) {
    auto c = counts({{"120", "128"}, {"130", "134"}}, 4);
    EXPECT_EQ(c.wholeCount(1, 1, 1), 0);
    EXPECT_EQ(c.wholeCount(1, 1, 2), 2);
    EXPECT_EQ(c.wholeCount(1, 2, 1), 2);
    EXPECT_EQ(c.wholeCount(1, 2, 2), 4);
    EXPECT_EQ(c.countOf(1, 126), 2);  // 1.5
    EXPECT_EQ(c.smallestText(1), "120");
}

// A present allele that is not a number, or one whose count leaves the
// 32-bit range, has no count: the run stops, naming the cell.
TEST_F(RepeatCountsTest, CellsWithoutACountFailNamingTheCell) {
    auto c = counts({{"120", "abc"}, {"122", "124"}}, 1);
    session().table.setText(2, 1, "1e12");  // beyond what the allele lists take
    try {
        c.count(1, 1, 2);
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::NotANumber);
        EXPECT_NE(std::string(e.what()).find("\"abc\" in row 1 at locus 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.count(1, 2, 1), 1e12 - 120);
    try {
        c.wholeCount(1, 2, 1);
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure& e) {
        EXPECT_EQ(e.kind(), RunFailure::Kind::Overflow);
        EXPECT_NE(std::string(e.what()).find("\"1e12\" in row 2 at locus 1"), std::string::npos) << e.what();
    }
}

// Cells count by their whole-number values, as the allele lists take them:
// "149.6", "152.4" and " 156" count as 150, 152 and 156, the smallest listed
// allele too.
TEST_F(RepeatCountsTest, DecimalCellsCountByTheirWholeValues) {
    auto c = counts({{"149.6", "152.4"}, {"154", " 156"}}, 1);
    EXPECT_EQ(c.wholeCount(1, 1, 1), 0);
    EXPECT_EQ(c.wholeCount(1, 1, 2), 2);
    EXPECT_EQ(c.wholeCount(1, 2, 1), 4);
    EXPECT_EQ(c.wholeCount(1, 2, 2), 6);
}

// The size given is the size counted, whatever the alleles: a size the user
// typed is never replaced behind the file's back (its repeat-size line and
// the programs that read counts as mutation steps go by it). Alleles 150,
// 151, 154, 158 under 4 are counted 0, 0, 1, 2.
TEST_F(RepeatCountsTest, TheSizeGivenIsTheSizeCounted) {
    struct Case {
        Rows rows;
        std::int32_t size;
        std::int32_t counts[4];
    };
    const Case cases[] = {
        {{{"150", "151"}, {"154", "158"}}, 4, {0, 0, 1, 2}},
        {{{"1", "2"}, {"3", "4"}}, 2, {0, 0, 1, 2}},
        {{{"150", "151"}, {"154", "158"}}, 1, {0, 1, 4, 8}},
    };
    for (const Case& k : cases) {
        auto c = counts(k.rows, k.size);
        SCOPED_TRACE(k.rows[1][1] + " under " + std::to_string(k.size));
        EXPECT_EQ(c.size(1), k.size);
        EXPECT_EQ(c.wholeCount(1, 1, 1), k.counts[0]);
        EXPECT_EQ(c.wholeCount(1, 1, 2), k.counts[1]);
        EXPECT_EQ(c.wholeCount(1, 2, 1), k.counts[2]);
        EXPECT_EQ(c.wholeCount(1, 2, 2), k.counts[3]);
    }
}

// Which distinct alleles a size gives one count, and the size that keeps
// them all apart: the size itself when it does, else the greatest common
// divisor of the distances from the smallest allele (eHGDP loc-140: 170,
// 176, 180, 184, 188 under 4 count 0, 2, 2, 4, 4).
TEST(RepeatSizeRule, SharedCountsAndTheSizeThatKeepsAllelesApart) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> wholes;
        std::int32_t size;
        std::vector<std::vector<std::size_t>> shared;
        std::int32_t distinct;
    };
    const Case cases[] = {
        {"loc140", {170, 176, 180, 184, 188}, 4, {{1, 2}, {3, 4}}, 2},
        {"oneBaseVariant", {150, 151, 154, 158}, 2, {{0, 1}}, 1},
        {"codesThatNumberAlleles", {1, 2, 3, 4}, 2, {{0, 1}}, 1},
        {"threeShareOne", {100, 101, 102, 110}, 10, {{0, 1, 2}}, 1},
        {"offMotifButApart", {120, 128, 134}, 4, {}, 4},
        {"dinucleotides", {148, 150, 152, 156}, 2, {}, 2},
        {"oneAllele", {200}, 100, {}, 100},
        {"none", {}, 100, {}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dataset::sharedCounts(c.wholes, c.size), c.shared);
        EXPECT_EQ(dataset::distinctSize(c.wholes, c.size), c.distinct);
        EXPECT_TRUE(dataset::sharedCounts(c.wholes, c.distinct).empty());
    }
}

}  // namespace
}  // namespace moltra::test
