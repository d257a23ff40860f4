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
