#include "writers/quantitative/parent_roles.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "core/numbers.h"
#include "core/run_failure.h"
#include "dataset/cohort_build.h"
#include "session/session.h"
#include "writers/quantitative/model_effects.h"

namespace moltra::quantitative {

namespace {

// A parent that names someone must have a numeric identifier of 0 or more.
void checkParent(const common::PedigreeTable& table, std::int32_t row, std::int32_t col) {
    auto n = common::numericIdentifier(table.pedData, row, col, "the known parent");
    if (n && *n < 0)
        throw RunFailure(RunFailure::Kind::NotANumber, "The known parent \"" +
                                                           std::string(table.pedData.text(row, col)) + "\" of \"" +
                                                           std::string(table.pedData.text(row, table.idCol)) +
                                                           "\" is negative.");
}

void swapParents(common::PedigreeTable& table, std::int32_t row) {
    RawTable& d = table.pedData;
    const CellKind k1 = d.kind(row, table.parent1Col);
    const std::string t1(d.text(row, table.parent1Col));
    const CellKind k2 = d.kind(row, table.parent2Col);
    const std::string t2(d.text(row, table.parent2Col));
    auto put = [&](std::int32_t col, CellKind kind, const std::string& text) {
        switch (kind) {
            case CellKind::Nothing: d.clear(row, col); break;
            case CellKind::Text: d.setText(row, col, text); break;
            case CellKind::Number: d.setNumber(row, col, text); break;
            case CellKind::Null: d.setNull(row, col); break;
        }
    };
    put(table.parent1Col, k2, t2);
    put(table.parent2Col, k1, t1);
    common::RowIds& ids = table.rowIds[static_cast<std::size_t>(row)];
    std::swap(ids.parent1, ids.parent2);
    std::swap(ids.parent1Name, ids.parent2Name);
}

}  // namespace

bool isNoParent(std::string_view cell) { return cell.empty() || cell == "0" || cell == "NA" || cell == "-9999"; }

PopulationRuns herPopCount(const RawColumns& layout, const common::PedigreeTable& table) {
    PopulationRuns runs;
    runs.popIDs.assign(1, "");
    runs.popStart.assign(1, 0);
    runs.popEnd.assign(1, 0);
    runs.popNum = 0;
    if (!layout.hasPopulations) {
        runs.popIDs.push_back("Pop1");
        runs.popStart.push_back(1);
        runs.popEnd.push_back(table.pedRows);
        runs.popNum = 1;
        return runs;
    }
    const std::int32_t col = layout.popColumn;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        if (runs.popNum > 0 && table.pedData.sameCell(r, col, r - 1, col)) {
            runs.popEnd.back() = r;
            continue;
        }
        runs.popIDs.emplace_back(table.pedData.text(r, col));
        runs.popStart.push_back(r);
        runs.popEnd.push_back(r);
        ++runs.popNum;
    }
    return runs;
}

CohortList herCohortSort(const RawColumns& layout, common::PedigreeTable& table, const PopulationRuns& runs) {
    CohortList cohorts;
    cohorts.cohortList.assign(1, CohortEntry());
    if (!layout.hasCohorts) {
        cohorts.cohortNum = 1;
        return cohorts;
    }
    const std::int32_t col = layout.cohortColumn;
    cohorts.cohortNum = 0;
    if (table.pedRows == 0) return cohorts;
    auto distinct = dataset::detail::distinctCohorts(table.pedData, col, 1, table.pedRows, true);
    auto list = dataset::detail::buildOrder(distinct.values);
    std::vector<std::int32_t> rank(distinct.values.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        rank[static_cast<std::size_t>(list[k])] = static_cast<std::int32_t>(k);
        cohorts.cohortList.push_back(distinct.values[static_cast<std::size_t>(list[k])]);
    }
    cohorts.cohortNum = static_cast<std::int32_t>(list.size());

    std::vector<std::int32_t> order(static_cast<std::size_t>(table.pedRows));
    std::iota(order.begin(), order.end(), 1);
    auto rankOf = [&](std::int32_t row) {
        return rank[static_cast<std::size_t>(distinct.ofRow[static_cast<std::size_t>(row - 1)])];
    };
    for (std::int32_t p = 1; p <= runs.popNum; ++p) {
        const std::int32_t start = runs.popStart[static_cast<std::size_t>(p)];
        const std::int32_t end = runs.popEnd[static_cast<std::size_t>(p)];
        if (start < 1 || end > table.pedRows || start > end) continue;
        std::stable_sort(order.begin() + (start - 1), order.begin() + end,
                         [&](std::int32_t a, std::int32_t b) { return rankOf(a) < rankOf(b); });
    }
    table.pedData.permuteRows(1, order);
    std::vector<common::RowIds> ids(table.rowIds.size());
    for (std::size_t i = 0; i < order.size(); ++i) ids[i + 1] = table.rowIds[static_cast<std::size_t>(order[i])];
    table.rowIds = std::move(ids);
    return cohorts;
}

