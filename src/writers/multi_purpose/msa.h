#pragma once
// MSA: a grid headed by the ploidy and repeat size of every locus, its
// smallest allele and the column headings, then the raw alleles of every
// individual with -1 for a missing one. Named from the base name without
// digits, blanks and "_".
namespace moltra {

class Session;


void MSA(Session& session);

}  // namespace moltra
