#pragma once
// TMVP: per locus, the number of temporal samples and of alleles, then for
// each sample, most recent first, its time back from the most recent one
// and its allele counts; and a fixed state file.
namespace moltra {

class Session;

void TMVP(Session& session);

}  // namespace moltra
