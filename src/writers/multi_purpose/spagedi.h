#pragma once
// SPAGEDI: counts, distance classes, headings and one line per individual
// with its population, spatial coordinates and repeat-count genotypes.
// Rebuilds the allele lists first.
namespace moltra {

class Session;


void Spagedi(Session& session);

}  // namespace moltra
