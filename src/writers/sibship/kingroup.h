#pragma once
// KINGROUP: a tab-separated genotype table of the chosen individuals, each
// with its group, its identifier, optionally its known parents, and one
// "allele/allele" field per locus, a bullet standing for a missing allele.
namespace moltra {

class Session;

void KinGroup(Session& session);

}  // namespace moltra
