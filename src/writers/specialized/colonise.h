#pragma once
// COLONISE: a source file with the allele counts of every source
// population, a mixture file with the genotypes of the mixture populations'
// individuals as allele index codes, each with placeholder lines for the
// program's parameters, and an ID table of the mixture individuals.
namespace moltra {

class Session;

void Colonise(Session& session);

}  // namespace moltra
