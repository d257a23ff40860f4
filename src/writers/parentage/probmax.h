#pragma once
// PROBMAX3: a parent file (header with counts and locus names, then the
// candidate mothers numbered from 1 and fathers from 1001), a progeny file,
// and with parents and offspring a cross file pairing every mother with
// every father and a control file naming the others.
namespace moltra {

class Session;

void ProbMax(Session& session);

}  // namespace moltra
