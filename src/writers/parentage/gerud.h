#pragma once
// GERUD2: progeny arrays, one file per known parent (the parent's genotype
// and those of the offspring that name it), or one file of every individual
// without a known-parent column; on request an allele-frequency file over
// the whole table.
namespace moltra {

class Session;

void Gerud(Session& session);

}  // namespace moltra
