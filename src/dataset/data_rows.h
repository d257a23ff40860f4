#pragma once
// The data rows of the raw table: from the first data row of the
// settings to the table's last row.
#include <cstdint>

namespace moltra {
class Session;
struct RawColumns;
}

namespace moltra::dataset {

struct RowRange {
    std::int32_t first = 1;
    std::int32_t last = 0;
    bool empty() const { return first > last; }
    std::int32_t count() const { return empty() ? 0 : last - first + 1; }
};

// Over the columns as they stand now.
RowRange dataRows(Session& session);
// Over columns a caller has already read.
RowRange dataRows(const RawColumns& columns);

}  // namespace moltra::dataset
