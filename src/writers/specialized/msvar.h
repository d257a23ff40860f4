#pragma once
// MSVAR: for one population, the alleles present at every locus with their
// copy counts and sizes in repeat units, and a parameter file with a fresh
// seed and one mutation weight per locus.
namespace moltra {

class Session;

void Msvar(Session& session);

}  // namespace moltra
