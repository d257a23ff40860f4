#pragma once
// The MICROCHECKER input file: GENEPOP layout with every allele written as its own text.
namespace moltra {

class Session;

void Microchecker(Session& session);

}  // namespace moltra
