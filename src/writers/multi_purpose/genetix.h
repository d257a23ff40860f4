#pragma once
// GENETIX: loci with their allele lists, then one section per population
// with its name, its size and its individuals (ten-character names,
// six-digit genotypes). Rebuilds the allele lists first.
namespace moltra {

class Session;


void Genetix(Session& session);

// The GENETIX file under another program's suffix and name (IDENTIX reads
// the same format).
void genetixFile(Session& session, const char* suffix, const char* program);

}  // namespace moltra
