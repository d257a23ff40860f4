#pragma once
// GDA: a NEXUS gdadata block with the locus labels and a matrix of
// individuals grouped by population, alleles separated by "/".
namespace moltra {

class Session;


void GDA(Session& session);

}  // namespace moltra
