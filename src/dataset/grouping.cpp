#include "dataset/grouping.h"

namespace moltra::dataset {

std::vector<std::int32_t> stableGroupOrder(const std::vector<std::int32_t>& groupOfRow, std::int32_t groupCount,
                                           std::int32_t firstRow) {
    // A counting sort: one pass to size the groups, one to place the rows.
    std::vector<std::int32_t> next(static_cast<std::size_t>(groupCount) + 1, 0);
    for (std::int32_t g : groupOfRow) ++next[static_cast<std::size_t>(g) + 1];
    for (std::size_t g = 1; g < next.size(); ++g) next[g] += next[g - 1];
    std::vector<std::int32_t> order(groupOfRow.size());
    for (std::size_t i = 0; i < groupOfRow.size(); ++i)
        order[static_cast<std::size_t>(next[static_cast<std::size_t>(groupOfRow[i])]++)] =
            firstRow + static_cast<std::int32_t>(i);
    return order;
}

}  // namespace moltra::dataset
