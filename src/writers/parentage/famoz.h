#pragma once
// FAMOZ: allele frequencies over the whole table, then the candidate
// parents and the offspring of the chosen populations in allele index
// codes; with an individual column an ID table of record numbers.
namespace moltra {

class Session;

void Famoz(Session& session);

}  // namespace moltra
