#pragma once
// MICROSAT: one line per typed allele copy (population, locus, allele),
// locus by locus. Regroups the rows by population first, for good.
namespace moltra {

class Session;


void Microsat(Session& session);

}  // namespace moltra
