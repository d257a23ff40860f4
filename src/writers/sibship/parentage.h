#pragma once
// PARENTAGE: a control file that names the data files and fixes the run
// settings, the offspring genotypes with an ID table, and with parents in
// the data the breeders file, the candidate fathers and mothers (or all
// candidate parents in one file) and the places of known parents among them.
namespace moltra {

class Session;

void Parentage(Session& session);

}  // namespace moltra
