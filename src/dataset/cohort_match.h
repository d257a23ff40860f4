#pragma once
// Whether a row belongs to a cohort item that a dialog offered and the user
// picked. Items are texts as the list showed them: the cell text, or a
// number in a form that reads back as its value. A cell matches an item
// when the texts are equal, or when both read as numbers of equal value, so
// that cells such as "2000.0" or "01" belong to the item "2000" or "1" that
// the list showed for them, while 20010101 and 20010102 stay apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text_hash.h"

namespace moltra {
class RawTable;
}

namespace moltra::dataset {

bool cohortMatches(const RawTable& table, std::int32_t row, std::int32_t col, std::string_view item);

// The same test against a list of items, each row in constant time.
class CohortItems {
public:
    CohortItems() = default;
    explicit CohortItems(std::vector<std::string> items);
    // With what the dialog offered: a cell whose exact text was offered as
    // an item of its own belongs to that item only, so that a list of
    // values as stored ("2000" and "2000.0" side by side) keeps them apart.
    CohortItems(std::vector<std::string> items, const std::vector<std::string>& offered);

    // The item the cell matches: the first item of the cell's exact text,
    // else (unless that text was offered apart) the first item of its
    // value; -1 for none.
    int find(const RawTable& table, std::int32_t row, std::int32_t col) const;
    bool contains(const RawTable& table, std::int32_t row, std::int32_t col) const {
        return find(table, row, col) >= 0;
    }
    const std::vector<std::string>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::string> items_;
    TextMap<int> byText_;
    std::unordered_map<double, int> byNumber_;
    TextMap<int> offered_;
};

}  // namespace moltra::dataset
