#pragma once

#include <vector>

#include "platform/database.h"

struct S_MdbTableDef;

namespace moltra::platform {

// The records that a scan of `table` yields (every live record, or those that
// the conditions set on the table let through), with the values of the given
// columns (positions in the table's column list, which must have been read)
// in that order, typed as DbValue describes. The table's bindings are left
// as they were found. Throws AutomationError on a record it cannot decode.
std::vector<std::vector<DbValue>> readRecords(S_MdbTableDef* table, const std::vector<unsigned>& columns);

// The decimal text of a Currency amount, stored as ten-thousandths.
std::string currencyText(long long tenThousandths);

}  // namespace moltra::platform
