#pragma once

namespace moltra {

class Session;

// COLONY v1.2: "-COLONY.txt" with the chosen rows as offspring, their known
// parents as indexes and the known parents' genotypes, pooled allele
// frequencies, and with identifiers the ID table "-COLONY-ID TABLE.txt".
void Colony(Session& session);

}  // namespace moltra
