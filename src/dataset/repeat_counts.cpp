#include "dataset/repeat_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "session/tables.h"

namespace moltra::dataset {

RepeatCounts::RepeatCounts(const RawTable& table, const AlleleTable& alleles, std::int32_t loci)
    : table_(table),
      numbers_(table),
      smallest_(static_cast<std::size_t>(loci) + 1, 0),
      smallestText_(static_cast<std::size_t>(loci) + 1),
      size_(static_cast<std::size_t>(loci) + 1, 1) {
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto l = static_cast<std::size_t>(L);
        smallestText_[l] = alleles.allele(L, 1);
        if (auto v = wholeAlleleValue(smallestText_[l])) smallest_[l] = *v;
        if (l < alleles.repeatSize.size() && alleles.repeatSize[l] >= 1) size_[l] = alleles.repeatSize[l];
        if (size_[l] > 1 && motifMergesAlleles(alleles, L)) size_[l] = 1;
    }
}

bool RepeatCounts::motifMergesAlleles(const AlleleTable& alleles, std::int32_t locus) const {
    std::vector<std::int32_t> values;
    for (std::int32_t a = 1;; ++a) {
        const std::string& entry = alleles.allele(locus, a);
        if (entry.empty()) break;
        if (auto v = wholeAlleleValue(entry)) values.push_back(*v);
    }
    std::sort(values.begin(), values.end());
    bool oneApart = false, merged = false;
    for (std::size_t k = 1; k < values.size(); ++k) {
        if (values[k] == values[k - 1]) continue;
        oneApart = oneApart || values[k] - values[k - 1] == 1;
        merged = merged || countOf(locus, values[k]) == countOf(locus, values[k - 1]);
    }
    return oneApart && merged;
}

double RepeatCounts::countOf(std::int32_t locus, double allele) const {
    auto l = static_cast<std::size_t>(locus);
    return std::nearbyint((allele - smallest_[l]) / size_[l]);
}

double RepeatCounts::count(std::int32_t locus, std::int32_t row, std::int32_t col) {
    const auto& v = numbers_.of(row, col, [](std::string_view text) -> std::optional<double> {
        if (auto whole = wholeAlleleValue(text)) return *whole;
        return parseNumber(text);
    });
    if (!v)
        throw RunFailure(RunFailure::Kind::NotANumber,
                         alleleWhere(table_, row, col, locus) +
                             " is not a number, so it cannot be written as a repeat count.");
    return countOf(locus, *v);
}

std::int32_t RepeatCounts::wholeCount(std::int32_t locus, std::int32_t row, std::int32_t col) {
    const double c = count(locus, row, col);
    if (!(c >= std::numeric_limits<std::int32_t>::min() && c <= std::numeric_limits<std::int32_t>::max()))
        throw RunFailure(RunFailure::Kind::Overflow, alleleWhere(table_, row, col, locus) +
                                                         " lies too many repeats from the smallest allele of its locus.");
    return static_cast<std::int32_t>(c);
}

std::string RepeatCounts::alleleWhere(const RawTable& table, std::int32_t row, std::int32_t col,
                                      std::int32_t locus) {
    return "The allele \"" + std::string(table.text(row, col)) + "\" in row " + std::to_string(table.sourceRow(row)) +
           " at locus " + std::to_string(locus);
}

}  // namespace moltra::dataset
