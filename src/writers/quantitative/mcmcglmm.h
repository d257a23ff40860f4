#pragma once
namespace moltra {
class Session;

// MCMCglmm: pedigree file (founders first, then the individuals in
// population and cohort order, identifiers as written, unknown parents
// "NA") and data file for the model effects of the covariate dialog.
void MCMCglmm(Session& session);

}  // namespace moltra
