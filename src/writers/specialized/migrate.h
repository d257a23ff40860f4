#pragma once
// MIGRATE: the microsatellite input file, populations with their sizes and
// names, individuals under 10-character names, alleles as repeat numbers or
// fragment lengths (with a "#M" line of repeat sizes), the user's choice.
namespace moltra {

class Session;

void Migrate(Session& session);

}  // namespace moltra
