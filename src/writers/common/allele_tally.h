#pragma once
// Copies of the listed alleles over a set of rows: the counts behind the
// count lines of the temporal and allele-frequency writers. A cell counts
// for the entry of the locus's allele list whose text it equals, else for
// the entry of the same whole-number value: the list holds one entry per
// value, so "152.0" or "0152" beside a listed "152" would otherwise count
// nowhere and its copies would silently vanish from the counts. The missing
// code, and any other cell, counts for no entry. A homozygote adds two
// copies.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/per_text.h"
#include "core/raw_table.h"
#include "core/text_hash.h"

namespace moltra {
struct AlleleTable;
}  // namespace moltra

namespace moltra::common {

// The position of each cell text in its locus's allele list, worked out
// once per distinct text.
class ListedAlleles {
public:
    // Loci 1..loci, locus L's allele 1 in column firstAllele + 2 (L - 1).
    ListedAlleles(const RawTable& table, const AlleleTable& alleles, std::int32_t loci, std::int32_t firstAllele);

    std::int32_t loci() const { return loci_; }
    // The number of entries of the locus's list.
    std::int32_t listed(std::int32_t locus) const { return counts_[static_cast<std::size_t>(locus)]; }
    // 1..listed(locus) for a listed allele, 0 for any other cell.
    std::int32_t position(std::int32_t locus, std::int32_t row, int which);
    std::int32_t column(std::int32_t locus, int which) const { return firstAllele_ + 2 * (locus - 1) + which; }

private:
    const RawTable& table_;
    std::int32_t loci_;
    std::int32_t firstAllele_;
    std::vector<std::int32_t> counts_;
    // Per locus, each entry's text with its position (first entry of a text
    // wins): a locus may list hundreds of thousands of alleles, so a cell's
    // text is found by hashing, not by walking the list.
    std::vector<TextMap<std::int32_t>> texts_;
    // Per locus, each entry's whole-number value with its position, for the
    // cells written otherwise than their entry (first entry of a value wins).
    std::vector<std::unordered_map<std::int32_t, std::int32_t>> wholes_;
    PerLocusText<std::int32_t> positions_;
};

// The copies of every listed allele of every locus over the rows added.
class AlleleTally {
public:
    explicit AlleleTally(ListedAlleles& listed);

    // Both allele cells of every locus of the row.
    void add(std::int32_t row);
    std::int64_t copies(std::int32_t locus, std::int32_t position) const {
        return copies_[offsets_[static_cast<std::size_t>(locus)] + static_cast<std::size_t>(position)];
    }
    // The copies of positions 1..listed, joined by `separator`; empty for a
    // locus without listed alleles.
    std::string countLine(std::int32_t locus, char separator = '\t') const;

private:
    ListedAlleles& listed_;
    std::vector<std::size_t> offsets_;  // per locus, where its position 0 stands
    std::vector<std::int64_t> copies_;
};

}  // namespace moltra::common
