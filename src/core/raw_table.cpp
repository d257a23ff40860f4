#include "core/raw_table.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <stdexcept>

#include "core/run_failure.h"

namespace moltra {

RawTable::RawTable() { reset(0, 0); }

RawTable::RawTable(const RawTable& other)
    : missingCode(other.missingCode),
      lastRow_(other.lastRow_),
      colCount_(other.colCount_),
      cells_(other.cells_),
      texts_(other.texts_),
      sourceRows_(other.sourceRows_),
      droppedRows_(other.droppedRows_) {
    rebuildIndex();
}

RawTable& RawTable::operator=(const RawTable& other) {
    if (this != &other) *this = RawTable(other);
    return *this;
}

// The views and the lookup keys point into this table's own pool.
void RawTable::rebuildIndex() {
    wholeIds_.clear();
    shortIds_.assign(std::size_t{1} << kShortBits, ShortText{});
    views_.assign(texts_.begin(), texts_.end());
    ids_.clear();
    ids_.emplace(views_[kNothingId], kNothingId);
    for (std::size_t id = kEmptyTextId + 1; id < views_.size(); ++id)
        ids_.emplace(views_[id], static_cast<std::uint32_t>(id));
}

void RawTable::reset(std::int32_t lastRow, std::int32_t colCount) {
    if (lastRow < 0 || colCount < 0)
        throw RunFailure(RunFailure::Kind::OutOfRange, "A table cannot have a negative size.");
    // The new cells are made before anything changes: a table too large to
    // hold leaves the earlier one whole, its bounds matching its cells.
    Cells cells;
    sizeCells(cells, lastRow, colCount);
    cells_.swap(cells);
    lastRow_ = lastRow;
    colCount_ = colCount;
    sourceRows_.clear();
    droppedRows_ = 0;
    texts_.clear();
    texts_.emplace_back();        // kNothingId: the empty text
    texts_.emplace_back();        // kNullId
    texts_.emplace_back();        // kEmptyTextId
    rebuildIndex();
}

void RawTable::resizeRows(std::int32_t lastRow) {
    if (lastRow < 0) throw RunFailure(RunFailure::Kind::OutOfRange, "A table cannot have a negative size.");
    sizeCells(cells_, lastRow, colCount_);
    if (!sourceRows_.empty()) {
        const std::int32_t last = sourceRows_.back();
        const auto had = static_cast<std::int32_t>(sourceRows_.size());
        sourceRows_.resize(static_cast<std::size_t>(lastRow) + 1);
        for (std::int32_t r = had; r <= lastRow; ++r) sourceRows_[static_cast<std::size_t>(r)] = last + (r - had + 1);
    }
    lastRow_ = lastRow;
}

void RawTable::dropBlankRows(std::int32_t first) {
    const std::size_t width = static_cast<std::size_t>(colCount_) + 1;
    auto blank = [&](std::int32_t r) {
        const std::uint32_t* row = cells_.data() + static_cast<std::size_t>(r) * width;
        for (std::size_t c = 1; c < width; ++c) {
            const std::uint32_t s = row[c];
            if (s == kNothingId || s == kNullId || s == kEmptyTextId) continue;
            for (char ch : views_[s & ~kNumberFlag])
                if (ch != ' ' && ch != '\t') return false;
        }
        return true;
    };
    std::int32_t to = std::max(first, 1);
    for (; to <= lastRow_ && !blank(to); ++to) {}
    if (to > lastRow_) return;
    if (sourceRows_.empty()) {
        sourceRows_.resize(static_cast<std::size_t>(lastRow_) + 1);
        for (std::int32_t r = 0; r <= lastRow_; ++r) sourceRows_[static_cast<std::size_t>(r)] = r;
    }
    for (std::int32_t from = to; from <= lastRow_; ++from) {
        if (blank(from)) continue;
        std::copy_n(cells_.begin() + static_cast<std::size_t>(from) * width, width,
                    cells_.begin() + static_cast<std::size_t>(to) * width);
        sourceRows_[static_cast<std::size_t>(to)] = sourceRows_[static_cast<std::size_t>(from)];
        ++to;
    }
    const std::int32_t kept = to - 1;
    droppedRows_ += lastRow_ - kept;
    sizeCells(cells_, kept, colCount_);
    sourceRows_.resize(static_cast<std::size_t>(kept) + 1);
    lastRow_ = kept;
}

void RawTable::sizeCells(Cells& cells, std::int32_t lastRow, std::int32_t colCount) {
    // Sizes in 64 bits: the largest row count plus one must not wrap.
    try {
        static_assert(kNothingId == 0, "new cells are zero-filled, and zero must be an empty cell");
        cells.resize((static_cast<std::size_t>(lastRow) + 1) * (static_cast<std::size_t>(colCount) + 1));
    } catch (const std::length_error&) {
        tooLarge(lastRow, colCount);
    } catch (const std::bad_alloc&) {
        tooLarge(lastRow, colCount);
    }
}

void RawTable::tooLarge(std::int32_t lastRow, std::int32_t colCount) {
    throw RunFailure(RunFailure::Kind::Other, "A table of " + std::to_string(lastRow) + " rows and " +
                                                  std::to_string(colCount) + " columns does not fit in memory.");
}

void RawTable::outOfRange(std::int32_t row, std::int32_t col) const {
    throw RunFailure(RunFailure::Kind::OutOfRange, "Cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                                       ") lies outside the table of " + std::to_string(lastRow_) +
                                                       " rows and " + std::to_string(colCount_) + " columns.");
}

std::uint32_t RawTable::intern(std::string_view text) {
    if (text.empty() || text.size() > kShortMost) return internLong(text);
    const std::uint64_t bytes = shortBytes(text);
    ShortText& entry = shortIds_[shortSlot(bytes)];
    if (entry.bytes == bytes) return entry.id;
    const std::uint32_t id = internLong(text);
    entry = {bytes, id};
    return id;
}

