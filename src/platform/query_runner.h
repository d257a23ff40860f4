#pragma once

#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/saved_query.h"

struct S_MdbTableDef;

namespace moltra::platform {

// The plan's columns as positions in the table's (already read) column list,
// with the names the query gives them. Throws AutomationError for a field
// the table does not have.
void projectColumns(S_MdbTableDef* table, const SelectPlan& plan, std::vector<unsigned>& columns,
                    std::vector<std::string>& names);

// Runs a plan that has a WHERE condition through libmdbsql, on a handle of its
// own to the database file. Throws AutomationError when libmdbsql is not
// available or does not take the condition.
Source runFilteredSelect(const std::string& path, const SelectPlan& plan);

}  // namespace moltra::platform
