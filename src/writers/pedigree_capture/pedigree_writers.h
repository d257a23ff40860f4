#pragma once
// What the pedigree writers (VCE, WOMBAT, MCMCglmm, PEDIG) share before they
// build the pedigree table: telling the user why a writer stops, and the
// population and cohort choosers whose picks the table is built from.
#include <string>

#include "writers/pedigree_capture/pedigree_table.h"

namespace moltra {
class Session;
}

namespace moltra::pedigree {

// A message box with the information icon and an OK button.
void inform(Session& session, const std::string& title, const std::string& text);

// With the population option: popCount, the population chooser
// "Population Selection for <program>", and the pick copied over popIDs
// (from 0, popNum one less than the count). Without it nothing happens.
void choosePedigreePopulations(Session& session, const std::string& program);

// getCohorts and the cohort chooser with this caption: the chosen cohorts
// with what the chooser offered.
CohortFilter choosePedigreeCohorts(Session& session, const std::string& caption);

}  // namespace moltra::pedigree
