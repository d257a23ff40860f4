#pragma once
// PHYLIP: the allele frequencies of every population run, every allele of
// every locus, with decimal points.
namespace moltra {

class Session;


void Phylip(Session& session);

}  // namespace moltra
