#include "dataset/cohorts.h"

#include <algorithm>
#include <unordered_set>
#include "core/numbers.h"

#include "dataset/cohort_build.h"
#include "dataset/data_rows.h"
#include "session/session.h"

namespace moltra::dataset {

void getCohorts(Session& session) {
    const RawColumns columns = session.columns(RawColumns::kCohorts);
    CohortList& cohorts = session.data.cohorts;
    cohorts.cohortList.assign(1, CohortEntry());
    if (!columns.hasCohorts) {
        cohorts.cohortList.push_back(CohortEntry::single(0));
        cohorts.cohortNum = 1;
        return;
    }
    const RowRange rows = dataRows(columns);
    auto distinct = detail::distinctCohorts(session.table, columns.cohortColumn, rows.first, rows.last, true);
    // Numbers by their full value: "2001" and "2001.0" are one cohort, and
    // birth dates such as 20010101 and 20010102 stay two.
    std::vector<CohortEntry> numbers;
    std::unordered_set<double> seen;
    for (const CohortEntry& e : distinct.values) {
        if (!detail::isNumericEntry(e)) {
            cohorts.cohortList.push_back(e);
            continue;
        }
        const double v = e.isNumber() ? e.value : parseNumber(e.text).value_or(0.0);
        if (seen.insert(v).second) numbers.push_back(CohortEntry::number(v));
    }
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const CohortEntry& a, const CohortEntry& b) { return a.value < b.value; });
    cohorts.cohortList.insert(cohorts.cohortList.end(), numbers.begin(), numbers.end());
    cohorts.cohortNum = static_cast<std::int32_t>(cohorts.cohortList.size()) - 1;
}

void cohortCount(Session& session) {
    const RawColumns columns = session.columns(RawColumns::kCohorts);
    CohortList& cohorts = session.data.cohorts;
    cohorts.cohortList.assign(1, CohortEntry());
    if (!columns.hasCohorts) {
        CohortEntry one;
        one.text = "1";
        cohorts.cohortList.push_back(one);
        cohorts.cohortTotal = 1;
        return;
    }
    const RowRange rows = dataRows(columns);
    auto distinct = detail::distinctCohorts(session.table, columns.cohortColumn, rows.first, rows.last, false);
    cohorts.cohortList.insert(cohorts.cohortList.end(), distinct.values.begin(), distinct.values.end());
    cohorts.cohortTotal = static_cast<std::int32_t>(cohorts.cohortList.size()) - 1;
}

std::vector<std::string> cohortTexts(const CohortList& cohorts, std::int32_t count) {
    return entriesUpTo(cohorts.cohortList, count, &CohortEntry::text);
}

}  // namespace moltra::dataset
