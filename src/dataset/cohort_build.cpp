#include "dataset/cohort_build.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/numbers.h"
#include "core/raw_table.h"

namespace moltra::dataset::detail {

namespace {

// Cell values compared as the cohort list orders them: numbers by value and
// before every text, texts by character code.
int compareStored(const CohortEntry& a, const CohortEntry& b) {
    if (a.isNumber() && b.isNumber()) return a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    if (a.isNumber()) return -1;
    if (b.isNumber()) return 1;
    int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isNullText(const CohortEntry& e) { return e.kind == CohortEntry::Kind::Text && e.text == "NULL"; }

}  // namespace

bool isBlankCohort(const RawTable& table, std::int32_t row, std::int32_t col) {
    return table.isNull(row, col) || table.isBlank(row, col) || table.equals(row, col, " ");
}

CohortEntry storedEntry(const RawTable& table, std::int32_t row, std::int32_t col) {
    CohortEntry e;
    e.text = std::string(table.text(row, col));
    switch (table.kind(row, col)) {
        case CellKind::Null: e.kind = CohortEntry::Kind::Null; break;
        case CellKind::Number:
            e.kind = CohortEntry::Kind::Number;
            e.value = parseNumber(e.text).value_or(0.0);
            break;
        default: e.kind = CohortEntry::Kind::Text; break;
    }
    return e;
}

bool isNumericEntry(const CohortEntry& entry) {
    return entry.kind == CohortEntry::Kind::Number || (entry.kind == CohortEntry::Kind::Text && isNumeric(entry.text));
}

DistinctCohorts distinctCohorts(RawTable& table, std::int32_t col, std::int32_t first, std::int32_t last,
                                bool blanksAsNull) {
    DistinctCohorts d;
    if (first > last) return d;
    d.ofRow.reserve(static_cast<std::size_t>(last - first + 1));
    std::unordered_map<std::uint32_t, std::int32_t> texts;
    std::unordered_map<double, std::int32_t> numbers;
    for (std::int32_t r = first; r <= last; ++r) {
        if (blanksAsNull && isBlankCohort(table, r, col)) table.setText(r, col, "NULL");
        std::int32_t index;
        switch (table.kind(r, col)) {
            case CellKind::Null:
                // A null equals nothing, not even another null.
                index = static_cast<std::int32_t>(d.values.size());
                d.values.push_back(storedEntry(table, r, col));
                break;
            case CellKind::Number: {
                CohortEntry e = storedEntry(table, r, col);
                auto [it, added] = numbers.try_emplace(e.value, static_cast<std::int32_t>(d.values.size()));
                if (added) d.values.push_back(std::move(e));
                index = it->second;
                break;
            }
            default: {
                auto [it, added] = texts.try_emplace(table.key(r, col), static_cast<std::int32_t>(d.values.size()));
                if (added) d.values.push_back(storedEntry(table, r, col));
                index = it->second;
                break;
            }
        }
        d.ofRow.push_back(index);
    }
    return d;
}

namespace {

// The list under construction, kept in blocks so that an insertion moves a
// few entries and the search for the first greater entry skips whole blocks
// by their greatest rank: a column of thousands of distinct cohorts builds
// in a fraction of a second, where one flat list would take minutes.
class BlockList {
public:
    BlockList(const std::vector<std::int32_t>& rank, std::size_t blockSize) : rank_(rank), blockSize_(blockSize) {}

    bool empty() const { return blocks_.empty(); }
    std::size_t size() const { return size_; }
    std::int32_t front() const { return blocks_.front().front(); }
    std::int32_t back() const { return blocks_.back().back(); }
    // The entry before the last one; the list holds at least two.
    std::int32_t beforeBack() const {
        const auto& last = blocks_.back();
        return last.size() > 1 ? last[last.size() - 2] : blocks_[blocks_.size() - 2].back();
    }

