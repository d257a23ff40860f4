#include "core/raw_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"

namespace moltra {
namespace {

// Before any import: no table, no missing-allele symbol; only the empty
// cell (0, 0) exists.
TEST(CoreRawTable, StartsWithoutATable) {
    RawTable t;
    EXPECT_EQ(t.lastRow(), 0);
    EXPECT_EQ(t.colCount(), 0);
    EXPECT_EQ(t.missingCode(), "");
    EXPECT_EQ(t.kind(0, 0), CellKind::Nothing);
    EXPECT_THROW((void)t.text(1, 1), RunFailure);
}

TEST(CoreRawTable, CellsTellApartTextNumberNullAndNothing) {
    RawTable t;
    t.reset(2, 3);
    t.setText(1, 1, "Pop1");
    t.setNumber(1, 2, "152");
    t.setNull(1, 3);
    t.setText(2, 1, "");
    EXPECT_EQ(t.kind(1, 1), CellKind::Text);
    EXPECT_EQ(t.kind(1, 2), CellKind::Number);
    EXPECT_EQ(t.kind(1, 3), CellKind::Null);
    EXPECT_EQ(t.kind(2, 1), CellKind::Text);
    EXPECT_EQ(t.kind(2, 2), CellKind::Nothing);
    EXPECT_EQ(t.kind(0, 0), CellKind::Nothing);
    EXPECT_EQ(t.text(1, 2), "152");
    EXPECT_EQ(t.text(1, 3), "");
    // The number test on cells: a typed number is numeric; a null value and
    // a cell holding nothing are not.
    EXPECT_TRUE(isNumeric(t.text(1, 2)));
    EXPECT_FALSE(isNumeric(t.text(1, 3)));
    EXPECT_FALSE(isNumeric(t.text(2, 2)));
}

TEST(CoreRawTable, ComparisonIsExactAndNullEqualsNothing) {
    RawTable t;
    t.reset(1, 8);
    t.setText(1, 1, "152");
    t.setNumber(1, 2, "152");    // a typed number counts as its decimal text
    t.setText(1, 3, "0152");     // leading zeros count
    t.setText(1, 4, "pop1");
    t.setText(1, 5, "Pop1");
    t.setNull(1, 6);
    t.setNull(1, 7);
    t.setText(1, 8, "");
    EXPECT_TRUE(t.sameCell(1, 1, 1, 2));
    EXPECT_FALSE(t.sameCell(1, 1, 1, 3));
    EXPECT_FALSE(t.sameCell(1, 4, 1, 5));
    EXPECT_FALSE(t.sameCell(1, 6, 1, 7));
    EXPECT_FALSE(t.equals(1, 6, ""));
    EXPECT_TRUE(t.equals(1, 8, ""));
    EXPECT_TRUE(t.sameCell(1, 8, 0, 0));  // empty text equals a cell holding nothing
    EXPECT_FALSE(t.equals(1, 1, "152 "));
    EXPECT_EQ(t.key(1, 8), t.key(0, 0));
    EXPECT_EQ(t.key(1, 1), t.key(1, 2));
    EXPECT_NE(t.key(1, 4), t.key(1, 5));
}

TEST(CoreRawTable, MissingCodeMarksMissingAlleles) {
    RawTable t;
    t.reset(1, 2);
    t.setText(1, 1, "0");
    t.setMissingCode("~");
    EXPECT_FALSE(t.isMissing(1, 1));  // with the option unticked "0" is an ordinary allele
    EXPECT_FALSE(t.isMissing(1, 2));
    t.setMissingCode("");
    EXPECT_TRUE(t.isMissing(1, 2));   // "Empty": an empty allele cell is missing
    EXPECT_FALSE(t.isMissing(1, 1));
}

// A symbol that is a number stands for every text of that number: tables
// pad missing alleles with zeros. A symbol that is no number matches its
// own text alone, and a null is never missing.
TEST(CoreRawTable, ANumberSymbolMatchesItsNumberInAnyDigits) {
    struct Case {
        const char* symbol;
        std::vector<const char*> missing, typed;
    };
    const Case cases[] = {
        {"0", {"0", "000", "00", "0.0", " 0 ", "-0", "+0", "0e5"}, {"150", "0.4", "O", "0x0", "00 0", "?", ""}},
        {"-9", {"-9", "-09", "-9.0", "-0009", "-9e0"}, {"9", "-90", "-9.5", "0", ""}},
        {"?", {"?"}, {"0", "000", " ?", ""}},
        {"", {""}, {"0", "000", " "}},
        {"~", {"~"}, {"0", "000"}},
        {"000", {"000", "0", "0.00"}, {"150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("symbol \"") + c.symbol + '"');
        RawTable t;
        t.reset(1, static_cast<std::int32_t>(c.missing.size() + c.typed.size()) + 1);
        std::int32_t col = 1;
        for (const char* text : c.missing) t.setText(1, col++, text);
        for (const char* text : c.typed) t.setText(1, col++, text);
        t.setNull(1, col);
        // Asked before and after the symbol changes: nothing learnt of the
        // earlier symbol holds for the later one.
        t.setMissingCode(std::string(c.symbol) == "?" ? "0" : "?");
        for (std::int32_t k = 1; k <= col; ++k) (void)t.isMissing(1, k);
        t.setMissingCode(c.symbol);
        col = 1;
        for (const char* text : c.missing) {
            EXPECT_TRUE(t.isMissing(1, col)) << '"' << text << '"';
            EXPECT_TRUE(t.isMissingKey(t.key(1, col++)));
            EXPECT_TRUE(t.isMissingText(text));
        }
        for (const char* text : c.typed) {
            EXPECT_FALSE(t.isMissing(1, col)) << '"' << text << '"';
            EXPECT_FALSE(t.isMissingKey(t.key(1, col++)));
            EXPECT_FALSE(t.isMissingText(text));
        }
        EXPECT_FALSE(t.isMissing(1, col)) << "null";
        // A number cell compares by its decimal text, as the readers store it.
        t.setWhole(1, 1, 0);
        EXPECT_EQ(t.isMissing(1, 1), t.isMissingText("0"));
    }
}

TEST(CoreRawTable, OutsideTheTableIsARunFailure) {
    RawTable t;
    t.reset(3, 4);
    for (auto [r, c] : {std::pair{4, 1}, {1, 5}, {-1, 1}, {1, -1}}) {
        try {
            (void)t.text(r, c);
            ADD_FAILURE() << r << "," << c;
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::OutOfRange);
        }
    }
    EXPECT_THROW(t.setText(4, 4, "x"), RunFailure);
}

TEST(CoreRawTable, PermuteRowsMovesWholeRows) {
    RawTable t;
    t.reset(5, 2);
    for (int r = 1; r <= 5; ++r) {
        t.setText(r, 1, "r" + std::to_string(r));
        t.setText(r, 2, std::to_string(r * 10));
    }
    t.permuteRows(2, {4, 2, 5, 3});
    const char* expected[] = {"", "r1", "r4", "r2", "r5", "r3"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(t.text(r, 1), expected[r]);
    EXPECT_EQ(t.text(2, 2), "40");
    EXPECT_THROW(t.permuteRows(2, {1, 2}), RunFailure);
    t.swapRows(1, 5);
    EXPECT_EQ(t.text(1, 1), "r3");
    EXPECT_EQ(t.text(5, 1), "r1");
}

// The rows taken keep every kind of cell and compare as before; the rows
// after them, row 0 and the missing code are empty.
TEST(CoreRawTable, RowsOfTakesRowsInOrderWithTheirCells) {
    RawTable t;
    t.reset(5, 3);
    t.setMissingCode("0");
    for (int r = 1; r <= 5; ++r) t.setText(r, 1, "r" + std::to_string(r));
    t.setNumber(4, 2, "152");
    t.setNull(4, 3);
    t.setText(2, 2, "");
    RawTable rows = t.rowsOf({2, 4, 5}, 4);
    EXPECT_EQ(rows.lastRow(), 4);
    EXPECT_EQ(rows.colCount(), 3);
    EXPECT_EQ(rows.missingCode(), "");
    EXPECT_EQ(rows.text(1, 1), "r2");
    EXPECT_EQ(rows.kind(1, 2), CellKind::Text);
    EXPECT_EQ(rows.text(2, 1), "r4");
    EXPECT_EQ(rows.kind(2, 2), CellKind::Number);
    EXPECT_EQ(rows.text(2, 2), "152");
    EXPECT_TRUE(rows.isNull(2, 3));
    EXPECT_EQ(rows.text(3, 1), "r5");
    EXPECT_EQ(rows.kind(4, 1), CellKind::Nothing);
    rows.setText(4, 1, "r2");
    EXPECT_TRUE(rows.sameCell(1, 1, 4, 1));
    EXPECT_THROW((void)t.rowsOf({2, 4, 5}, 2), RunFailure);
    EXPECT_THROW((void)t.rowsOf({6}, 2), RunFailure);
}

// setWhole stores what setNumber of the decimal text stores, for kept
// small values, large ones and negative ones, also after a reset.
TEST(CoreRawTable, SetWholeIsSetNumberOfTheDecimalText) {
    RawTable t;
    for (int round = 0; round < 2; ++round) {
        t.reset(2, 4);
        const int values[] = {152, 0, 1234567, -3};
        for (int i = 0; i < 4; ++i) {
            t.setWhole(1, i + 1, values[i]);
            t.setNumber(2, i + 1, std::to_string(values[i]));
            EXPECT_EQ(t.kind(1, i + 1), CellKind::Number);
            EXPECT_EQ(t.text(1, i + 1), std::to_string(values[i]));
            EXPECT_EQ(t.key(1, i + 1), t.key(2, i + 1));
        }
        t.setWhole(2, 1, 152);
        EXPECT_EQ(t.key(2, 1), t.key(1, 1));
    }
}

TEST(CoreRawTable, ViewsSurviveLaterWritesAndSelfCopies) {
    RawTable t;
    t.reset(2, 2);
    t.setText(1, 1, "alpha");
    std::string_view v = t.text(1, 1);
    for (int i = 0; i < 10000; ++i) t.setText(2, 2, "text" + std::to_string(i));
    EXPECT_EQ(v, "alpha");
    t.setText(2, 1, t.text(1, 1));
    EXPECT_EQ(t.text(2, 1), "alpha");
}

// A copy owns its texts: it reads and grows on after the original is gone,
// and equal texts still share a key in it.
TEST(CoreRawTable, CopiesOwnTheirTexts) {
    auto original = std::make_unique<RawTable>();
    original->reset(2, 2);
    original->setText(1, 1, "152");
    original->setNumber(1, 2, "148");
    original->setNull(2, 1);
    RawTable copy = *original;
    original.reset();
    copy.setText(2, 2, "152");
    EXPECT_EQ(copy.text(1, 1), "152");
    EXPECT_EQ(copy.kind(1, 2), CellKind::Number);
    EXPECT_TRUE(copy.isNull(2, 1));
    EXPECT_EQ(copy.key(1, 1), copy.key(2, 2));
    RawTable moved = std::move(copy);
    moved.setText(2, 2, "new");
    EXPECT_EQ(moved.text(1, 2), "148");
    EXPECT_EQ(moved.text(2, 2), "new");
}

// Numbered texts ("Locus-1-1", "Locus-1-2", ...) stored at once hold what
// storing each with setText holds: the same texts, and cells share a key
// exactly when they do there, whatever was stored before and after them,
// in copies and in tables of some of the rows.
struct NumberedCase {
    const char* name;
    std::string prefix;
    std::int32_t count;
    std::vector<std::string> suffixes;
    std::vector<std::string> before;  // texts stored in row 2 first
    std::vector<std::string> after;   // texts stored in row 4 last
    std::int32_t againCount = 0;      // a second set of numbered texts in row 3
    std::vector<std::int32_t> wholes = {};  // whole numbers stored in row 5 last
};

class CoreRawTableNumbered : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(CoreRawTableNumbered, HoldWhatSetTextHolds) {
    const NumberedCase& c = GetParam();
    const auto width = static_cast<std::int32_t>(std::max(c.count, c.againCount) * c.suffixes.size());
    const auto cols = static_cast<std::int32_t>(
        std::max<std::size_t>({static_cast<std::size_t>(width) + 1, c.before.size(), c.after.size(), c.wholes.size()}));
    auto build = [&](bool numbered) {
        RawTable t;
        t.reset(5, cols);
        auto setNumbered = [&](std::int32_t row, std::int32_t count) {
            if (numbered) return t.setNumberedTexts(row, 2, c.prefix, count, c.suffixes);
            std::int32_t col = 2;
            for (std::int32_t k = 1; k <= count; ++k)
                for (const std::string& suffix : c.suffixes) t.setText(row, col++, c.prefix + std::to_string(k) + suffix);
        };
        for (std::size_t i = 0; i < c.before.size(); ++i) t.setText(2, static_cast<std::int32_t>(i + 1), c.before[i]);
        setNumbered(1, c.count);
        if (c.againCount > 0) setNumbered(3, c.againCount);
        for (std::size_t i = 0; i < c.after.size(); ++i) t.setText(4, static_cast<std::int32_t>(i + 1), c.after[i]);
        for (std::size_t i = 0; i < c.wholes.size(); ++i) t.setWhole(5, static_cast<std::int32_t>(i + 1), c.wholes[i]);
        return t;
    };
    const RawTable plain = build(false);
    const RawTable numbered = build(true);
    auto sameAsPlain = [&](const RawTable& t, const std::vector<std::int32_t>& rows, const char* what) {
        std::vector<std::pair<std::int32_t, std::int32_t>> cells;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::int32_t col = 1; col <= cols; ++col) cells.emplace_back(static_cast<std::int32_t>(i + 1), col);
        for (const auto& [r, col] : cells) {
            const std::int32_t p = rows[static_cast<std::size_t>(r - 1)];
            ASSERT_EQ(t.text(r, col), plain.text(p, col)) << what << " cell (" << r << ", " << col << ")";
            ASSERT_EQ(t.kind(r, col), plain.kind(p, col)) << what << " cell (" << r << ", " << col << ")";
            ASSERT_EQ(t.keyText(t.key(r, col)), plain.text(p, col)) << what << " cell (" << r << ", " << col << ")";
        }
        for (const auto& [r1, c1] : cells)
            for (const auto& [r2, c2] : cells) {
                const std::int32_t p1 = rows[static_cast<std::size_t>(r1 - 1)], p2 = rows[static_cast<std::size_t>(r2 - 1)];
                ASSERT_EQ(t.key(r1, c1) == t.key(r2, c2), plain.key(p1, c1) == plain.key(p2, c2))
                    << what << " cells (" << r1 << ", " << c1 << ") and (" << r2 << ", " << c2 << ")";
            }
    };
    sameAsPlain(numbered, {1, 2, 3, 4, 5}, "table");
    sameAsPlain(RawTable(numbered), {1, 2, 3, 4, 5}, "copy");
    sameAsPlain(numbered.rowsOf({4, 1, 5, 3, 2}, 5), {4, 1, 5, 3, 2}, "rows taken");
    // A copy goes on storing texts, numbered ones among them, under the same keys.
    RawTable grown(numbered);
    grown.setText(4, 1, c.prefix + "1" + c.suffixes.front());
    EXPECT_EQ(grown.key(4, 1), grown.key(1, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreRawTableNumbered,
    ::testing::Values(
        NumberedCase{"LocusHeadings", "Locus-", 12, {"-1", "-2"}, {"Population", "Individual"},
                     {"Locus-3-2", "Locus-12-1", "Locus-13-1", "Locus-03-1", "Locus-3-", "Locus-3-1x", "Locus-",
                      "Locus-0-1", "Locus-1-1-1", "Locus-99999999999999999999-1", "locus-1-1", "Locus-12-2"}},
        NumberedCase{"OneHeldBefore", "Locus-", 4, {"-1", "-2"}, {"Locus-2-1", "Locus-5-1"}, {"Locus-2-1", "Locus-4-2"}},
        NumberedCase{"SuffixOfDigits", "L", 12, {"1", "2"}, {}, {"L11", "L111", "L121", "L12"}},
        NumberedCase{"SameSuffixTwice", "L", 3, {"-a", "-a"}, {}, {"L1-a", "L3-a"}},
        NumberedCase{"ShortTextsAndNumbers", "", 30, {""}, {"31", "x"}, {"7", "07", "30", "31", "0", ""}, 0,
                     {5, 30, 31, 0, -4}},
        NumberedCase{"TwoSets", "Locus-", 5, {"-1", "-2"}, {}, {"Locus-5-2", "Locus-6-1"}, 7}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CoreRawTable, NumberedTextsBeyondTheLastColumnAreARunFailure) {
    RawTable t;
    t.reset(1, 6);
    EXPECT_THROW(t.setNumberedTexts(1, 3, "Locus-", 3, {"-1", "-2"}), RunFailure);
    t.setNumberedTexts(1, 3, "Locus-", 2, {"-1", "-2"});
    EXPECT_EQ(t.text(1, 6), "Locus-2-2");
}

TEST(CoreRawTable, ResizeRowsKeepsCells) {
    RawTable t;
    t.reset(2, 2);
    t.setText(2, 2, "x");
    t.resizeRows(4);
    EXPECT_EQ(t.lastRow(), 4);
    EXPECT_EQ(t.text(2, 2), "x");
    EXPECT_EQ(t.kind(4, 2), CellKind::Nothing);
}

// Small tables live on the heap, tables of a huge page and more in pages of
// their own: across both, a new table starts empty whatever the memory held
// before, and rows kept by a resize keep their cells.
// A blank line between rows of data (a row of empty cells in a worksheet,
// of nulls in a database table, of blanks) is no record: rows from the
// first data row on that hold nothing else are dropped, rows above it stay
// (a blank heading row keeps the row numbers the user typed), and every row
// remembers the row the source gave it, through reorderings and copies.
TEST(CoreRawTable, BlankRowsAreDroppedAndRowsKeepTheirSourceRows) {
    RawTable t;
    t.reset(9, 2);
    // row 1 blank (above the data), 2 heading, 3 data, 4 nothing, 5 data,
    // 6 nulls and empty text, 7 blanks, 8 data, 9 nothing (under the data)
    t.setText(2, 1, "Pop");
    t.setText(3, 1, "A");
    t.setText(5, 2, "150");
    t.setNull(6, 1);
    t.setText(6, 2, "");
    t.setText(7, 1, " \t ");
    t.setText(7, 2, " ");
    t.setText(8, 1, "B");
    EXPECT_EQ(t.sourceRow(5), 5);
    t.dropBlankRows(3);
    ASSERT_EQ(t.lastRow(), 5);
    EXPECT_EQ(t.sourceRowCount(), 9);
    EXPECT_EQ(t.text(2, 1), "Pop");
    EXPECT_EQ(t.text(3, 1), "A");
    EXPECT_EQ(t.text(4, 2), "150");
    EXPECT_EQ(t.text(5, 1), "B");
    const int expected[] = {0, 1, 2, 3, 5, 8};
    for (int r = 0; r <= 5; ++r) EXPECT_EQ(t.sourceRow(r), expected[r]) << r;

    t.swapRows(3, 5);
    EXPECT_EQ(t.sourceRow(3), 8);
    EXPECT_EQ(t.sourceRow(5), 3);
    t.permuteRows(3, {4, 5, 3});
    EXPECT_EQ(t.text(3, 2), "150");
    EXPECT_EQ(t.sourceRow(3), 5);
    EXPECT_EQ(t.sourceRow(4), 3);
    EXPECT_EQ(t.sourceRow(5), 8);
    const RawTable copy = t;
    EXPECT_EQ(copy.sourceRow(5), 8);
    EXPECT_EQ(copy.sourceRowCount(), 9);

    t.reset(2, 2);
    EXPECT_EQ(t.sourceRow(2), 2);
    EXPECT_EQ(t.sourceRowCount(), 2);
}

TEST(CoreRawTable, TableWithoutBlankRowsIsLeftAsItIs) {
    RawTable t;
    t.reset(3, 1);
    for (int r = 1; r <= 3; ++r) t.setText(r, 1, "x");
    t.dropBlankRows(1);
    EXPECT_EQ(t.lastRow(), 3);
    EXPECT_EQ(t.sourceRow(3), 3);
    EXPECT_EQ(t.sourceRowCount(), 3);
}

TEST(CoreRawTable, NewCellsAreEmptyOnEitherSideOfTheHugePageSize) {
    RawTable t;
    const std::int32_t cols = 1000;
    auto fill = [&](std::int32_t row) {
        for (std::int32_t c = 1; c <= cols; ++c) t.setWhole(row, c, c);
    };
    auto rowIsEmpty = [&](std::int32_t row) {
        for (std::int32_t c = 0; c <= cols; ++c)
            if (t.kind(row, c) != CellKind::Nothing) return false;
        return true;
    };
    for (std::int32_t rows : {3, 600, 3, 900}) {  // 12 kB, 2.4 MB, 12 kB, 3.6 MB
        t.reset(rows, cols);
        EXPECT_TRUE(rowIsEmpty(1) && rowIsEmpty(rows)) << rows;
        fill(1);
        fill(rows);
        t.resizeRows(rows + 700);
        EXPECT_EQ(t.text(rows, cols), "1000") << rows;
        EXPECT_TRUE(rowIsEmpty(rows + 1) && rowIsEmpty(rows + 700)) << rows;
        t.resizeRows(2);
        EXPECT_EQ(t.text(1, 7), "7") << rows;
        EXPECT_TRUE(rowIsEmpty(2)) << rows;
    }
}

// A table too large to hold is a failure the import reports, and the table
// it was to replace stays whole: bounds and cells still agree.
TEST(CoreRawTable, TableTooLargeToHoldLeavesTheEarlierOne) {
    RawTable t;
    t.reset(2, 3);
    t.setText(2, 3, "152");
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    for (auto [rows, cols] : {std::pair{most, most}, {most, 1 << 30}}) {
        try {
            t.reset(rows, cols);
            ADD_FAILURE() << rows << " x " << cols;
        } catch (const RunFailure& f) {
            EXPECT_NE(std::string(f.what()).find("does not fit in memory"), std::string::npos);
        }
        EXPECT_EQ(t.lastRow(), 2);
        EXPECT_EQ(t.colCount(), 3);
        EXPECT_EQ(t.text(2, 3), "152");
    }
}

struct FakeOptions : OptionSource {
    bool ticks[kOptionCount] = {};
    std::string texts[kOptionCount] = {"12", "1", "2", "1", "2", "3", "4", "5", "6",
                                       "7",  "8", "9", "13", "0", "0", "10", "11", "12"};
    FakeOptions() { ticks[kLociNum] = ticks[kFirstDataRow] = ticks[kFirstAllele] = true; }
    bool optionTicked(int o) const override { return ticks[o]; }
    std::string optionText(int o) const override { return texts[o]; }
    int fileTypeIndex() const override { return 0; }
    int delimiterIndex() const override { return 1; }
    int missingIndex() const override { return 0; }
};

TEST(CoreRawDataSpec, DefaultsPutLocusTwelveInColumns35And36) {
    FakeOptions o;
    RawDataSpec spec(o);
    EXPECT_EQ(spec.alleleColumn(1, 0), 13);
    EXPECT_EQ(spec.alleleColumn(1, 1), 14);
    EXPECT_EQ(spec.alleleColumn(12, 0), 35);
    EXPECT_EQ(spec.alleleColumn(12, 1), 36);
    EXPECT_EQ(spec.colCount(), 36);
}

TEST(CoreRawDataSpec, ColumnsAfterTheAllelesCountOnlyWhenTicked) {
    FakeOptions o;
    o.texts[kAddCols] = "3";
    RawDataSpec spec(o);
    EXPECT_EQ(spec.colCount(), 36);
    o.ticks[kAddCols] = true;
    EXPECT_EQ(spec.colCount(), 39);
    EXPECT_EQ(spec.alleleColumn(12, 1), 36);
}

TEST(CoreRawDataSpec, BoxesAreReadAtEachUse) {
    FakeOptions o;
    RawDataSpec spec(o);
    EXPECT_EQ(spec.lociCount(), 12);
    o.texts[kLociNum] = "2.5";
    EXPECT_EQ(spec.lociCount(), 2);
    o.texts[kLociNum] = "twelve";
    try {
        spec.lociCount();
        ADD_FAILURE();
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind(), RunFailure::Kind::NotANumber);
    }
}

// Columns beyond the whole numbers are refused with the boxes that make
// them, so that the user knows which number to mend.
TEST(CoreRawDataSpec, ColumnsBeyondTheWholeNumbersNameTheirBoxes) {
    struct Case {
        const char* loci;
        const char* firstAllele;
        const char* addCols;  // ticked unless null
        std::string message;
    };
    const std::string beyond = " is beyond the whole numbers -2147483648 to 2147483647 (";
    const Case cases[] = {
        {"2147483647", "3", nullptr, "Overflow: 2 x 2147483647" + beyond + "Number of Loci)."},
        {"1", "2147483647", nullptr,
         "Overflow: 2147483646 + 2" + beyond + "Column Containing First Allele and Number of Loci)."},
        {"1", "3", "2147483647",
         "Overflow: 4 + 2147483647" + beyond +
             "Column Containing First Allele, Number of Loci and # Columns After Allelic Data)."},
        {"1", "-2147483648", nullptr, "Overflow: -2147483648 + -1" + beyond + "Column Containing First Allele)."},
    };
    for (const Case& c : cases) {
        FakeOptions o;
        o.texts[kLociNum] = c.loci;
        o.texts[kFirstAllele] = c.firstAllele;
        if (c.addCols) {
            o.ticks[kAddCols] = true;
            o.texts[kAddCols] = c.addCols;
        }
        try {
            RawDataSpec(o).colCount();
            ADD_FAILURE() << c.message;
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.kind(), RunFailure::Kind::Overflow);
            EXPECT_EQ(std::string(f.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace moltra
