#pragma once
// The GENEPOP input file and, with a population column, its population-name key file.
namespace moltra {

class Session;

void Genepop(Session& session);

}  // namespace moltra
