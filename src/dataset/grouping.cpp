#include "dataset/grouping.h"

#include "core/raw_table.h"
#include "core/run_failure.h"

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

void applyRowOrder(RawTable& table, std::int32_t firstRow, const std::vector<std::int32_t>& order) {
    // Each cycle of the permutation is applied by swapping rows in place:
    // no scratch copy of the table, so the cost is one pass over the moved
    // rows. Row firstRow + i receives the row order[i].
    std::vector<char> placed(order.size(), 0);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start]) continue;
        std::size_t at = start;
        for (;;) {
            placed[at] = 1;
            auto from = static_cast<std::size_t>(order[at] - firstRow);
            if (from >= order.size() || (placed[from] && from != start))
                throw RunFailure(RunFailure::Kind::OutOfRange, "A row order names a row twice or outside its block.");
            if (from == start) break;
            table.swapRows(firstRow + static_cast<std::int32_t>(at), firstRow + static_cast<std::int32_t>(from));
            at = from;
        }
    }
}

}  // namespace moltra::dataset
