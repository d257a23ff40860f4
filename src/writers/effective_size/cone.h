#pragma once
// CONE: the allele counts of two temporal samples, and a file of
// command-line options with the time between them.
namespace moltra {

class Session;

void CONE(Session& session);

}  // namespace moltra
