#pragma once
// MLNE: allele counts of the focal populations in each picked temporal
// sample, and pooled over every cohort of the source populations when the
// user names any. Leaves the rows grouped by population in cohort order.
namespace moltra {

class Session;

void MLNE(Session& session);

}  // namespace moltra
