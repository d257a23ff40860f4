#pragma once
// FSTAT: a tab-separated data file with a four-number header, the locus
// names and one line per individual (population number, six-digit
// genotypes), and with a population column a ".lab" key of the population
// numbers.
namespace moltra {

class Session;


void Fstat(Session& session);

}  // namespace moltra
