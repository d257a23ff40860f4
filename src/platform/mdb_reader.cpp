#include "platform/mdb_reader.h"

#include <mdbtools.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/mdb_records.h"
#include "platform/query_runner.h"
#include "platform/saved_query.h"

namespace moltra::platform {

namespace {

// Large enough for a Memo field of tens of thousands of characters; one
// buffer of this size is taken per text field while a table is read.
constexpr std::size_t kBindSize = 128 * 1024;

constexpr unsigned long kSystemObject = 0x80000000ul;
constexpr int kTableType = 1, kQueryType = 5;  // MSysObjects.Type

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct TableHandle {
    MdbTableDef* table = nullptr;
    TableHandle() = default;
    TableHandle(const TableHandle&) = delete;
    TableHandle& operator=(const TableHandle&) = delete;
    ~TableHandle() {
        if (table) mdb_free_tabledef(table);
    }
};

std::vector<std::string> columnNames(MdbTableDef* table) {
    std::vector<std::string> names;
    for (unsigned i = 0; i < table->num_cols; ++i)
        names.emplace_back(static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))->name);
    return names;
}

unsigned columnNamed(MdbTableDef* table, const char* wanted) {
    auto names = columnNames(table);
    for (unsigned i = 0; i < names.size(); ++i)
        if (equalNoCase(names[i], wanted)) return i;
    throw AutomationError(std::string(table->name) + " has no column " + wanted);
}

struct CatalogEntry {
    std::string name;
    int type = 0;
    unsigned long id = 0;
    unsigned long flags = 0;
    MdbCatalogEntry entry{};  // what libmdb needs to open it
};

