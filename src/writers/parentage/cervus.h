#pragma once
// The CERVUS input files: the genotype table of candidate parents and
// offspring, the offspring file with known parents, and the candidate-parent
// lists (one, or females and males), as the parent/offspring answer asks.
namespace moltra {

class Session;

void Cervus(Session& session);

}  // namespace moltra
