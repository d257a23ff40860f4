#include "platform/query_runner.h"

#include <mdbtools.h>
#ifdef MOLTRA_HAVE_MDBSQL
#include <mdbsql.h>
#endif

#include <cctype>

#include "platform/mdb_records.h"

namespace moltra::platform {

namespace {

bool equalNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// Field names compare without regard to case in Access.
unsigned columnIndex(S_MdbTableDef* table, const std::string& name) {
    for (unsigned i = 0; i < table->num_cols; ++i)
        if (equalNoCase(name, static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))->name)) return i;
    throw AutomationError("table " + std::string(table->name) + " has no field " + name);
}

}  // namespace

void projectColumns(S_MdbTableDef* table, const SelectPlan& plan, std::vector<unsigned>& columns,
                    std::vector<std::string>& names) {
    columns.clear();
    names.clear();
    if (plan.allColumns) {
        for (unsigned i = 0; i < table->num_cols; ++i) {
            columns.push_back(i);
            names.emplace_back(static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))->name);
        }
        return;
    }
    for (const auto& c : plan.columns) {
        columns.push_back(columnIndex(table, c.source));
        names.push_back(c.name);
    }
}

#ifdef MOLTRA_HAVE_MDBSQL

namespace {

// The names that libmdbsql copies into its condition nodes.
void freeFieldNames(MdbSargNode* node) {
    if (!node) return;
    if (mdb_is_relational_op(node->op) && node->parent) {
        g_free(node->parent);
        node->parent = nullptr;
    }
    freeFieldNames(node->left);
    freeFieldNames(node->right);
}

// libmdbsql's session object, with the cleanup it leaves undone: the
// condition tree handed to the table, and the field names in it, are freed
// by neither mdb_sql_reset nor mdb_free_tabledef.
class SqlSession {
public:
    SqlSession() : sql_(mdb_sql_init()) {}
    ~SqlSession() {
        MdbSargNode* orphan = nullptr;
        if (sql_->cur_table && sql_->cur_table->sarg_tree != sql_->sarg_tree) orphan = sql_->cur_table->sarg_tree;
        if (sql_->cur_table) sql_->cur_table->sarg_tree = nullptr;
        freeFieldNames(sql_->sarg_tree);
        freeFieldNames(orphan);
        mdb_sql_reset(sql_);
        mdb_sql_exit(sql_);  // closes the database and frees the session
        if (orphan) mdb_sql_free_tree(orphan);
    }
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;
    MdbSQL* get() const { return sql_; }

private:
    MdbSQL* sql_;
};

}  // namespace

Source runFilteredSelect(const std::string& path, const SelectPlan& plan) {
    SqlSession session;
    MdbSQL* sql = session.get();
    std::string file = path;
    if (!mdb_sql_open(sql, file.data())) throw AutomationError("libmdbsql cannot open " + path);
    mdb_set_bind_size(sql->mdb, 128 * 1024);
    std::string statement = "SELECT * FROM \"" + plan.table + "\" WHERE " + plan.where;
    if (!mdb_sql_run_query(sql, statement.c_str()) || mdb_sql_has_error(sql) || !sql->cur_table)
        throw AutomationError("libmdbsql cannot run " + statement + ": " + mdb_sql_last_error(sql));
    MdbTableDef* table = sql->cur_table;
    // A field the condition names but the table lacks would be ignored, not
    // refused, by libmdbsql.
    for (const auto& f : plan.whereFields) columnIndex(table, f);
    Source source;
    std::vector<unsigned> columns;
    projectColumns(table, plan, columns, source.fieldNames);
    source.records = readRecords(table, columns);
    return source;
}

#else

Source runFilteredSelect(const std::string& path, const SelectPlan&) {
    throw AutomationError("saved queries with conditions cannot be run on " + path + ": built without libmdbsql");
}

#endif

}  // namespace moltra::platform
