#pragma once
// SALMONNB: an FSTAT-like genotype file with the temporal sample in place
// of the population, and an age file of the sample values and weights.
namespace moltra {

class Session;

void salmonNB(Session& session);

}  // namespace moltra
