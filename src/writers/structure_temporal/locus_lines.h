#pragma once
// The layout BAYESASS and IMMANC share: one line per locus and individual,
// grouped by locus, each naming the individual, its population and the
// locus before the two alleles ("000" for a missing one).
#include <string_view>

namespace moltra {
class Session;
class LineWriter;
}  // namespace moltra

namespace moltra::structure {

// Writes every locus's lines for the data rows in table order; the
// population runs are those of popCount.
void writeLocusLines(Session& session, LineWriter& out);

}  // namespace moltra::structure
