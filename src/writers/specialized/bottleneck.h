#pragma once
// The BOTTLENECK input file: GENEPOP layout with locus names kept as headed and key lines naming the
// last individual of each population.
namespace moltra {

class Session;

void Bottleneck(Session& session);

}  // namespace moltra
