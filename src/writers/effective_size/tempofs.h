#pragma once
// TEMPOFS: the allele frequencies of every locus in each picked temporal
// sample, with the sample's gene count, the locus name and its time.
namespace moltra {

class Session;

void tempoFS(Session& session);

}  // namespace moltra