std::uint32_t RawTable::internLong(std::string_view text) {
    if (auto it = ids_.find(text); it != ids_.end()) return it->second;
    if (texts_.size() >= kNumberFlag - 1)
        throw RunFailure(RunFailure::Kind::Overflow, "The table holds too many distinct texts.");
    // The text is copied before the lookup key is made from the copy, so a
    // view into this table's own pool stays safe to pass in.
    texts_.emplace_back(text);
    auto id = static_cast<std::uint32_t>(texts_.size() - 1);
    views_.emplace_back(texts_.back());
    ids_.emplace(views_.back(), id);
    return id;
}

void RawTable::setNumber(std::int32_t row, std::int32_t col, std::string_view decimalText) {
    checkBounds(row, col);
    slot(row, col) = intern(decimalText) | kNumberFlag;
}

std::uint32_t RawTable::wholeId(std::int32_t value) {
    constexpr std::int32_t kKept = 1 << 16;
    const bool kept = value >= 0 && value < kKept;
    const auto v = static_cast<std::size_t>(value);
    if (kept && v < wholeIds_.size() && wholeIds_[v] != 0) return wholeIds_[v];
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::uint32_t id = intern(std::string_view(digits, static_cast<std::size_t>(end - digits))) | kNumberFlag;
    if (kept) {
        if (v >= wholeIds_.size()) wholeIds_.resize(v + 1, 0);
        wholeIds_[v] = id;
    }
    return id;
}

void RawTable::setNull(std::int32_t row, std::int32_t col) { slot(row, col) = kNullId; }
void RawTable::clear(std::int32_t row, std::int32_t col) { slot(row, col) = kNothingId; }

bool RawTable::sameCell(std::int32_t row1, std::int32_t col1, std::int32_t row2, std::int32_t col2) const {
    std::uint32_t a = key(row1, col1), b = key(row2, col2);
    return a != kNullId && b != kNullId && a == b;
}

std::string_view RawTable::keyText(std::uint32_t key) const {
    key &= ~kNumberFlag;
    if (key >= texts_.size()) return {};
    return texts_[key];
}

void RawTable::permuteRows(std::int32_t first, const std::vector<std::int32_t>& order) {
    if (order.empty()) return;
    auto n = static_cast<std::int32_t>(order.size());
    checkBounds(first, 0);
    checkBounds(first + n - 1, 0);
    std::vector<char> seen(order.size(), 0);
    for (std::int32_t from : order) {
        if (from < first || from >= first + n || seen[static_cast<std::size_t>(from - first)])
            throw RunFailure(RunFailure::Kind::OutOfRange, "A row order names a row outside its block.");
        seen[static_cast<std::size_t>(from - first)] = 1;
    }
    // Follow each cycle of the permutation with one row of scratch space:
    // every row moves once and no copy of the block is made.
    const std::size_t width = (static_cast<std::size_t>(colCount_) + 1);
    auto rowAt = [&](std::int32_t r) { return cells_.begin() + static_cast<std::size_t>(r) * width; };
    if (!sourceRows_.empty()) {
        std::vector<std::int32_t> rows(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) rows[k] = sourceRows_[static_cast<std::size_t>(order[k])];
        std::copy(rows.begin(), rows.end(), sourceRows_.begin() + first);
    }
    std::vector<std::uint32_t> scratch(width);
    std::fill(seen.begin(), seen.end(), 0);
    for (std::int32_t start = 0; start < n; ++start) {
        if (seen[static_cast<std::size_t>(start)]) continue;
        std::copy_n(rowAt(first + start), width, scratch.begin());
        std::int32_t i = start;
        for (;;) {
            seen[static_cast<std::size_t>(i)] = 1;
            std::int32_t src = order[static_cast<std::size_t>(i)] - first;
            if (src == start) {
                std::copy_n(scratch.begin(), width, rowAt(first + i));
                break;
            }
            std::copy_n(rowAt(first + src), width, rowAt(first + i));
            i = src;
        }
    }
}

void RawTable::swapRows(std::int32_t row1, std::int32_t row2) {
    checkBounds(row1, 0);
    checkBounds(row2, 0);
    const std::size_t width = (static_cast<std::size_t>(colCount_) + 1);
    std::swap_ranges(cells_.begin() + static_cast<std::size_t>(row1) * width,
                     cells_.begin() + static_cast<std::size_t>(row1 + 1) * width,
                     cells_.begin() + static_cast<std::size_t>(row2) * width);
    if (!sourceRows_.empty())
        std::swap(sourceRows_[static_cast<std::size_t>(row1)], sourceRows_[static_cast<std::size_t>(row2)]);
}

RawTable RawTable::rowsOf(const std::vector<std::int32_t>& from, std::int32_t lastRow) const {
    const auto n = static_cast<std::int32_t>(from.size());
    if (lastRow < n) throw RunFailure(RunFailure::Kind::OutOfRange, "The rows taken do not fit the table.");
    for (std::int32_t r : from) checkBounds(r, 0);
    RawTable out;
    sizeCells(out.cells_, lastRow, colCount_);
    out.lastRow_ = lastRow;
    out.colCount_ = colCount_;
    const std::size_t width = (static_cast<std::size_t>(colCount_) + 1);
    for (std::size_t k = 1; k <= from.size(); ++k)
        std::copy_n(cells_.begin() + static_cast<std::size_t>(from[k - 1]) * width, width,
                    out.cells_.begin() + k * width);
    out.texts_ = texts_;
    out.rebuildIndex();
    return out;
}

}  // namespace moltra
