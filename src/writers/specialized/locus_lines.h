#pragma once
// The layout BAYESASS and IMMANC share: one line per locus and individual,
// grouped by locus, each naming the individual, its population and the
// locus before the two alleles. The programs differ in the code of a
// missing allele: BA3 takes only "0" as missing (any other text is an
// allele), IMMANC's format documents "0", "00" or "000".
#include <string_view>

namespace moltra {
class Session;
class LineWriter;
}  // namespace moltra

namespace moltra::specialized {

// Writes every locus's lines for the data rows in table order, `missing`
// standing for a missing allele; the population runs are those of popCount.
// A locus with a typed allele of the missing code's value is written by rank
// (common::MissingCodeRanks), and `program` names those loci in its notice.
void writeLocusLines(Session& session, LineWriter& out, std::string_view missing, std::string_view program);

}  // namespace moltra::specialized
