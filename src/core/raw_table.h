#pragma once
// The imported table: cells indexed (row, column) from 1; row 0 and column 0
// exist and stay empty. A cell is nothing, text, a typed number (kept as its
// decimal text, which is how it compares) or a database null.
//
// Cells are stored as 32-bit handles into a pool of distinct texts: genotype
// tables repeat a few allele codes millions of times, so this keeps a
// 10,000 x 1,000 table small, and two cells hold the same text exactly when
// their handles are equal.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/large_blocks.h"
#include "core/missing_symbol.h"

namespace moltra {

enum class CellKind : std::uint8_t { Nothing, Text, Number, Null };

class RawTable {
public:
    RawTable();
    // Copies rebuild their own text index; moves keep the pool in place.
    RawTable(const RawTable& other);
    RawTable& operator=(const RawTable& other);
    RawTable(RawTable&&) noexcept = default;
    RawTable& operator=(RawTable&&) noexcept = default;

    // Discards every cell and makes an empty table of the given bounds.
    void reset(std::int32_t lastRow, std::int32_t colCount);
    // Changes the number of rows, keeping the cells of the rows that stay.
    void resizeRows(std::int32_t lastRow);

    std::int32_t lastRow() const { return lastRow_; }
    std::int32_t colCount() const { return colCount_; }

    CellKind kind(std::int32_t row, std::int32_t col) const {
        const std::uint32_t s = slot(row, col);
        if (s == kNothingId) return CellKind::Nothing;
        if (s == kNullId) return CellKind::Null;
        return (s & kNumberFlag) ? CellKind::Number : CellKind::Text;
    }
    // The cell's text: a number's decimal text; nothing and null give "".
    // The view stays valid until the table is reset.
    std::string_view text(std::int32_t row, std::int32_t col) const { return views_[slot(row, col) & ~kNumberFlag]; }
    bool isNull(std::int32_t row, std::int32_t col) const { return kind(row, col) == CellKind::Null; }
    // Nothing, or text that is empty.
    bool isBlank(std::int32_t row, std::int32_t col) const {
        const std::uint32_t s = slot(row, col);
        return s != kNullId && views_[s & ~kNumberFlag].empty();
    }

    // Readers store millions of cells from a few dozen short allele texts,
    // so the common case (a text or a small whole number stored before) is
    // found inline, without a call.
    void setText(std::int32_t row, std::int32_t col, std::string_view text) {
        std::uint32_t& cell = slot(row, col);
        if (text.size() - 1 < kShortMost) {
            const std::uint64_t bytes = shortBytes(text);
            const ShortText& entry = shortIds_[shortSlot(bytes)];
            if (entry.bytes == bytes) {
                cell = entry.id;
                return;
            }
        }
        cell = text.empty() ? kEmptyTextId : intern(text);
    }
    void setNumber(std::int32_t row, std::int32_t col, std::string_view decimalText);
    // The same as setNumber of the value's decimal text; the handles of
    // small values are kept, so that a reader storing millions of allele
    // numbers builds and looks up each distinct text once.
    void setWhole(std::int32_t row, std::int32_t col, std::int32_t value) {
        std::uint32_t& cell = slot(row, col);
        const auto kept = static_cast<std::uint32_t>(value);
        if (kept < wholeIds_.size() && wholeIds_[kept] != 0) {
            cell = wholeIds_[kept];
            return;
        }
        cell = wholeId(value);
    }
    void setNull(std::int32_t row, std::int32_t col);
    void clear(std::int32_t row, std::int32_t col);
    // Texts made of `prefix`, a whole number and a suffix, into the cells of
    // `row` from column `firstCol` on: for k = 1 .. count, prefix + k +
    // suffixes[0], then prefix + k + suffixes[1], and so on. The cells hold
    // what setText would give them. Generated headings of millions of
    // columns are held back to back in one block and found again by reading
    // their number back, never looked up in the index of other texts, so
    // they cost their bytes and a view each. No suffix may start with a digit.
    void setNumberedTexts(std::int32_t row, std::int32_t firstCol, std::string_view prefix, std::int32_t count,
                          const std::vector<std::string>& suffixes);

    // Exact comparison: case, blanks and leading zeros count; a null equals
    // nothing, not even another null; nothing equals the empty text.
    bool equals(std::int32_t row, std::int32_t col, std::string_view text) const {
        const std::uint32_t s = slot(row, col);
        return s != kNullId && views_[s & ~kNumberFlag] == text;
    }
    bool sameCell(std::int32_t row1, std::int32_t col1, std::int32_t row2, std::int32_t col2) const;

