#pragma once
// PEDIGREE: a data file with a "DATASET" line and one line per chosen
// individual (identifier and the allele pairs of at most 30 loci), and a
// fixed run-parameter file; warns beyond 30 loci and 1000 individuals.
namespace moltra {

class Session;

void Pedigree(Session& session);

}  // namespace moltra