// "f_" followed by 32 hexadecimal digits and "_": a table that Access keeps
// behind an attachment or multi-valued field.
bool isComplexDataTable(const CatalogEntry& e) {
    const std::string& n = e.name;
    if (!(e.flags & kSystemObject) || n.size() < 35 || n.compare(0, 2, "f_") != 0 || n[34] != '_') return false;
    return std::all_of(n.begin() + 2, n.begin() + 34, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

struct MdbReader::Impl {
    MdbHandle* mdb = nullptr;
    std::string path;
    std::vector<std::unique_ptr<CatalogEntry>> catalog;

    ~Impl() {
        if (mdb) mdb_close(mdb);
    }

    // MSysObjects read with our own record reader: libmdb's catalogue reader
    // also decodes every object's property block, and loops without end on
    // a damaged one.
    void readCatalog() {
        MdbCatalogEntry objects{};
        objects.mdb = mdb;
        objects.object_type = MDB_TABLE;
        objects.table_pg = 2;  // MSysObjects always starts on page 2
        std::strcpy(objects.object_name, "MSysObjects");
        TableHandle handle;
        handle.table = mdb_read_table(&objects);
        if (!handle.table || !mdb_read_columns(handle.table))
            throw AutomationError(path + " cannot be read (encrypted or damaged)");
        std::vector<unsigned> wanted = {columnNamed(handle.table, "Id"), columnNamed(handle.table, "Name"),
                                        columnNamed(handle.table, "Type"), columnNamed(handle.table, "Flags")};
        for (auto& r : readRecords(handle.table, wanted)) {
            if (r[0].kind != DbValue::Number || r[1].kind != DbValue::Text || r[2].kind != DbValue::Number) continue;
            auto e = std::make_unique<CatalogEntry>();
            e->name = r[1].text;
            e->type = std::stoi(r[2].text) & 0x7F;
            e->id = static_cast<unsigned long>(std::stol(r[0].text)) & 0x00FFFFFFul;
            e->flags = r[3].kind == DbValue::Number ? static_cast<unsigned long>(std::stol(r[3].text)) : 0;
            if (e->name.empty() || e->name.size() > MDB_MAX_OBJ_NAME) continue;
            e->entry.mdb = mdb;
            e->entry.object_type = e->type == kTableType ? MDB_TABLE : e->type;
            e->entry.table_pg = e->id;
            e->entry.flags = static_cast<int>(e->flags);
            std::strcpy(e->entry.object_name, e->name.c_str());
            catalog.push_back(std::move(e));
        }
    }

    std::vector<const CatalogEntry*> entries(int type) const {
        std::vector<const CatalogEntry*> out;
        for (const auto& e : catalog)
            if (e->type == type) out.push_back(e.get());
        return out;
    }

    const CatalogEntry* find(const std::string& name, int type) const {
        auto list = entries(type);
        for (auto* e : list)
            if (e->name == name) return e;
        for (auto* e : list)
            if (equalNoCase(e->name, name)) return e;
        return nullptr;
    }

    void openTable(const CatalogEntry* e, TableHandle& handle) const {
        handle.table = mdb_read_table(const_cast<MdbCatalogEntry*>(&e->entry));
        if (!handle.table || !mdb_read_columns(handle.table))
            throw AutomationError("table " + e->name + " cannot be read");
    }

    Source readTable(const std::string& name) const {
        const CatalogEntry* entry = find(name, kTableType);
        if (!entry) throw AutomationError("the database has no table named " + name);
        TableHandle handle;
        openTable(entry, handle);
        Source source;
        source.fieldNames = columnNames(handle.table);
        std::vector<unsigned> all(handle.table->num_cols);
        for (unsigned i = 0; i < all.size(); ++i) all[i] = i;
        source.records = readRecords(handle.table, all);
        return source;
    }

    // The rows of MSysQueries that define a saved query.
    std::vector<QueryRow> definition(const CatalogEntry* query) const {
        const CatalogEntry* sys = find("MSysQueries", kTableType);
        if (!sys) throw AutomationError("the database keeps no query definitions");
        TableHandle handle;
        openTable(sys, handle);
        std::vector<unsigned> wanted = {columnNamed(handle.table, "ObjectId"), columnNamed(handle.table, "Attribute"),
                                        columnNamed(handle.table, "Flag"),     columnNamed(handle.table, "Expression"),
                                        columnNamed(handle.table, "Name1"),    columnNamed(handle.table, "Name2")};
        std::vector<QueryRow> rows;
        for (auto& r : readRecords(handle.table, wanted)) {
            if (r[0].kind != DbValue::Number ||
                (static_cast<unsigned long>(std::stol(r[0].text)) & 0x00FFFFFFul) != query->id)
                continue;
            QueryRow row;
            row.attribute = r[1].kind == DbValue::Number ? std::stoi(r[1].text) : 0;
            row.flag = r[2].kind == DbValue::Number ? std::stoi(r[2].text) : 0;
            row.expression = r[3].text;
            row.name1 = r[4].text;
            row.name2 = r[5].text;
            rows.push_back(std::move(row));
        }
        return rows;
    }

    Source readQuery(const std::string& name) const {
        const CatalogEntry* entry = find(name, kQueryType);
        if (!entry) throw AutomationError("the database has no query named " + name);
        auto plan = planSelect(definition(entry));
        if (!plan) throw AutomationError("query " + name + " is more than a plain selection from one table");
        const CatalogEntry* table = find(plan->table, kTableType);
        if (!table) throw AutomationError("query " + name + " reads " + plan->table + ", which is not a table");
        if (!plan->where.empty()) return runFilteredSelect(path, *plan);
        TableHandle handle;
        openTable(table, handle);
        Source source;
        std::vector<unsigned> columns;
        projectColumns(handle.table, *plan, columns, source.fieldNames);
        source.records = readRecords(handle.table, columns);
        return source;
    }
};

MdbReader::MdbReader(const std::filesystem::path& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw AutomationError("no database file " + impl_->path);
    impl_->mdb = mdb_open(impl_->path.c_str(), MDB_NOFLAGS);
    if (!impl_->mdb) throw AutomationError(impl_->path + " is not an Access database");
    mdb_set_bind_size(impl_->mdb, kBindSize);
    try {
        impl_->readCatalog();
    } catch (const AutomationError&) {
        throw;
    } catch (const std::exception& e) {
        throw AutomationError(impl_->path + " cannot be read: " + e.what());
    }
}

MdbReader::~MdbReader() = default;

std::vector<std::string> MdbReader::tableNames() const {
    std::vector<std::string> names;
    for (auto* e : impl_->entries(kTableType))
        if (!isComplexDataTable(*e)) names.push_back(e->name);
    return names;
}

std::vector<std::string> MdbReader::queryNames() const {
    std::vector<std::string> names;
    for (auto* e : impl_->entries(kQueryType)) names.push_back(e->name);
    return names;
}

Source MdbReader::read(const std::string& name, bool isQuery) const {
    try {
        return isQuery ? impl_->readQuery(name) : impl_->readTable(name);
    } catch (const AutomationError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw AutomationError(name + " is too large to read");
    } catch (const std::exception& e) {
        throw AutomationError(name + " cannot be read: " + e.what());
    }
}

}  // namespace moltra::platform
