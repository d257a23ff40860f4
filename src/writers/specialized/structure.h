#pragma once
// STRUCTURE: a line of locus names, then one line per individual with its
// label, population number, the constant 1 and its alleles ("-9" missing),
// and with a population column a key of the population numbers.
namespace moltra {

class Session;

void Structure(Session& session);

}  // namespace moltra
