#pragma once
// The GENECLASS2 input file: GENEPOP layout with one line per locus name and key lines naming the last
// individual of each population.
namespace moltra {

class Session;

void Geneclass(Session& session);

}  // namespace moltra