    void pushFront(std::int32_t v) { insert(0, 0, v); }
    void pushBack(std::int32_t v) {
        if (blocks_.empty()) insert(0, 0, v);
        else insert(blocks_.size() - 1, blocks_.back().size(), v);
    }
    void insertBeforeBack(std::int32_t v) { insert(blocks_.size() - 1, blocks_.back().size() - 1, v); }
    // Before the first entry whose rank is greater than v's; at the end when
    // there is none.
    void insertBeforeFirstGreater(std::int32_t v) {
        const std::int32_t r = rankOf(v);
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            if (greatest_[b] <= r) continue;
            const auto& block = blocks_[b];
            std::size_t i = 0;
            while (rankOf(block[i]) <= r) ++i;
            insert(b, i, v);
            return;
        }
        pushBack(v);
    }

    std::vector<std::int32_t> flatten() const {
        std::vector<std::int32_t> out;
        out.reserve(size_);
        for (const auto& block : blocks_) out.insert(out.end(), block.begin(), block.end());
        return out;
    }

private:
    std::int32_t rankOf(std::int32_t v) const { return rank_[static_cast<std::size_t>(v)]; }

    void insert(std::size_t b, std::size_t at, std::int32_t v) {
        if (blocks_.empty()) {
            blocks_.emplace_back();
            greatest_.push_back(rankOf(v));
        }
        auto& block = blocks_[b];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), v);
        greatest_[b] = std::max(greatest_[b], rankOf(v));
        ++size_;
        if (block.size() < 2 * blockSize_) return;
        // Split a full block in halves.
        std::vector<std::int32_t> upper(block.begin() + static_cast<std::ptrdiff_t>(blockSize_), block.end());
        block.resize(blockSize_);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
        greatest_.insert(greatest_.begin() + static_cast<std::ptrdiff_t>(b) + 1, 0);
        for (std::size_t k : {b, b + 1}) {
            std::int32_t g = rankOf(blocks_[k].front());
            for (std::int32_t e : blocks_[k]) g = std::max(g, rankOf(e));
            greatest_[k] = g;
        }
    }

    const std::vector<std::int32_t>& rank_;
    std::size_t blockSize_;
    std::size_t size_ = 0;
    std::vector<std::vector<std::int32_t>> blocks_;
    std::vector<std::int32_t> greatest_;
};

}  // namespace

std::vector<std::int32_t> buildOrder(const std::vector<CohortEntry>& values) {
    // Each value's rank under the list's comparison (equal values share a
    // rank), found once by sorting, so the insertions compare whole numbers.
    const std::size_t n = values.size();
    std::vector<std::int32_t> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    auto valueAt = [&](std::int32_t v) -> const CohortEntry& { return values[static_cast<std::size_t>(v)]; };
    std::sort(sorted.begin(), sorted.end(),
              [&](std::int32_t a, std::int32_t b) { return compareStored(valueAt(a), valueAt(b)) < 0; });
    std::vector<std::int32_t> rank(n);
    for (std::size_t k = 0; k < n; ++k) {
        const bool tie = k > 0 && compareStored(valueAt(sorted[k - 1]), valueAt(sorted[k])) == 0;
        rank[static_cast<std::size_t>(sorted[k])] = tie ? rank[static_cast<std::size_t>(sorted[k - 1])]
                                                        : static_cast<std::int32_t>(k);
    }

    std::size_t blockSize = 32;
    while (blockSize * blockSize < n) blockSize *= 2;
    BlockList list(rank, blockSize);
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(n); ++v) {
        const std::int32_t r = rank[static_cast<std::size_t>(v)];
        if (!isNumericEntry(valueAt(v)) || list.empty()) {
            list.pushBack(v);
            continue;
        }
        if (r < rank[static_cast<std::size_t>(list.front())]) {
            list.pushFront(v);
            continue;
        }
        // The entry that bounds the list: the last one, or the one before a
        // "NULL" at the end (none when "NULL" is the only entry).
        const bool nullLast = isNullText(valueAt(list.back()));
        const bool bounded = !(nullLast && list.size() == 1);
        if (!bounded || r > rank[static_cast<std::size_t>(nullLast ? list.beforeBack() : list.back())]) {
            if (nullLast)
                list.insertBeforeBack(v);
            else
                list.pushBack(v);
            continue;
        }
        list.insertBeforeFirstGreater(v);
    }
    return list.flatten();
}

}  // namespace moltra::dataset::detail