    // A key that is equal for two cells exactly when they compare equal as
    // text (null cells get a key no text shares; two nulls share it, so
    // callers that group by key must treat nullKey() apart).
    std::uint32_t key(std::int32_t row, std::int32_t col) const {
        const std::uint32_t s = slot(row, col);
        if (s == kEmptyTextId) return kNothingId;
        return s == kNullId ? kNullId : (s & ~kNumberFlag);
    }
    static constexpr std::uint32_t nullKey() { return kNullId; }
    // Every key is below keyCount(): the number of distinct texts so far.
    std::size_t keyCount() const { return views_.size(); }
    // The keys of `count` cells of a row from column `first` on, as key()
    // gives them, into `out`: one bounds check and a plain loop for the
    // readers that walk every allele cell of a row.
    void keys(std::int32_t row, std::int32_t first, std::int32_t count, std::uint32_t* out) const {
        if (count <= 0) return;
        checkBounds(row, first);
        checkBounds(row, first + count - 1);
        const std::uint32_t* s = cells_.data() + at(row, first);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint32_t slot = s[i];
            out[i] = slot == kEmptyTextId ? kNothingId : (slot & ~kNumberFlag);  // a null keeps kNullId
        }
    }
    std::string_view keyText(std::uint32_t key) const;

    // Rows first .. first+order.size()-1 receive the rows order[0], order[1], ...
    // (each index in that same range): one pass, whatever the permutation.
    void permuteRows(std::int32_t first, const std::vector<std::int32_t>& order);
    void swapRows(std::int32_t row1, std::int32_t row2);
    // A number that no other state of any table has had: it changes when the
    // table is reset, copied, resized or its rows move (and only then), so
    // what was worked out from the rows in their order can tell whether it
    // still holds. Rewritten cells keep it.
    std::uint64_t rowOrder() const { return rowOrder_; }
    // A table of the rows `from` of this one, as its rows 1..from.size() in
    // that order, ending at row lastRow (at least from.size()); row 0 and the
    // rows after them are empty and the missing code is unset. The cells
    // keep their handles into a copy of the pool: no text is looked up again.
    RawTable rowsOf(const std::vector<std::int32_t>& from, std::int32_t lastRow) const;

    // Removes the rows from `first` on whose every cell is nothing, null or
    // blanks: a blank line that separates groups of rows is no record. The
    // rows that stay remember the row the source gave them.
    void dropBlankRows(std::int32_t first);
    // The row of the source that a row came from, as the user counts rows
    // in an editor or a worksheet; it follows the row through a reordering.
    std::int32_t sourceRow(std::int32_t row) const {
        return static_cast<std::size_t>(row) < sourceRows_.size() ? sourceRows_[static_cast<std::size_t>(row)] : row;
    }
    // The rows the source had, those dropped included.
    std::int64_t sourceRowCount() const { return lastRow_ + droppedRows_; }
    // Blank rows of the source under its last row of data, which a reader
    // keeps out of the table: rows the source had all the same.
    void countRowsBelow(std::int64_t rows) { droppedRows_ += rows; }

    // The missing-allele symbol in force.
    const std::string& missingCode() const { return missing_.text(); }
    const MissingSymbol& missingSymbol() const { return missing_; }
    void setMissingCode(std::string code);
    // An allele cell is missing when its text stands for the missing symbol
    // (MissingSymbol::matches); a null never is.
    bool isMissing(std::int32_t row, std::int32_t col) const { return isMissingKey(slot(row, col) & ~kNumberFlag); }
    // The same for a key as key() gives it. Every writer asks it of every
    // allele cell, so it is decided once per distinct text and then read
    // from a byte per key.
    bool isMissingKey(std::uint32_t key) const {
        if (key < missingKeys_.size() && missingKeys_[key] != kUnknownKey) return missingKeys_[key] == kMissingKey;
        return learnMissing(key);
    }
    // The rule for a text that need not be in the table.
    bool isMissingText(std::string_view text) const { return missing_.matches(text); }

private:
    static constexpr std::uint32_t kNothingId = 0;  // also the empty text
    static constexpr std::uint32_t kNullId = 1;
    static constexpr std::uint32_t kEmptyTextId = 2;  // text that is empty: compares as nothing
    static constexpr std::uint32_t kNumberFlag = 0x80000000u;

