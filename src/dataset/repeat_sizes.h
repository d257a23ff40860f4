#pragma once
// Moving repeat sizes between the allele table and the repeat-motif dialog.
#include <cstdint>
#include <optional>
#include <string_view>

namespace moltra {
class Session;
}

namespace moltra::dataset {

// With at most 96 loci: each row of the repeat-motif dialog gets its
// locus's repeatSize and its name (the heading cell when a heading row is
// given, else "Locus-" and the locus number). Does nothing with more loci.
void fillRepeat(Session& session);

// repeatSize of each locus := the whole number in its row's box, and the
// sizes are kept for the rest of the run (see beginRun). A box that does
// not hold a whole number of at least 1 leaves its size as it was.
void backFillRepeat(Session& session);

// After the dialog is accepted: when a size the user left or typed gives
// two distinct alleles of a locus one repeat count, a notice names those
// loci and alleles before any file is written. The sizes stay as accepted.
void noticeSharedCounts(Session& session);

// The repeat length a box text stands for: a number whose whole-number
// value is at least 1.
std::optional<std::int32_t> repeatLength(std::string_view text);

}  // namespace moltra::dataset
