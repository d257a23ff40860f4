#pragma once
// IBD: a header with the numbers of loci, alleles and individuals, one line
// per chosen individual with its population number and a pair of allele
// index codes per locus, and a closing line of zeros; with a population
// column a key of the population numbers. The allele lists of the run are
// rebuilt from the chosen rows, and later writers of the run see them so.
namespace moltra {

class Session;

void IBD(Session& session);

}  // namespace moltra
