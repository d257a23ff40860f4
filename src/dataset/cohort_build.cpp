#include "dataset/cohort_build.h"

#include <unordered_map>

#include "core/numbers.h"
#include "core/raw_table.h"

namespace moltra::dataset::detail {

namespace {

// Cell values compared as the cohort list orders them: numbers by value and
// before every text, texts by character code.
int compareStored(const CohortEntry& a, const CohortEntry& b) {
    if (a.isNumber() && b.isNumber()) return a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    if (a.isNumber()) return -1;
    if (b.isNumber()) return 1;
    int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isNullText(const CohortEntry& e) { return e.kind == CohortEntry::Kind::Text && e.text == "NULL"; }

}  // namespace

bool isBlankCohort(const RawTable& table, std::int32_t row, std::int32_t col) {
    return table.isNull(row, col) || table.isBlank(row, col) || table.equals(row, col, " ");
}

CohortEntry storedEntry(const RawTable& table, std::int32_t row, std::int32_t col) {
    CohortEntry e;
    e.text = std::string(table.text(row, col));
    switch (table.kind(row, col)) {
        case CellKind::Null: e.kind = CohortEntry::Kind::Null; break;
        case CellKind::Number:
            e.kind = CohortEntry::Kind::Number;
            e.value = parseNumber(e.text).value_or(0.0);
            break;
        default: e.kind = CohortEntry::Kind::Text; break;
    }
    return e;
}

bool isNumericEntry(const CohortEntry& entry) {
    return entry.kind == CohortEntry::Kind::Number || (entry.kind == CohortEntry::Kind::Text && isNumeric(entry.text));
}

DistinctCohorts distinctCohorts(RawTable& table, std::int32_t col, std::int32_t first, std::int32_t last,
                                bool blanksAsNull) {
    DistinctCohorts d;
    if (first > last) return d;
    d.ofRow.reserve(static_cast<std::size_t>(last - first + 1));
    std::unordered_map<std::uint32_t, std::int32_t> texts;
    std::unordered_map<double, std::int32_t> numbers;
    for (std::int32_t r = first; r <= last; ++r) {
        if (blanksAsNull && isBlankCohort(table, r, col)) table.setText(r, col, "NULL");
        std::int32_t index;
        switch (table.kind(r, col)) {
            case CellKind::Null:
                // A null equals nothing, not even another null.
                index = static_cast<std::int32_t>(d.values.size());
                d.values.push_back(storedEntry(table, r, col));
                break;
            case CellKind::Number: {
                CohortEntry e = storedEntry(table, r, col);
                auto [it, added] = numbers.try_emplace(e.value, static_cast<std::int32_t>(d.values.size()));
                if (added) d.values.push_back(std::move(e));
                index = it->second;
                break;
            }
            default: {
                auto [it, added] = texts.try_emplace(table.key(r, col), static_cast<std::int32_t>(d.values.size()));
                if (added) d.values.push_back(storedEntry(table, r, col));
                index = it->second;
                break;
            }
        }
        d.ofRow.push_back(index);
    }
    return d;
}

std::vector<std::int32_t> buildOrder(const std::vector<CohortEntry>& values) {
    // Only distinct values are offered, so the list grows by one entry per
    // value; the work is quadratic in the number of cohorts, not in rows.
    std::vector<std::int32_t> list;
    auto at = [&](std::size_t i) -> const CohortEntry& { return values[static_cast<std::size_t>(list[i])]; };
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(values.size()); ++v) {
        const CohortEntry& value = values[static_cast<std::size_t>(v)];
        if (!isNumericEntry(value) || list.empty()) {
            list.push_back(v);
            continue;
        }
        if (compareStored(value, at(0)) < 0) {
            list.insert(list.begin(), v);
            continue;
        }
        const bool nullLast = isNullText(at(list.size() - 1));
        const bool hasLimit = !(nullLast && list.size() == 1);
        const std::size_t limit = nullLast ? list.size() - 2 : list.size() - 1;
        if (!hasLimit || compareStored(value, at(limit)) > 0) {
            list.insert(nullLast ? list.end() - 1 : list.end(), v);
            continue;
        }
        std::size_t i = 0;
        while (i < list.size() && compareStored(at(i), value) <= 0) ++i;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), v);
    }
    return list;
}

}  // namespace moltra::dataset::detail