void parentSwap(const RawColumns& layout, common::PedigreeTable& table, const dataset::SexCodes& sexes) {
    RawTable& d = table.pedData;
    const std::int32_t c1 = table.parent1Col, c2 = table.parent2Col;
    for (std::int32_t r = 1; r <= table.pedRows; ++r)
        for (std::int32_t c : {c1, c2})
            if (!isNoParent(d.text(r, c))) checkParent(table, r, c);

    // Column roles: 1 first column, 2 second column.
    std::unordered_map<std::string, int> role;
    // The rows whose first parent is this identifier (entries may be stale).
    std::unordered_map<std::string, std::vector<std::int32_t>> firstOf;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        if (isNoParent(d.text(r, c1))) continue;
        std::string who = common::identityKey(d, r, c1);
        role.emplace(who, 1);
        firstOf[who].push_back(r);
    }
    std::vector<std::int32_t> visited(static_cast<std::size_t>(table.pedRows) + 1, 0);
    std::int32_t pass = 0;
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        if (isNoParent(d.text(r, c2))) continue;
        const std::string q = common::identityKey(d, r, c2);
        auto it = role.find(q);
        if (it == role.end()) {
            role.emplace(q, 2);
            continue;
        }
        if (it->second == 2) continue;
        const bool xNames = !isNoParent(d.text(r, c1));
        const std::string x = common::identityKey(d, r, c1);
        swapParents(table, r);
        firstOf[q].push_back(r);
        if (!xNames) continue;
        // Every row holding x first, this one included, takes it second.
        ++pass;
        std::vector<std::int32_t> rows = std::move(firstOf[x]);
        firstOf[x].clear();
        std::sort(rows.begin(), rows.end());
        bool first = true;
        for (std::int32_t s : rows) {
            if (visited[static_cast<std::size_t>(s)] == pass) continue;
            if (isNoParent(d.text(s, c1)) || common::identityKey(d, s, c1) != x) continue;
            visited[static_cast<std::size_t>(s)] = pass;
            swapParents(table, s);
            if (!isNoParent(d.text(s, c1))) firstOf[common::identityKey(d, s, c1)].push_back(s);
            if (first) role[x] = 2;
            first = false;
        }
    }
    if (!layout.hasSex) return;

    // Sex roles: the mother stands in the known-parent-1 column, as
    // everywhere in the program; no-parent codes become "0".
    const common::ParentSexes parentSex = parentSexes(layout, table, sexes);
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        const bool none1 = isNoParent(d.text(r, c1));
        const bool none2 = isNoParent(d.text(r, c2));
        if (none1) d.setText(r, c1, "0");
        if (none2) d.setText(r, c2, "0");
        if (parentSex.swapped(table, r, !none1, !none2)) swapParents(table, r);
    }
}

std::vector<PedigreeRecord> herGetID(const common::PedigreeTable& table) {
    const RawTable& d = table.pedData;
    std::vector<PedigreeRecord> records;
    std::unordered_set<std::string> filed;
    auto parentText = [&](std::int32_t r, std::int32_t c) {
        return isNoParent(d.text(r, c)) ? std::string("NA") : std::string(d.text(r, c));
    };
    for (std::int32_t r = 1; r <= table.pedRows; ++r) {
        if (!filed.insert(common::identityKey(d, r, table.idCol)).second) continue;
        records.push_back({std::string(d.text(r, table.idCol)), parentText(r, table.parent1Col),
                           parentText(r, table.parent2Col), false});
    }
    for (std::int32_t r = 1; r <= table.pedRows; ++r)
        for (std::int32_t c : {table.parent1Col, table.parent2Col}) {
            if (isNoParent(d.text(r, c))) continue;
            checkParent(table, r, c);
            if (!filed.insert(common::identityKey(d, r, c)).second) continue;
            records.push_back({std::string(d.text(r, c)), "NA", "NA", true});
        }
    return records;
}

}  // namespace moltra::quantitative
