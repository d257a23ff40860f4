#pragma once
// The uses of the selection dialog. Each chooser loads the dialog, labels
// it, sets the enabled state of both target lists, fills it, shows it
// modally, copies the three lists when the user accepts, and unloads it, so
// no use sees what an earlier one left behind.
//
//   auto pick = dataset::choosePopulations(session, "Population Selection for GENEPOP");
//   ... pick.chosen, the populations to write, in the order chosen
#include <functional>
#include <string>
#include <vector>

#include "dataset/cohort_match.h"

namespace moltra {
class Session;
}

namespace moltra::dataset {

// The three lists as the user left them when accepting.
struct Selection {
    std::vector<std::string> chosen;  // lstParents, the first target list
    std::vector<std::string> source;  // lstCohorts, the items left in the middle
    std::vector<std::string> second;  // lstOffspring, the second target list
    // The empty item came into the first (second) target list only with all
    // the others, not on its own.
    bool emptyChosenInBulk = false;
    bool emptySecondInBulk = false;
};

// One use of the dialog: its captions and what it offers.
struct SelectionUse {
    std::string caption;
    std::string sourceLabel;   // lblCohorts
    std::string chosenLabel;   // lblMale
    std::string secondLabel;   // lblFemale
    std::string acceptCaption; // cmdSelCohort
    bool secondTarget = false; // the second target list and its buttons usable
    std::vector<std::string> offered;     // into the source list, first item highlighted
    std::vector<std::string> preChosen;   // into the first target list, first item highlighted
};

// A dialog the user leaves (close box, Escape) throws TurnLeft: the writer
// ends and writes nothing.
Selection runSelection(Session& session, const SelectionUse& use);

// For uses that insist on a pick: `accept` looks at each answer and, to turn
// it down, tells the user why and returns false; the dialog then shows
// again with its lists as the user left them, until an answer is accepted.
using AcceptPick = std::function<bool(const Selection&)>;
Selection runSelectionUntil(Session& session, const SelectionUse& use, const AcceptPick& accept);

// Population chooser: "Populations" / "Use", one target list, "Select
// Populations". Offers popIDs 1..popNum (run popCount first), or the
// populations given. Without an `accept` of the writer's own, an empty
// "Use" is turned down with a message and the dialog shown again.
Selection choosePopulations(Session& session, const std::string& caption);
Selection choosePopulations(Session& session, const std::string& caption, const std::vector<std::string>& offered);
Selection choosePopulations(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                            const AcceptPick& accept);

// Cohort chooser: "Cohorts" / "Use", one target list, "Select Cohorts"
// unless a writer names its accept button otherwise. Offers cohortList
// 1..cohortNum as text (run getCohorts first), or the cohorts given
// (cohortTexts(cohorts, cohortTotal) after cohortCount).
Selection chooseCohorts(Session& session, const std::string& caption);
Selection chooseCohorts(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                        const std::string& accept = "Select Cohorts");

// The cohort chooser over the data's cohorts: runs getCohorts (empty
// cohort cells become "NULL" for the rest of the run), offers cohortList
// 1..cohortNum, and returns the chosen cohorts ready to test cells against.
// An empty "Use" is turned down as in the population chooser.
CohortItems chooseCohortItems(Session& session, const std::string& caption,
                              const std::string& accept = "Select Cohorts");

// Sample-order chooser: "Samples" / "Use", one target list, "Select
// Samples"; the chosen order is the time order. An empty "Use" is turned
// down as in the population chooser, and so is one sample alone: a capture
// history needs two occasions. With fewer than two samples to offer the
// writer's turn ends at once.
Selection chooseSamples(Session& session, const std::string& caption, const std::vector<std::string>& offered);

// Cohort split: parent cohorts left, offspring cohorts right, "Select
// Cohorts". Offers cohortList 1..cohortNum (run getCohorts first), or the
// cohorts given.
Selection splitCohorts(Session& session, const std::string& caption);
Selection splitCohorts(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                       const std::string& sourceLabel = "Cohorts");

// Sex-code chooser: "Male" left, "Female" right, "Select IDs". Offers
// sexIDList 1..sexIDNum (run getParents first); the male codes come back in
// `chosen`, the female codes in `second`. The empty
// code (of empty sex cells) counts as picked only when the user moved it on its own:
// moved with all the others by an add-all button it is left out of the
// answer, so that rows with an empty sex cell stay of unknown sex.
Selection chooseSexCodes(Session& session, const std::string& caption, const std::string& sourceLabel = "Sex ID");

// The codes a sex-code chooser's answer gives each sex, in list order, for
// the writer that asked to hand to the code that classes its rows.
struct SexCodes {
    std::vector<std::string> male;
    std::vector<std::string> female;
};

// Two-role chooser: two target lists with roles of the writer's naming.
struct TwoRoles {
    std::string caption;
    std::string sourceLabel;    // "Populations" or "Cohorts"
    std::string firstRole;      // "Baseline", "Source", "Sources", "First Sample"
    std::string secondRole;     // "Unknown", "Focal", "Mixture", "Second Sample"
    std::string acceptCaption;  // "Select Populations" or "Select Cohorts"
};
Selection chooseTwoRoles(Session& session, const TwoRoles& roles, const std::vector<std::string>& offered);
Selection chooseTwoRoles(Session& session, const TwoRoles& roles, const std::vector<std::string>& offered,
                         const AcceptPick& accept);

// Group-structure chooser: every population starts in "Group 1" (the left
// list); "Group 2" is the middle list, "Group 3" the right one; every list
// that holds items is one group.
Selection chooseGroupStructure(Session& session, const std::vector<std::string>& populations,
                               const std::string& caption = "Group Structure for ARLEQUIN");

}  // namespace moltra::dataset
