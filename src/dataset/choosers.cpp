#include "dataset/choosers.h"

#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/cohorts.h"
#include "dataset/selection_dialog.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra::dataset {

namespace {

void fill(ui::ListBox& list, const std::vector<std::string>& items) {
    list.clear();
    for (const std::string& item : items) list.addItem(item);
    if (list.listCount() > 0) list.setSelected(0, true);
}

SelectionUse oneTarget(const std::string& caption, const std::string& sourceLabel, const std::string& accept,
                       const std::vector<std::string>& offered) {
    SelectionUse use;
    use.caption = caption;
    use.sourceLabel = sourceLabel;
    use.chosenLabel = "Use";
    use.secondLabel = "";
    use.acceptCaption = accept;
    use.secondTarget = false;
    use.offered = offered;
    return use;
}

SelectionUse twoTargets(const std::string& caption, const std::string& sourceLabel, const std::string& chosenLabel,
                        const std::string& secondLabel, const std::string& accept,
                        const std::vector<std::string>& offered) {
    SelectionUse use;
    use.caption = caption;
    use.sourceLabel = sourceLabel;
    use.chosenLabel = chosenLabel;
    use.secondLabel = secondLabel;
    use.acceptCaption = accept;
    use.secondTarget = true;
    use.offered = offered;
    return use;
}

}  // namespace

namespace {

SelectionDialog& setUp(Session& session, const SelectionUse& use) {
    auto& dialog = session.form<SelectionDialog>();
    dialog.setCaption(use.caption);
    dialog.lblCohorts.setCaption(use.sourceLabel);
    dialog.lblMale.setCaption(use.chosenLabel);
    dialog.lblFemale.setCaption(use.secondLabel);
    dialog.cmdSelCohort.setCaption(use.acceptCaption);
    // A dialog some caller left loaded keeps its enabled state: set both.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&dialog.lstParents, &dialog.cmdParentAdd,
                                                              &dialog.cmdParentAddAll, &dialog.cmdParentRem,
                                                              &dialog.cmdParentRemAll, &dialog.lstCohorts})
        c->setEnabled(true);
    dialog.setSecondTargetEnabled(use.secondTarget);
    fill(dialog.lstParents, use.preChosen);
    dialog.lstOffspring.clear();
    fill(dialog.lstCohorts, use.offered);
    dialog.forgetBulk();
    return dialog;
}

// Populations or cohorts chosen to be written: an empty "Use" would give a
// file of headings without one individual, so it is turned down and the
// dialog shown again (its close box still ends the writer's turn). With
// nothing to offer there is nothing to wait for: the turn ends at once.
std::string programOf(const std::string& caption) {
    const std::size_t at = caption.rfind(" for ");
    return at == std::string::npos ? std::string("this program") : caption.substr(at + 5);
}

void refuseNothingOffered(Session& session, const SelectionUse& use, const char* items) {
    if (!use.offered.empty()) return;
    const std::string program = programOf(use.caption);
    refuse(session, std::string("There is no ") + items + " to move to \"Use\", so " + program +
                        " has no individuals to write; no file was written.");
    throw TurnLeft{};
}

AcceptPick insistOnUse(Session& session, const std::string& caption, const char* items) {
    return [&session, program = programOf(caption), items](const Selection& pick) {
        if (!pick.chosen.empty()) return true;
        session.host().msgBox(std::string("No ") + items + " was moved to \"Use\", so " + program +
                                  " would have no individuals to write.\r\rMove the " + items +
                                  "s to write into \"Use\", or close this window to create no file for " +
                                  program + ".",
                              ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "Data Error");
        return false;
    };
}

// A chooser of what is to be written, turning down an empty "Use".
Selection chooseToWrite(Session& session, const SelectionUse& use, const char* items) {
    refuseNothingOffered(session, use, items);
    return runSelectionUntil(session, use, insistOnUse(session, use.caption, items));
}

Selection listsOf(const SelectionDialog& dialog) {
    Selection s{dialog.lstParents.items(), dialog.lstCohorts.items(), dialog.lstOffspring.items()};
    s.emptyChosenInBulk = dialog.cameInBulk(dialog.lstParents, "");
    s.emptySecondInBulk = dialog.cameInBulk(dialog.lstOffspring, "");
    return s;
}

}  // namespace

Selection runSelection(Session& session, const SelectionUse& use) {
    return runSelectionUntil(session, use, [](const Selection&) { return true; });
}

Selection runSelectionUntil(Session& session, const SelectionUse& use, const AcceptPick& accept) {
    SelectionDialog& dialog = setUp(session, use);
    Selection answer;
    do {
        dialog.showModal();
        if (dialog.left()) {
            // The close box or Escape: the writer asked for nothing more.
            dialog.unload();
            throw TurnLeft{};
        }
        answer = listsOf(dialog);
    } while (!accept(answer));
    dialog.unload();
    return answer;
}

