#pragma once
// Repeat counts: how many repeat units an allele lies above the smallest
// allele listed for its locus, (allele - smallest) / repeatSize rounded to
// the nearest whole number, halves to the even neighbour. Both alleles count
// by their whole-number values, as the allele lists take them, so "150.4"
// and "150" have one count. The size is the one the user accepted (or the
// one inferred, which keeps every distinct allele apart): a file counts in
// the units its repeat-size line and the user's motif say. Writers write the
// count as it is, plus one, or inside a code of their own; a missing allele
// has no count and each writer writes its own stand-in for it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/per_text.h"
#include "core/raw_table.h"

namespace moltra {
struct AlleleTable;
}  // namespace moltra

namespace moltra::dataset {

// The count of a whole allele value `allele` at a locus whose smallest
// allele is `smallest`, in repeats of `size`.
inline double repeatCount(double allele, double smallest, std::int32_t size) {
    return std::nearbyint((allele - smallest) / size);
}

// The distinct whole values of a locus's listed alleles, ascending.
std::vector<std::int32_t> wholeAlleles(const AlleleTable& alleles, std::int32_t locus);

// Positions in `wholes` (distinct, ascending) of the runs of two or more
// values that repeats of `size` give one count; empty when each value keeps
// a count of its own.
std::vector<std::vector<std::size_t>> sharedCounts(const std::vector<std::int32_t>& wholes, std::int32_t size);

// A repeat size under which the values `wholes` (distinct, ascending) keep
// counts of their own: `size` when it does, else the greatest common divisor
// of their distances from the smallest, in which each distance is a whole
// number of repeats (170, 176 and 180 under 4 give 2; 150 and 151 give 1).
std::int32_t distinctSize(const std::vector<std::int32_t>& wholes, std::int32_t size);

class RepeatCounts {
public:
    // The smallest allele and repeat size of loci 1..loci as the table holds
    // them now (a size below 1 counts as 1).
    RepeatCounts(const RawTable& table, const AlleleTable& alleles, std::int32_t loci);

    // The count of a present allele cell, a whole number held as a double.
    // A cell that does not read as a number is a RunFailure naming the row
    // and the locus.
    double count(std::int32_t locus, std::int32_t row, std::int32_t col);
    // The same as a 32-bit whole number; a count beyond that range is a
    // RunFailure naming the row and the locus.
    std::int32_t wholeCount(std::int32_t locus, std::int32_t row, std::int32_t col);
    // The count of an allele value (a listed allele, say).
    double countOf(std::int32_t locus, double allele) const;

    // The repeat size the counts of the locus use.
    std::int32_t size(std::int32_t locus) const { return size_[static_cast<std::size_t>(locus)]; }

    // The smallest listed allele of the locus as its text.
    const std::string& smallestText(std::int32_t locus) const { return smallestText_[static_cast<std::size_t>(locus)]; }

    // "The allele "152" in row 4 at locus 2", the start of a message about a
    // cell, its row numbered as the source numbers it.
    static std::string alleleWhere(const RawTable& table, std::int32_t row, std::int32_t col, std::int32_t locus);

private:
    const RawTable& table_;
    PerText<std::optional<double>> numbers_;
    std::vector<double> smallest_;
    std::vector<std::string> smallestText_;
    std::vector<std::int32_t> size_;
};

}  // namespace moltra::dataset
