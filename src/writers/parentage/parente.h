#pragma once
// PARENTE: a TAB-separated data table with one line per chosen individual
// (identifier, sex, birth, death, known parents, population, genotype) and
// a parameter file that names it, describes its columns and sets PARENTE's
// calculation parameters.
namespace moltra {

class Session;

void Parente(Session& session);

}  // namespace moltra
