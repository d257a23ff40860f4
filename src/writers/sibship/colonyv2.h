#pragma once

namespace moltra {

class Session;

// COLONY v2.0: the main file "-COLONY_V2 NON-WINDOWS PLATFORM.txt" (settings,
// pooled allele frequencies, markers, offspring, candidate parents and known
// relations) and its seven companion files.
void Colonyv2(Session& session);

}  // namespace moltra