Selection choosePopulations(Session& session, const std::string& caption) {
    const PopulationRuns& runs = session.data.runs;
    return choosePopulations(session, caption, entriesUpTo(runs.popIDs, runs.popNum));
}

Selection choosePopulations(Session& session, const std::string& caption, const std::vector<std::string>& offered) {
    return chooseToWrite(session, oneTarget(caption, "Populations", "Select Populations", offered), "population");
}

Selection choosePopulations(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                            const AcceptPick& accept) {
    return runSelectionUntil(session, oneTarget(caption, "Populations", "Select Populations", offered), accept);
}

Selection chooseCohorts(Session& session, const std::string& caption) {
    const CohortList& cohorts = session.data.cohorts;
    return chooseCohorts(session, caption, cohortTexts(cohorts, cohorts.cohortNum));
}

Selection chooseCohorts(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                        const std::string& accept) {
    return runSelection(session, oneTarget(caption, "Cohorts", accept, offered));
}

CohortItems chooseCohortItems(Session& session, const std::string& caption, const std::string& accept) {
    getCohorts(session);
    const CohortList& list = session.data.cohorts;
    const std::vector<std::string> offered = cohortTexts(list, list.cohortNum);
    return CohortItems(chooseToWrite(session, oneTarget(caption, "Cohorts", accept, offered), "cohort").chosen, offered);
}

Selection chooseSamples(Session& session, const std::string& caption, const std::vector<std::string>& offered) {
    // The samples chosen are the occasions of the capture histories written:
    // none gives no history, and one a history without a recapture, from
    // which neither survival nor abundance can be estimated.
    const SelectionUse use = oneTarget(caption, "Samples", "Select Samples", offered);
    refuseNothingOffered(session, use, "sample");
    const std::string program = programOf(caption);
    const std::string reason = "a capture history of one occasion holds no recapture, and " + program +
                               " needs two sampling occasions or more";
    if (offered.size() < 2) {
        refuse(session, "There is only one sample to move to \"Use\": " + reason + "; no file was written.");
        throw TurnLeft{};
    }
    const AcceptPick nonEmpty = insistOnUse(session, caption, "sample");
    return runSelectionUntil(session, use, [&](const Selection& pick) {
        if (!nonEmpty(pick)) return false;
        if (pick.chosen.size() >= 2) return true;
        session.host().msgBox("Only one sample was moved to \"Use\": " + reason +
                                  ".\r\rMove two samples or more into \"Use\", earliest first, or close this window "
                                  "to create no file for " + program + ".",
                              ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "Data Error");
        return false;
    });
}

Selection splitCohorts(Session& session, const std::string& caption) {
    const CohortList& cohorts = session.data.cohorts;
    return splitCohorts(session, caption, cohortTexts(cohorts, cohorts.cohortNum));
}

Selection splitCohorts(Session& session, const std::string& caption, const std::vector<std::string>& offered,
                       const std::string& sourceLabel) {
    return runSelection(session, twoTargets(caption, sourceLabel, "Parents", "Offspring", "Select Cohorts", offered));
}

Selection chooseSexCodes(Session& session, const std::string& caption, const std::string& sourceLabel) {
    const ValueList& codes = session.data.sexIDs;
    Selection answer = runSelection(session, twoTargets(caption, sourceLabel, "Male", "Female", "Select IDs",
                                                        entriesUpTo(codes.sexIDList, codes.sexIDNum)));
    if (answer.emptyChosenInBulk) std::erase(answer.chosen, std::string());
    if (answer.emptySecondInBulk) std::erase(answer.second, std::string());
    return answer;
}

Selection chooseTwoRoles(Session& session, const TwoRoles& roles, const std::vector<std::string>& offered) {
    return runSelection(session, twoTargets(roles.caption, roles.sourceLabel, roles.firstRole, roles.secondRole,
                                            roles.acceptCaption, offered));
}

Selection chooseTwoRoles(Session& session, const TwoRoles& roles, const std::vector<std::string>& offered,
                         const AcceptPick& accept) {
    return runSelectionUntil(session, twoTargets(roles.caption, roles.sourceLabel, roles.firstRole,
                                                 roles.secondRole, roles.acceptCaption, offered),
                             accept);
}

Selection chooseGroupStructure(Session& session, const std::vector<std::string>& populations,
                               const std::string& caption) {
    SelectionUse use = twoTargets(caption, "Group 2", "Group 1", "Group 3", "Select Groups", {});
    use.preChosen = populations;
    return runSelection(session, use);
}


}  // namespace moltra::dataset
