#include "dataset/cohort_sorts.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/numbers.h"
#include "core/run_failure.h"
#include "dataset/cohort_build.h"
#include "dataset/data_rows.h"
#include "dataset/grouping.h"
#include "session/session.h"

namespace moltra::dataset {

namespace {

// Starts a cohort sort: a fresh, empty list. False when there is no cohort
// column, in which case nothing else changes.
bool startSort(Session& session, const RawColumns& columns) {
    CohortList& cohorts = session.data.cohorts;
    cohorts.cohortList.assign(1, CohortEntry());
    if (columns.hasCohorts) return true;
    cohorts.cohortNum = 1;
    return false;
}

// The cohort's value; it must also be one a single-precision number holds.
double numericCohort(const RawTable& table, std::int32_t row, std::int32_t col) {
    std::optional<double> v;
    if (table.kind(row, col) == CellKind::Number || table.kind(row, col) == CellKind::Text)
        v = parseNumber(table.text(row, col));
    if (!v)
        throw RunFailure(RunFailure::Kind::NotANumber, "Type mismatch: the cohort '" + std::string(table.text(row, col)) +
                                                           "' in row " + std::to_string(table.sourceRow(row)) + " is not a number.");
    auto f = singleValue(*v);
    if (!f)
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow: the cohort '" + std::string(table.text(row, col)) +
                                                         "' in row " + std::to_string(table.sourceRow(row)) +
                                                         " is beyond the single-precision numbers.");
    return *v;
}

}  // namespace

void cohortSort(Session& session) {
    const RawColumns columns = session.columns(RawColumns::kCohorts);
    if (!startSort(session, columns)) return;
    RawTable& table = session.table;
    const PopulationRuns& runs = session.data.runs;
    CohortList& cohorts = session.data.cohorts;
    const RowRange rows = dataRows(columns);
    const std::int32_t col = columns.cohortColumn;

    auto distinct = detail::distinctCohorts(table, col, rows.first, rows.last, true);
    auto list = detail::buildOrder(distinct.values);
    std::vector<std::int32_t> rank(distinct.values.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        rank[static_cast<std::size_t>(list[k])] = static_cast<std::int32_t>(k);
        cohorts.cohortList.push_back(distinct.values[static_cast<std::size_t>(list[k])]);
    }
    cohorts.cohortNum = static_cast<std::int32_t>(list.size());
    if (rows.empty()) return;

    // Rows that no run covers keep their places.
    std::vector<std::int32_t> order(static_cast<std::size_t>(rows.count()));
    std::iota(order.begin(), order.end(), rows.first);
    auto rankOf = [&](std::int32_t row) {
        return rank[static_cast<std::size_t>(distinct.ofRow[static_cast<std::size_t>(row - rows.first)])];
    };
    std::int32_t covered = rows.first - 1;
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        if (static_cast<std::size_t>(p) >= runs.popStart.size() || static_cast<std::size_t>(p) >= runs.popEnd.size())
            break;
        std::int32_t start = runs.popStart[static_cast<std::size_t>(p)];
        std::int32_t end = runs.popEnd[static_cast<std::size_t>(p)];
        if (start > end) continue;
        if (start <= covered || start < rows.first || end > rows.last)
            throw RunFailure(RunFailure::Kind::OutOfRange, "The population runs do not match the data rows.");
        covered = end;
        std::stable_sort(order.begin() + (start - rows.first), order.begin() + (end - rows.first + 1),
                         [&](std::int32_t a, std::int32_t b) { return rankOf(a) < rankOf(b); });
    }
    table.permuteRows(rows.first, order);
}

void cohortSort2(Session& session) {
    const RawColumns columns = session.columns(RawColumns::kCohorts);
    if (!startSort(session, columns)) return;
    RawTable& table = session.table;
    CohortList& cohorts = session.data.cohorts;
    const RowRange rows = dataRows(columns);
    const std::int32_t col = columns.cohortColumn;

    // Every cell is read before any row moves, so a bad cohort leaves the
    // table as it was.
    // Cohorts by their full value, so that birth dates such as 20010101 and
    // 20010102 stay apart.
    std::vector<double> distinct;
    std::vector<std::int32_t> groupOfRow;
    groupOfRow.reserve(static_cast<std::size_t>(rows.count()));
    std::unordered_map<double, std::int32_t> groupOfValue;
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        const double v = numericCohort(table, r, col);
        auto [it, added] = groupOfValue.try_emplace(v, static_cast<std::int32_t>(distinct.size()));
        if (added) distinct.push_back(v);
        groupOfRow.push_back(it->second);
    }
    std::vector<std::int32_t> byValue(distinct.size());
    std::iota(byValue.begin(), byValue.end(), 0);
    std::sort(byValue.begin(), byValue.end(), [&](std::int32_t a, std::int32_t b) {
        return distinct[static_cast<std::size_t>(a)] < distinct[static_cast<std::size_t>(b)];
    });
    std::vector<std::int32_t> rank(distinct.size());
    for (std::size_t k = 0; k < byValue.size(); ++k) {
        rank[static_cast<std::size_t>(byValue[k])] = static_cast<std::int32_t>(k);
        // The value a writer computes with stays the single-precision one;
        // the text tells every cohort apart.
        const double v = distinct[static_cast<std::size_t>(byValue[k])];
        CohortEntry entry = CohortEntry::single(v);
        entry.text = CohortEntry::number(v).text;
        cohorts.cohortList.push_back(std::move(entry));
    }
    const auto count = static_cast<std::int32_t>(distinct.size());
    cohorts.cohortNum = count;
    for (std::int32_t& g : groupOfRow) g = rank[static_cast<std::size_t>(g)];
    if (count > 1) table.permuteRows(rows.first, stableGroupOrder(groupOfRow, count, rows.first));

    // Block k holds the rows of cohort k, in list order.
    cohorts.cohortStart.assign(static_cast<std::size_t>(count) + 1, 0);
    cohorts.cohortEnd.assign(static_cast<std::size_t>(count) + 1, 0);
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(count) + 1, 0);
    for (std::int32_t g : groupOfRow) ++sizes[static_cast<std::size_t>(g) + 1];
    std::int32_t start = rows.first;
    for (std::int32_t k = 1; k <= count; ++k) {
        cohorts.cohortStart[static_cast<std::size_t>(k)] = start;
        start += sizes[static_cast<std::size_t>(k)];
        cohorts.cohortEnd[static_cast<std::size_t>(k)] = start - 1;
    }
}

}  // namespace moltra::dataset
