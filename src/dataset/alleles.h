#pragma once
// Allele lists, repeat sizes, allele counts and allele frequencies.
#include <cstdint>
#include <string>
#include <vector>

#include "session/tables.h"

namespace moltra {
class Session;
}

namespace moltra::dataset {

// Rebuilds alleleList, alleleShadow, repeatSize and the counts (alleleCount)
// from the data rows: per
// locus, its distinct alleles (cells that read as numbers and are not the
// missing code; one entry per whole-number value, the text first met) in
// ascending order, and the repeat size inferred from the smallest gap
// between neighbours (100 at most, 2 at least). Sizes the user accepted in
// the repeat-motif dialog during this run replace the inferred ones.
void alleleOrder(Session& session);

// The allele lists of the run, with their counts (alleleNum, maxAlleles,
// maxAllele): alleleOrder's, built from every data row once per run and
// again only when the rows have moved since (a writer that sorts them by
// cohort) or the table, its missing code or its allele columns changed. So
// a writer's codes and lists are those it would have had running alone on
// the table as it stands: what an earlier writer picked never reaches them.
// Valid until the next call that rebuilds them.
const AlleleTable& runAlleles(Session& session);

// From alleleList: alleleNum per locus, maxAlleles and maxAllele.
void alleleCount(Session& session);

// alleleFreq(p, L, a) for the runs 1..popNum (popStart..popEnd), every
// locus and every listed allele: the allele's share of the run's copies
// that are not missing (an empty database field is no copy either). A run
// without such copies gets 0. Needs alleleCount first.
void alleleFrequencies(Session& session);

}  // namespace moltra::dataset

namespace moltra::dataset {

// The loci whose data rows hold alleles of different values with one
// whole-number value ("150.7" and "151", or "150" and "150.5", both written
// as one code), one line per locus in locus order: its name (the heading
// cell, else "Locus-" and the number), then per whole number the values met
// in ascending order as first typed and the code: "L1: 150.7, 151 -> 151".
// Texts equal as numbers ("150", "150.0") are one value.
std::vector<std::string> allelesRoundedTogether(Session& session);

// A notice naming those loci (the first ten, then how many more); nothing
// when there are none.
void noticeRoundedTogether(Session& session);

}  // namespace moltra::dataset
