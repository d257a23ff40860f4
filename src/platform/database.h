#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation_error.h"

namespace moltra::platform {

// One field value of a database record, typed the way the raw table keeps
// it: a number, a text, or null (an empty field).
//
// How each Access field type arrives:
// - Byte, Integer, Long Integer, AutoNumber: Number, "152", "-7";
// - Double: Number, up to 15 significant digits ("444.555", "1E+20");
//   Single: Number, up to 7 significant digits;
// - Currency and Decimal: Number, exact, without trailing zeros ("3.5", "0");
// - Text and Memo (Long Text): Text, exactly as stored ("" when empty but
//   not null);
// - Yes/No: Text "True" or "False", the words Basic gives a Boolean as text;
// - Date/Time: Text "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", or "HH:MM:SS" for a
//   time of day alone (the date part 1899-12-30), the date or time part left
//   out when it is zero;
// - Replication ID: Text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
// - OLE Object, binary, attachment and multi-valued fields: Null (they hold
//   no cell text).
// A Number's text is its decimal text, the form the Conventions compare.
struct DbValue {
    enum Kind { Text, Number, Null };
    Kind kind = Null;
    std::string text;  // empty for Null

    static DbValue null() { return {}; }
    static DbValue number(std::string decimal) { return {Number, std::move(decimal)}; }
    static DbValue textValue(std::string s) { return {Text, std::move(s)}; }
    bool operator==(const DbValue&) const = default;
};

// A table or saved query as read: the field names in column order, and the
// records in the source's order, each with one value per field.
struct Source {
    std::vector<std::string> fieldNames;
    std::vector<std::vector<DbValue>> records;
};

// An Access database (.mdb, .accdb) read through mdbtools. Opening lists its
// tables and queries; each read opens the file again, read-only, in a run of
// its own.
class Database {
public:
    // Throws AutomationError when the file is missing, is not an Access
    // database, or cannot be read (an encrypted database among them).
    static Database open(const std::filesystem::path& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Every local table in the order of the database's catalogue, system
    // tables included ("MSysObjects", "~TMPCLP..."): the caller filters.
    // Linked tables and the hidden tables that carry attachment and
    // multi-valued fields ("f_<hex>_Data"), which cannot be read as tables,
    // are left out.
    std::vector<std::string> tableNames() const;

    // Every saved query in catalogue order, names starting with "~" included.
    std::vector<std::string> queryNames() const;

    // The table, or the saved query when isQuery is set, of that name (exact
    // match preferred, else without regard to case, as Access finds names).
    // A saved query is run when it is a plain selection from one table: its
    // columns (with their aliases), all columns, and a WHERE made of
    // comparisons of a field with a whole number or a text, LIKE, IS [NOT]
    // NULL, AND, OR, NOT. Any other query, a name not found, or an unreadable
    // table throws AutomationError.
    Source read(const std::string& name, bool isQuery) const;

    // The same read of the database at `path` in one step, without listing
    // its tables and queries first: what an import needs. Throws
    // AutomationError where open or read would.
    static Source read(const std::filesystem::path& path, const std::string& name, bool isQuery);

private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace moltra::platform
