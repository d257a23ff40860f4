#include "core/raw_table.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/run_failure.h"

namespace moltra {

RawTable::RawTable() { reset(0, 0); }

RawTable::RawTable(const RawTable& other)
    : missing_(other.missing_),
      lastRow_(other.lastRow_),
      colCount_(other.colCount_),
      cells_(other.cells_),
      texts_(other.texts_),
      sourceRows_(other.sourceRows_),
      droppedRows_(other.droppedRows_),
      numbered_(other.numbered_) {
    rebuildIndex();
    newRowOrder();
}

void RawTable::newRowOrder() {
    static std::atomic<std::uint64_t> last{0};
    rowOrder_ = ++last;
}

RawTable& RawTable::operator=(const RawTable& other) {
    if (this != &other) *this = RawTable(other);
    return *this;
}

// The views and the lookup keys point into this table's own pool.
void RawTable::rebuildIndex() {
    wholeIds_.clear();
    shortIds_.assign(std::size_t{1} << kShortBits, ShortText{});
    views_.clear();
    views_.reserve(texts_.size() + (numbered_ ? numbered_->size() : 0));
    ids_.clear();
    for (const std::string& text : texts_) {
        if (numbered_ && views_.size() == numbered_->firstId)
            numbered_->forEach([this](std::string_view view) { views_.push_back(view); });
        const auto id = static_cast<std::uint32_t>(views_.size());
        views_.emplace_back(text);
        if (id == kNothingId || id > kEmptyTextId) ids_.emplace(views_.back(), id);
    }
    if (numbered_ && views_.size() == numbered_->firstId)
        numbered_->forEach([this](std::string_view view) { views_.push_back(view); });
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
    missingKeys_.clear();
    texts_.clear();
    numbered_.reset();
    texts_.emplace_back();        // kNothingId: the empty text
    texts_.emplace_back();        // kNullId
    texts_.emplace_back();        // kEmptyTextId
    rebuildIndex();
    newRowOrder();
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
    newRowOrder();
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
    newRowOrder();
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
    if (numbered_)
        if (const auto id = numbered_->idOf(text)) return *id;
    if (views_.size() >= kNumberFlag - 1)
        throw RunFailure(RunFailure::Kind::Overflow, "The table holds too many distinct texts.");
    // The text is copied before the lookup key is made from the copy, so a
    // view into this table's own pool stays safe to pass in.
    texts_.emplace_back(text);
    auto id = static_cast<std::uint32_t>(views_.size());
    views_.emplace_back(texts_.back());
    ids_.emplace(views_.back(), id);
    return id;
}

namespace {

std::size_t decimalDigits(std::uint32_t k) {
    std::size_t digits = 1;
    for (; k >= 10; k /= 10) ++digits;
    return digits;
}

}  // namespace

template <class View>
void RawTable::NumberedTexts::forEach(View&& view) const {
    const char* at = bytes.data();
    for (std::uint32_t k = 1; k <= count; ++k) {
        const std::size_t stem = prefix.size() + decimalDigits(k);
        for (const std::string& suffix : suffixes) {
            view(std::string_view(at, stem + suffix.size()));
            at += stem + suffix.size();
        }
    }
}

std::optional<std::uint32_t> RawTable::NumberedTexts::idOf(std::string_view text) const {
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    // prefix + k + suffix reads back one way only: k has no leading zero
    // and no suffix starts with a digit.
    std::size_t digits = 0;
    std::uint64_t k = 0;
    while (digits < text.size() && digits < 11 && text[digits] >= '0' && text[digits] <= '9')
        k = k * 10 + static_cast<std::uint64_t>(text[digits++] - '0');
    if (digits == 0 || text[0] == '0' || k > count) return std::nullopt;
    text.remove_prefix(digits);
    for (std::size_t j = 0; j < suffixes.size(); ++j)
        if (text == suffixes[j]) return static_cast<std::uint32_t>(firstId + (k - 1) * suffixes.size() + j);
    return std::nullopt;
}

void RawTable::setNumberedTexts(std::int32_t row, std::int32_t firstCol, std::string_view prefix,
                                std::int32_t count, const std::vector<std::string>& suffixes) {
    if (count <= 0 || suffixes.empty()) return;
    const auto texts = static_cast<std::size_t>(count) * suffixes.size();
    checkBounds(row, firstCol);
    if (texts - 1 > static_cast<std::size_t>(colCount_ - firstCol))
        outOfRange(row, static_cast<std::int32_t>(
                            std::min<std::size_t>(firstCol + texts - 1, std::numeric_limits<std::int32_t>::max())));
    auto text = [&](std::uint32_t k, std::size_t j) { return std::string(prefix) + std::to_string(k) + suffixes[j]; };
    auto numbered = std::make_shared<NumberedTexts>();
    numbered->prefix = prefix;
    numbered->suffixes = suffixes;
    numbered->count = static_cast<std::uint32_t>(count);
    numbered->firstId = static_cast<std::uint32_t>(views_.size());
    // Handles are given out by number: a table that holds one of these
    // texts already, or another set of them, stores them one by one.
    bool byNumber = !numbered_ && views_.size() + texts < kNumberFlag - 1;
    for (std::size_t j = 0; j < suffixes.size() && byNumber; ++j)
        byNumber = (suffixes[j].empty() || suffixes[j][0] < '0' || suffixes[j][0] > '9') &&
                   std::count(suffixes.begin(), suffixes.end(), suffixes[j]) == 1;
    for (std::size_t id = 0; id < views_.size() && byNumber; ++id) byNumber = !numbered->idOf(views_[id]);
    if (!byNumber) {
        std::int32_t col = firstCol;
        for (std::uint32_t k = 1; k <= static_cast<std::uint32_t>(count); ++k)
            for (std::size_t j = 0; j < suffixes.size(); ++j) setText(row, col++, text(k, j));
        return;
    }
    std::size_t bytes = 0;
    for (std::uint32_t k = 1; k <= numbered->count; ++k)
        for (const std::string& suffix : suffixes) bytes += prefix.size() + decimalDigits(k) + suffix.size();
    numbered->bytes.reserve(bytes);
    char digits[12];
    for (std::uint32_t k = 1; k <= numbered->count; ++k) {
        const auto end = std::to_chars(digits, digits + sizeof digits, k).ptr;
        for (const std::string& suffix : suffixes) {
            numbered->bytes += prefix;
            numbered->bytes.append(digits, end);
            numbered->bytes += suffix;
        }
    }
    // Room for the texts stored after these too: growing views_ later would
    // copy millions of views and hold both copies for a moment.
    views_.reserve(views_.size() + texts + texts / 8 + 1024);
    numbered->forEach([this](std::string_view view) { views_.push_back(view); });
    numbered_ = std::move(numbered);
    std::uint32_t* cell = cells_.data() + at(row, firstCol);
    for (std::size_t i = 0; i < texts; ++i) cell[i] = numbered_->firstId + static_cast<std::uint32_t>(i);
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

void RawTable::setMissingCode(std::string code) {
    missing_ = MissingSymbol(std::move(code));
    missingKeys_.clear();
}

bool RawTable::learnMissing(std::uint32_t key) const {
    if (key >= missingKeys_.size()) missingKeys_.resize(std::max<std::size_t>(std::size_t{key} + 1, views_.size()), kUnknownKey);
    // A null equals no text, not even an empty symbol.
    const bool missing = key != kNullId && key < views_.size() && missing_.matches(views_[key]);
    missingKeys_[key] = missing ? kMissingKey : kTypedKey;
    return missing;
}

void RawTable::setNull(std::int32_t row, std::int32_t col) { slot(row, col) = kNullId; }
void RawTable::clear(std::int32_t row, std::int32_t col) { slot(row, col) = kNothingId; }

bool RawTable::sameCell(std::int32_t row1, std::int32_t col1, std::int32_t row2, std::int32_t col2) const {
    std::uint32_t a = key(row1, col1), b = key(row2, col2);
    return a != kNullId && b != kNullId && a == b;
}

std::string_view RawTable::keyText(std::uint32_t key) const {
    key &= ~kNumberFlag;
    if (key >= views_.size()) return {};
    return views_[key];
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
    bool moved = false;
    for (std::int32_t k = 0; k < n && !moved; ++k) moved = order[static_cast<std::size_t>(k)] != first + k;
    if (!moved) return;
    newRowOrder();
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
    if (row1 == row2) return;
    newRowOrder();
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
    out.numbered_ = numbered_;
    out.rebuildIndex();
    return out;
}

}  // namespace moltra
