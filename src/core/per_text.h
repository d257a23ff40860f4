#pragma once
// A value worked out once per distinct cell text: a genotype table repeats
// a few allele texts millions of times. Cells with equal text share a table
// key, and keys are small numbers, so the values stand in a vector indexed
// by key, grown as keys come.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/raw_table.h"

namespace moltra {

template <class T>
class PerText {
public:
    explicit PerText(const RawTable& table) : table_(table) {}
    // The value of the cell's text, `compute(text)` the first time. A null
    // cell has no text: it takes T{} (no number, no position) without compute.
    template <class Compute>
    const T& of(std::int32_t row, std::int32_t col, Compute&& compute) {
        return ofKey(table_.key(row, col), compute);
    }
    // The same for a table key (RawTable::key).
    template <class Compute>
    const T& ofKey(std::uint32_t key, Compute&& compute) {
        if (key >= known_.size()) {
            known_.resize(std::size_t{key} + 1, 0);
            values_.resize(std::size_t{key} + 1);
        }
        if (!known_[key]) {
            if (key != RawTable::nullKey()) values_[key] = compute(table_.keyText(key));
            known_[key] = 1;
        }
        return values_[key];
    }

private:
    const RawTable& table_;
    std::vector<T> values_;
    std::vector<std::uint8_t> known_;
};

}  // namespace moltra

namespace moltra {

// The same, once per locus: a value per distinct cell text of each locus.
// Table keys are numbered over the whole table (identifiers and header
// names included), so a vector per locus indexed by key would grow with
// the number of loci at every locus. Instead the keys met in the cells
// asked about get dense slots, shared by all loci and numbered as they come,
// and each locus's values stand in a vector indexed by slot: a locus's
// vector is as long as the number of distinct allele texts of the table.
template <class T>
class PerLocusText {
public:
    PerLocusText(const RawTable& table, std::int32_t loci)
        : table_(table), loci_(static_cast<std::size_t>(loci < 0 ? 0 : loci) + 1) {}

    // The value of the cell's text for the locus (0..loci), `compute(text)`
    // the first time; a null cell takes T{} without compute.
    template <class Compute>
    const T& of(std::int32_t locus, std::int32_t row, std::int32_t col, Compute&& compute) {
        return ofKey(locus, table_.key(row, col), compute);
    }
    template <class Compute>
    const T& ofKey(std::int32_t locus, std::uint32_t key, Compute&& compute) {
        const std::uint32_t s = slot(key);
        Locus& at = loci_[static_cast<std::size_t>(locus)];
        if (s >= at.known.size()) {
            at.known.resize(std::size_t{s} + 1, 0);
            at.values.resize(std::size_t{s} + 1);
        }
        if (!at.known[s]) {
            if (key != RawTable::nullKey()) at.values[s] = compute(table_.keyText(key));
            at.known[s] = 1;
        }
        return at.values[s];
    }
    // How many distinct keys have a slot.
    std::size_t slots() const { return next_; }

private:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    std::uint32_t slot(std::uint32_t key) {
        if (key >= slotOf_.size()) slotOf_.resize(std::size_t{key} + 1, kNoSlot);
        std::uint32_t& s = slotOf_[key];
        if (s == kNoSlot) s = next_++;
        return s;
    }
    struct Locus {
        std::vector<T> values;
        std::vector<std::uint8_t> known;
    };
    const RawTable& table_;
    std::vector<std::uint32_t> slotOf_;  // table key -> slot
    std::uint32_t next_ = 0;
    std::vector<Locus> loci_;
};

}  // namespace moltra
