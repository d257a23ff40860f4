#pragma once
// PHYLIP: the allele frequencies of every population run, every allele of
// every locus, in the user's number settings.
namespace moltra {

class Session;


void Phylip(Session& session);

}  // namespace moltra
