#pragma once
// The NEWPAT input files: the offspring (with their known parents, when
// given) and the putative parents, comma-separated.
namespace moltra {

class Session;

void NewPat(Session& session);

}  // namespace moltra
