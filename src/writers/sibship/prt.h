#pragma once
// PRT: one tab-separated line per chosen individual (its allele pairs, its
// number and its population's number), with a population ID table and an
// individual ID table that key those numbers to the names in the data.
namespace moltra {

class Session;

void PRT(Session& session);

}  // namespace moltra
