#pragma once
// NEWHYBRIDS: keyword lines, then one line per individual under a running
// number with three-digit alleles ("-1" for both alleles of a locus that
// lacks one), and an ID table of the running numbers.
namespace moltra {

class Session;

void Newhybrids(Session& session);

}  // namespace moltra
