#include "dataset/repeat_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "core/run_failure.h"
#include "session/tables.h"

namespace moltra::dataset {

std::vector<std::int32_t> wholeAlleles(const AlleleTable& alleles, std::int32_t locus) {
    std::vector<std::int32_t> values;
    for (std::int32_t a = 1;; ++a) {
        const std::string& entry = alleles.allele(locus, a);
        if (entry.empty()) break;
        if (auto v = wholeAlleleValue(entry)) values.push_back(*v);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<std::vector<std::size_t>> sharedCounts(const std::vector<std::int32_t>& wholes, std::int32_t size) {
    std::vector<std::vector<std::size_t>> runs;
    if (wholes.empty() || size < 1) return runs;
    const double smallest = wholes.front();
    for (std::size_t k = 1; k < wholes.size(); ++k) {
        if (repeatCount(wholes[k], smallest, size) != repeatCount(wholes[k - 1], smallest, size)) continue;
        if (runs.empty() || runs.back().back() != k - 1) runs.push_back({k - 1});
        runs.back().push_back(k);
    }
    return runs;
}

std::int32_t distinctSize(const std::vector<std::int32_t>& wholes, std::int32_t size) {
    if (sharedCounts(wholes, size).empty()) return size;
    std::int64_t divisor = 0;
    for (std::int32_t v : wholes) divisor = std::gcd(divisor, std::int64_t{v} - wholes.front());
    return divisor >= 1 && divisor <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(divisor) : 1;
}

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
    }
}

double RepeatCounts::countOf(std::int32_t locus, double allele) const {
    auto l = static_cast<std::size_t>(locus);
    return repeatCount(allele, smallest_[l], size_[l]);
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
