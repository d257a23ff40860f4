#include "dataset/cohort_match.h"

#include <optional>

#include "core/numbers.h"
#include "core/raw_table.h"

namespace moltra::dataset {

bool cohortMatches(const RawTable& table, std::int32_t row, std::int32_t col, std::string_view item) {
    if (table.isNull(row, col)) return false;
    std::string_view text = table.text(row, col);
    if (text == item) return true;
    auto cell = parseNumber(text);
    if (!cell) return false;
    auto wanted = parseNumber(item);
    return wanted && *wanted == *cell;
}

CohortItems::CohortItems(std::vector<std::string> items) : items_(std::move(items)) {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const std::string& item = items_[static_cast<std::size_t>(i)];
        byText_.try_emplace(item, i);
        if (auto v = parseNumber(item)) byNumber_.try_emplace(*v, i);
    }
}

CohortItems::CohortItems(std::vector<std::string> items, const std::vector<std::string>& offered)
    : CohortItems(std::move(items)) {
    for (const std::string& item : offered) offered_.try_emplace(item, 0);
}

int CohortItems::find(const RawTable& table, std::int32_t row, std::int32_t col) const {
    if (table.isNull(row, col)) return -1;
    std::string_view text = table.text(row, col);
    if (auto it = byText_.find(text); it != byText_.end()) return it->second;
    if (offered_.contains(text)) return -1;
    if (auto v = parseNumber(text))
        if (auto it = byNumber_.find(*v); it != byNumber_.end()) return it->second;
    return -1;
}

}  // namespace moltra::dataset
