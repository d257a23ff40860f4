#include "writers/common/allele_tally.h"

#include <optional>
#include <string_view>

#include "core/allele_codes.h"
#include "core/numbers.h"
#include "session/tables.h"

namespace moltra::common {

ListedAlleles::ListedAlleles(const RawTable& table, const AlleleTable& alleles, std::int32_t loci,
                             std::int32_t firstAllele)
    : table_(table),
      loci_(loci),
      firstAllele_(firstAllele),
      counts_(static_cast<std::size_t>(loci) + 1, 0),
      texts_(static_cast<std::size_t>(loci) + 1),
      wholes_(static_cast<std::size_t>(loci) + 1),
      positions_(table, loci) {
    for (std::int32_t L = 1; L <= loci; ++L) {
        auto& texts = texts_[static_cast<std::size_t>(L)];
        std::int32_t a = 1;
        for (;; ++a) {
            const std::string& entry = alleles.allele(L, a);
            if (entry.empty()) break;
            texts.try_emplace(entry, a);
            if (auto whole = wholeAlleleValue(entry)) wholes_[static_cast<std::size_t>(L)].try_emplace(*whole, a);
        }
        counts_[static_cast<std::size_t>(L)] = a - 1;
    }
}

std::int32_t ListedAlleles::position(std::int32_t locus, std::int32_t row, int which) {
    const auto l = static_cast<std::size_t>(locus);
    return positions_.of(locus, row, column(locus, which), [&](std::string_view text) {
        if (table_.isMissingText(text)) return 0;
        if (const auto it = texts_[l].find(text); it != texts_[l].end()) return it->second;
        const auto whole = wholeAlleleValue(text);
        if (!whole) return 0;
        const auto it = wholes_[l].find(*whole);
        return it == wholes_[l].end() ? 0 : it->second;
    });
}

AlleleTally::AlleleTally(ListedAlleles& listed) : listed_(listed), offsets_(static_cast<std::size_t>(listed.loci()) + 1) {
    std::size_t size = 0;
    for (std::int32_t L = 1; L <= listed.loci(); ++L) {
        offsets_[static_cast<std::size_t>(L)] = size;
        size += static_cast<std::size_t>(listed.listed(L)) + 1;
    }
    copies_.assign(size, 0);
}

void AlleleTally::add(std::int32_t row) {
    for (std::int32_t L = 1; L <= listed_.loci(); ++L) {
        const std::size_t at = offsets_[static_cast<std::size_t>(L)];
        for (int which = 0; which < 2; ++which)
            if (std::int32_t a = listed_.position(L, row, which); a > 0) ++copies_[at + static_cast<std::size_t>(a)];
    }
}

std::string AlleleTally::countLine(std::int32_t locus, char separator) const {
    std::string line;
    for (std::int32_t a = 1; a <= listed_.listed(locus); ++a) {
        if (a > 1) line.push_back(separator);
        line += std::to_string(copies(locus, a));
    }
    return line;
}

}  // namespace moltra::common
