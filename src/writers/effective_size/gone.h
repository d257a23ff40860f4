#pragma once
// The GONE input file: temporal samples in GENEPOP layout, one "Pop" block
// per chosen cohort in the order the user arranges them (oldest first),
// keeping only the rows of the chosen populations.
namespace moltra {

class Session;

void GONe(Session& session);

}  // namespace moltra
