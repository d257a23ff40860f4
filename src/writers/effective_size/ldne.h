#pragma once
// The LDNE input file: the populations and cohorts the user picks, in GENEPOP layout, one block per
// population in the order picked.
namespace moltra {

class Session;

void LDNe(Session& session);

}  // namespace moltra
