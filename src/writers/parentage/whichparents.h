#pragma once
// The WHICHPARENTS input files: candidate parents with sex letters and
// offspring, each in a GENEPOP-like layout under one "Pop" line, as the
// parent/offspring answer asks.
namespace moltra {

class Session;

void whichParents(Session& session);

}  // namespace moltra
