#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moltra::platform {

// One row of a saved query's definition as Access stores it in MSysQueries.
struct QueryRow {
    int attribute = 0;  // 0 kind, 2 parameter, 3 options, 5 table, 6 column, 7 join,
                        // 8 where, 9 group by, 10 having, 11 order by, 255 end
    int flag = 0;
    std::string expression, name1, name2;
};

// A saved query that is a plain selection from one table.
struct SelectPlan {
    struct Column {
        std::string source;  // field of the table
        std::string name;    // name of the query's field (its alias, if any)
    };
    std::string table;
    bool allColumns = false;       // SELECT *
    std::vector<Column> columns;   // when not allColumns
    std::string where;             // condition in the SQL that libmdbsql reads; empty for none
    std::vector<std::string> whereFields;  // fields the condition names
};

// The plan of a saved query, or nothing when the query is more than a plain
// selection (joins, grouping, sorting, DISTINCT, TOP, parameters, computed
// columns, conditions libmdbsql cannot evaluate).
std::optional<SelectPlan> planSelect(const std::vector<QueryRow>& rows);

// An Access SQL condition rewritten for libmdbsql, collecting the field names
// it uses; nothing when it holds anything beyond comparisons of a field with
// a whole number or a text, LIKE with * and ? wildcards, IS [NOT] NULL,
// AND, OR, NOT and parentheses.
std::optional<std::string> translateCondition(std::string_view accessSql, std::vector<std::string>& fields);

}  // namespace moltra::platform
