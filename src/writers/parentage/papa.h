#pragma once
// The PAPA and PASOS input files: locus names, candidate parents (by sex
// when a sex column is given), offspring, and the candidate parents left out
// for a missing allele, genotypes written as allele size codes.
namespace moltra {

class Session;

void Papa(Session& session);
void Pasos(Session& session);

}  // namespace moltra
