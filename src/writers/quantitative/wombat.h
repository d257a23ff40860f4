#pragma once
namespace moltra {
class Session;

// WOMBAT: parameter file, pedigree (identifier, sire, dam as they stand) and
// data file with one line per individual and trait, for the model effects
// the user describes in the covariate dialog.
void Wombat(Session& session);

}  // namespace moltra
