#pragma once
// Stable regrouping of a block of rows: the new order of the rows, so that
// groups stand in ascending group number, each group's rows in their old
// order. RawTable::permuteRows then moves the rows into that order.
#include <cstdint>
#include <vector>

namespace moltra::dataset {

// groupOfRow[i] is the group (0..groupCount-1) of row firstRow + i.
std::vector<std::int32_t> stableGroupOrder(const std::vector<std::int32_t>& groupOfRow, std::int32_t groupCount,
                                           std::int32_t firstRow);

}  // namespace moltra::dataset
