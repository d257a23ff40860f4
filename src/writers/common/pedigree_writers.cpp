#include "writers/common/pedigree_writers.h"

#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "session/messages.h"
#include "session/session.h"

namespace moltra::pedigree {

bool modelColumnsGiven(Session& session, const std::string& file, bool cohortNeeded) {
    const RawDataSpec spec = session.spec();
    std::string text;
    if (!spec.ticked(kIndCol))
        text = "There must be an individual identifier selected in order to make " + file + " input file.";
    else if (cohortNeeded && !spec.ticked(kCohortCol))
        text = "There must be a cohort identifier selected in order to sort the pedigree and make " + file +
               " input file.";
    else if (!spec.ticked(kParent1Col) || !spec.ticked(kParent2Col))
        text = "Both known parent columns must be selected in order to make " + file + " input file.";
    if (text.empty()) return true;
    inform(session, "Input Error", text);
    return false;
}

void choosePedigreePopulations(Session& session, const std::string& program) {
    if (!session.spec().ticked(kPopCol)) return;
    dataset::popCount(session);
    const dataset::Selection pick = dataset::choosePopulations(session, "Population Selection for " + program);
    dataset::pickIntoPopIDs(session, pick.chosen);
}

}  // namespace moltra::pedigree
