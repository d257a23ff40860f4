#pragma once
// The NEESTIMATOR input files: one GENEPOP file per cohort, each a sample
// of its own. Leaves the rows sorted by cohort, then regrouped by
// population, for every later writer of the run.
#include <string>
#include <string_view>

namespace moltra {

class Session;

void NeEstimator(Session& session);

// A cohort value as it stands in a file name: the characters a file name
// cannot hold ("/" and NUL) become "_".
std::string cohortFilePart(std::string_view cohort);

}  // namespace moltra
