#include "writers/parentage/parent_offspring_selection.h"

#include <algorithm>
#include <unordered_map>

#include "core/raw_data_spec.h"
#include "core/raw_table.h"
#include "dataset/choosers.h"
#include "dataset/cohorts.h"
#include "dataset/populations.h"
#include "dataset/value_lists.h"
#include "session/session.h"

namespace moltra::parentage {

namespace {

// How many items of the list share each item's text.
std::vector<int> itemCounts(const std::vector<std::string>& items) {
    std::unordered_map<std::string_view, int> counts;
    for (const std::string& item : items) ++counts[item];
    std::vector<int> out;
    out.reserve(items.size());
    for (const std::string& item : items) out.push_back(counts[item]);
    return out;
}

CohortLists offeredCohorts(Session& session) {
    dataset::getCohorts(session);
    const CohortList& list = session.data.cohorts;
    CohortLists lists;
    lists.offered = dataset::cohortTexts(list, list.cohortNum);
    return lists;
}

}  // namespace

std::vector<std::string> choosePopulations(Session& session, const RawColumns& layout, std::string_view word) {
    if (!layout.hasPopulations) return {};
    dataset::popCount(session);
    return dataset::choosePopulations(session, "Population Selection for " + std::string(word)).chosen;
}

dataset::SexCodes chooseSexCodes(Session& session, std::string_view word) {
    dataset::getParents(session);
    dataset::Selection answer = dataset::chooseSexCodes(session, "Sex Identification for " + std::string(word));
    return {std::move(answer.chosen), std::move(answer.second)};
}

CohortLists splitCohorts(Session& session, std::string_view word) {
    return splitCohortsCaptioned(session, "Cohort Identification for " + std::string(word));
}

CohortLists splitCohortsCaptioned(Session& session, const std::string& caption) {
    CohortLists lists = offeredCohorts(session);
    dataset::Selection picked = dataset::splitCohorts(session, caption, lists.offered);
    lists.parents = std::move(picked.chosen);
    lists.offspring = std::move(picked.second);
    return lists;
}

CohortLists chooseCohorts(Session& session, const std::string& caption, const std::string& chosenLabel) {
    CohortLists lists = offeredCohorts(session);
    dataset::SelectionUse use;
    use.caption = caption;
    use.sourceLabel = "Cohorts";
    use.chosenLabel = chosenLabel;
    use.secondLabel = "";
    use.acceptCaption = "Select Cohorts";
    use.secondTarget = false;
    use.offered = lists.offered;
    lists.parents = dataset::runSelection(session, use).chosen;
    return lists;
}

RowClasses::RowClasses(Session& session, const RawColumns& layout, const std::vector<std::string>& populations,
                       const dataset::SexCodes& sexes, const CohortLists& cohorts)
    : table_(session.table),
      layout_(layout),
      parents_(cohorts.parents, cohorts.offered),
      offspring_(cohorts.offspring, cohorts.offered),
      parentCounts_(itemCounts(cohorts.parents)),
      offspringCounts_(itemCounts(cohorts.offspring)) {
    if (layout_.hasPopulations) populations_.insert(populations.begin(), populations.end());
    if (layout_.hasSex) {
        males_.insert(sexes.male.begin(), sexes.male.end());
        females_.insert(sexes.female.begin(), sexes.female.end());
    }
    if (!layout_.hasCohorts && !cohorts.offered.empty()) {
        // Every row belongs to the one cohort offered: count its items once.
        const std::string& sole = cohorts.offered.front();
        parentSole_ = static_cast<int>(std::count(cohorts.parents.begin(), cohorts.parents.end(), sole));
        offspringSole_ = static_cast<int>(std::count(cohorts.offspring.begin(), cohorts.offspring.end(), sole));
    }
}

bool RowClasses::takesPart(std::int32_t row) const {
    if (!layout_.hasPopulations) return true;
    if (table_.isNull(row, layout_.popColumn)) return false;
    return populations_.contains(table_.text(row, layout_.popColumn));
}

int RowClasses::matches(const dataset::CohortItems& items, const std::vector<int>& counts, int sole,
                        std::int32_t row) const {
    if (!layout_.hasCohorts) return sole;
    const int at = items.find(table_, row, layout_.cohortColumn);
    return at < 0 ? 0 : counts[static_cast<std::size_t>(at)];
}

bool RowClasses::sexIn(const TextSet& picks, std::int32_t row) const {
    if (!layout_.hasSex || picks.empty()) return false;
    // A null cell is listed as the empty text, so it matches that pick.
    return picks.contains(table_.text(row, layout_.sexColumn));
}

char RowClasses::sexLetterFemaleFirst(std::int32_t row) const {
    if (isFemale(row)) return 'F';
    return isMale(row) ? 'M' : 'U';
}

char RowClasses::sexLetterMaleFirst(std::int32_t row) const {
    if (isMale(row)) return 'M';
    return isFemale(row) ? 'F' : 'U';
}

}  // namespace moltra::parentage
