#pragma once
// Allele lists, repeat sizes, allele counts and allele frequencies.
#include <cstdint>
#include <vector>

namespace moltra {
class Session;
}

namespace moltra::dataset {

// Rebuilds alleleList, alleleShadow and repeatSize from the data rows: per
// locus, its distinct alleles (cells that read as numbers and are not the
// missing code; one entry per whole-number value, the text first met) in
// ascending order, and the repeat size inferred from the smallest gap
// between neighbours (100 at most, 2 at least). Sizes the user accepted in
// the repeat-motif dialog during this run replace the inferred ones.
void alleleOrder(Session& session);

// Rebuilds only alleleList and alleleShadow, over the given rows (in the
// order given), for writers that list the alleles of a subset of rows.
void alleleListsOver(Session& session, const std::vector<std::int32_t>& rows);

// From alleleList: alleleNum per locus, maxAlleles and maxAllele.
void alleleCount(Session& session);

// alleleFreq(p, L, a) for the runs 1..popNum (popStart..popEnd), every
// locus and every listed allele: the allele's share of the run's copies
// that are not missing (an empty database field is no copy either). A run
// without such copies gets 0. Needs alleleCount first.
void alleleFrequencies(Session& session);

}  // namespace moltra::dataset
