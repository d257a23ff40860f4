#pragma once
// The ML-RELATE input file: the individuals of the chosen populations (all
// of them when there is only one) under a single "Pop" of GENEPOP layout.
namespace moltra {

class Session;

void MLRelate(Session& session);

}  // namespace moltra
