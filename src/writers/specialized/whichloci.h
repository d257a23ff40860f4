#pragma once
// The WHICHLOCI input file: every individual in GENEPOP layout, one block
// per population, and with a population column a key file naming each
// block's population by the identifier of its last individual.
namespace moltra {

class Session;

void whichLoci(Session& session);

}  // namespace moltra