    // Cell reads sit in every writer's inner loop, so the bounds test is
    // inline and only the failure is out of line.
    std::size_t at(std::int32_t row, std::int32_t col) const {
        checkBounds(row, col);
        return static_cast<std::size_t>(row) * (static_cast<std::size_t>(colCount_) + 1) + static_cast<std::size_t>(col);
    }
    std::uint32_t& slot(std::int32_t row, std::int32_t col) { return cells_[at(row, col)]; }
    std::uint32_t slot(std::int32_t row, std::int32_t col) const { return cells_[at(row, col)]; }
    void checkBounds(std::int32_t row, std::int32_t col) const {
        if (static_cast<std::uint32_t>(row) > static_cast<std::uint32_t>(lastRow_) ||
            static_cast<std::uint32_t>(col) > static_cast<std::uint32_t>(colCount_))
            outOfRange(row, col);
    }
    [[noreturn]] void outOfRange(std::int32_t row, std::int32_t col) const;
    // Grows or shrinks a cell vector to the given bounds, new cells empty; a
    // size beyond memory is a RunFailure and leaves the vector as it was.
    using Cells = ZeroedArray<std::uint32_t>;
    static void sizeCells(Cells& cells, std::int32_t lastRow, std::int32_t colCount);
    [[noreturn]] static void tooLarge(std::int32_t lastRow, std::int32_t colCount);
    std::uint32_t intern(std::string_view text);
    // The handle of a whole number's decimal text, kept for small values.
    std::uint32_t wholeId(std::int32_t value);
    // Texts of 1 to kShortMost bytes are cached by their bytes and length
    // packed into one word.
    static constexpr std::size_t kShortMost = 7;
    static constexpr int kShortBits = 10;
    static std::uint64_t shortBytes(std::string_view text) {
        std::uint64_t bytes = text.size();
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
        return bytes;
    }
    static std::size_t shortSlot(std::uint64_t bytes) {
        return static_cast<std::size_t>((bytes * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits));
    }
    std::uint32_t internLong(std::string_view text);
    void rebuildIndex();

    // The texts setNumberedTexts made: handles firstId on, number k's
    // suffix j at firstId + (k - 1) * suffixes.size() + j, their bytes back
    // to back in `bytes`. Never changed once made, so copies of the table
    // share them.
    struct NumberedTexts {
        std::string prefix;
        std::vector<std::string> suffixes;
        std::uint32_t count = 0;
        std::uint32_t firstId = 0;
        std::string bytes;

        std::size_t size() const { return std::size_t{count} * suffixes.size(); }
        // The handle of `text` when it is one of these texts.
        std::optional<std::uint32_t> idOf(std::string_view text) const;
        // Calls `view(text)` for each text, in handle order.
        template <class View>
        void forEach(View&& view) const;
    };

    // Whether each key is missing, by key: kUnknownKey until asked. Keys
    // keep their texts until a reset, which forgets these as a new symbol
    // does.
    static constexpr std::uint8_t kUnknownKey = 0;
    static constexpr std::uint8_t kTypedKey = 1;
    static constexpr std::uint8_t kMissingKey = 2;
    bool learnMissing(std::uint32_t key) const;

    MissingSymbol missing_;
    mutable std::vector<std::uint8_t> missingKeys_;
    std::int32_t lastRow_ = 0;
    std::int32_t colCount_ = 0;
    Cells cells_;
    // Distinct texts: those of numbered_ in its own block, the others in
    // texts_ in the order of their handles. A deque never moves its
    // strings, so the views into them stay valid as the pool grows. views_
    // holds every text by handle.
    std::deque<std::string> texts_;
    std::vector<std::string_view> views_;
    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::vector<std::uint32_t> wholeIds_;  // setWhole's handles by value, 0 not yet known
    // The handles of recently stored short texts by their bytes: an import
    // stores millions of cells from a few dozen allele codes, and looking
    // each up in ids_ (hashing, probing, comparing) was a quarter of it.
    struct ShortText {
        std::uint64_t bytes = 0;  // the text's bytes and its length, 0 when unused
        std::uint32_t id = 0;
    };
    std::vector<ShortText> shortIds_;
    // The source row of each row, empty while they are the same.
    std::vector<std::int32_t> sourceRows_;
    std::int64_t droppedRows_ = 0;
    std::uint64_t rowOrder_ = 0;
    void newRowOrder();
    std::shared_ptr<const NumberedTexts> numbered_;
};

}  // namespace moltra
