#pragma once
// FDIST2: a zero, the number of populations and of loci, then per locus the
// number of its alleles and one line of allele counts per population.
namespace moltra {

class Session;

void Fdist2(Session& session);

}  // namespace moltra
