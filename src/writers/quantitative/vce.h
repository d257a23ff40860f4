#pragma once
namespace moltra {
class Session;

// VCE: parameter file, renumbered pedigree (animal, sire, dam) and data file
// (traits, effect levels, animal number) for the model effects the user
// describes in the covariate dialog.
void VCE(Session& session);

}  // namespace moltra
