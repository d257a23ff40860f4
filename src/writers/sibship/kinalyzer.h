#pragma once
// KINALYZER: a comma-separated table with a heading line and one row per
// chosen individual, its label and one "allele/allele" field per locus,
// "-1" standing for a missing allele.
namespace moltra {

class Session;

void KinAlyzer(Session& session);

}  // namespace moltra
