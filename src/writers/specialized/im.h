#pragma once
// IM/IMa: two populations, and per locus a header with the gene-copy counts
// and one line per gene copy of every individual typed at that locus,
// alleles as repeat counts plus one under a 10-character name.
namespace moltra {

class Session;

void IM(Session& session);

}  // namespace moltra
