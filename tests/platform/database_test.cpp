#include "platform/database.h"

#include "platform/in_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace moltra::platform {
namespace {

std::filesystem::path access(const std::string& name) {
    return std::filesystem::path(MOLTRA_TEST_DATA) / "access" / name;
}

std::vector<std::string> userTables(const Database& db) {
    std::vector<std::string> out;
    for (const auto& n : db.tableNames())
        if (n.rfind("MSy", 0) != 0) out.push_back(n);
    return out;
}

DbValue num(const char* t) { return DbValue::number(t); }
DbValue txt(const char* t) { return DbValue::textValue(t); }

class PlatformDatabaseVersions : public ::testing::TestWithParam<std::string> {
    InProcess inProcess_;
};

TEST_P(PlatformDatabaseVersions, OpensAndListsItsCatalogue) {
    Database db = Database::open(access(GetParam()));
    auto tables = db.tableNames();
    // The catalogue starts with the system tables, in file order.
    ASSERT_GE(tables.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(tables.begin(), tables.begin() + 4),
              (std::vector<std::string>{"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"}));
    EXPECT_TRUE(db.queryNames().empty());
    for (const auto& name : userTables(db)) EXPECT_NO_THROW(db.read(name, false)) << name;
}

INSTANTIATE_TEST_SUITE_P(Access, PlatformDatabaseVersions,
                         ::testing::Values("v1997-typed.mdb", "v2003-empty.mdb", "v2003-numeric.mdb",
                                           "v2010-typed.accdb", "v2016-temp-tables.accdb"));

class PlatformDatabaseTyped : public ::testing::TestWithParam<std::string> {
    InProcess inProcess_;
};

// Table1 of both typed fixtures: Text(50), Text(100), Byte, Integer, Long,
// Double, Date/Time, Currency, Yes/No; two records.
TEST_P(PlatformDatabaseTyped, EveryFieldTypeArrivesAsItsCellValue) {
    Database db = Database::open(access(GetParam()));
    EXPECT_EQ(userTables(db), (std::vector<std::string>{"Table1", "Table2", "Table3", "Table4"}));
    Source t = db.read("Table1", false);
    EXPECT_EQ(t.fieldNames, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.records[0], (std::vector<DbValue>{txt("a"), txt("b"), num("0"), num("0"), num("0"), num("0"),
                                                  txt("1981-12-12"), num("0"), txt("False")}));
    EXPECT_EQ(t.records[1],
              (std::vector<DbValue>{txt("abcdefg"), txt("hijklmnop"), num("2"), num("222"), num("333333333"),
                                    num("444.555"), txt("1974-09-21"), num("3.5"), txt("True")}));
}

TEST_P(PlatformDatabaseTyped, EmptyTablesHaveFieldsButNoRecords) {
    Database db = Database::open(access(GetParam()));
    Source wide = db.read("Table2", false);
    EXPECT_EQ(wide.fieldNames.size(), 89u);
    EXPECT_EQ(wide.fieldNames.front(), "column1");
    EXPECT_TRUE(wide.records.empty());
    EXPECT_EQ(db.read("Table3", false).fieldNames, (std::vector<std::string>{"a", "b"}));
}

INSTANTIATE_TEST_SUITE_P(Access, PlatformDatabaseTyped, ::testing::Values("v1997-typed.mdb", "v2010-typed.accdb"));

TEST(PlatformDatabase, DecimalFieldsAndMemoText) {
    InProcess inProcess;
    Database db = Database::open(access("v2003-numeric.mdb"));
    EXPECT_EQ(userTables(db), (std::vector<std::string>{"test"}));
    Source t = db.read("test", false);
    EXPECT_EQ(t.fieldNames, (std::vector<std::string>{"col1", "col2", "col3", "col4", "col5", "col6", "col7"}));
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0],
              (std::vector<DbValue>{txt("some data"), num("1"), num("0"), num("0"), num("4"), num("-1"), num("1")}));
}

TEST(PlatformDatabase, EmptyDatabaseHasOnlySystemTables) {
    InProcess inProcess;
    Database db = Database::open(access("v2003-empty.mdb"));
    EXPECT_FALSE(db.tableNames().empty());
    EXPECT_TRUE(userTables(db).empty());
    EXPECT_TRUE(db.queryNames().empty());
}

TEST(PlatformDatabase, TildeTablesAreListedAndHiddenDataTablesAreNot) {
    InProcess inProcess;
    Database db = Database::open(access("v2016-temp-tables.accdb"));
    EXPECT_EQ(userTables(db), (std::vector<std::string>{"~TMPCLP517911", "~TMPCLP236321", "Table1"}));
    for (const auto& n : Database::open(access("v2010-typed.accdb")).tableNames())
        EXPECT_NE(n.rfind("f_", 0), 0u) << n;

    // A table with a deleted field: the remaining fields keep their values.
    Source t = db.read("Table1", false);
    ASSERT_EQ(t.records.size(), 1u);
    ASSERT_EQ(t.fieldNames.size(), 7u);
    for (std::size_t i = 0; i < t.fieldNames.size(); ++i) {
        int n = t.fieldNames[i][3] - '0';  // "colN" holds N - 1
        EXPECT_EQ(t.records[0][i], DbValue::number(std::to_string(n - 1))) << t.fieldNames[i];
    }
    Source temp = db.read("~TMPCLP517911", false);
    EXPECT_EQ(temp.records.size(), 2u);
}

TEST(PlatformDatabase, NamesAreFoundWithoutRegardToCase) {
    InProcess inProcess;
    Database db = Database::open(access("v1997-typed.mdb"));
    EXPECT_EQ(db.read("table1", false).records.size(), 2u);
    EXPECT_THROW(db.read("Table9", false), AutomationError);
    EXPECT_THROW(db.read("Table1", true), AutomationError) << "a table is not a query";
}

TEST(PlatformDatabase, IsolatedReadingGivesTheSameValues) {
    Database isolated = Database::open(access("v2010-typed.accdb"));
    Source fromChild = isolated.read("Table1", false);
    Source oneStep = Database::read(access("v2010-typed.accdb"), "Table1", false);
    InProcess inProcess;
    Database local = Database::open(access("v2010-typed.accdb"));
    EXPECT_EQ(isolated.tableNames(), local.tableNames());
    Source here = local.read("Table1", false);
    EXPECT_EQ(fromChild.fieldNames, here.fieldNames);
    EXPECT_EQ(fromChild.records, here.records);
    EXPECT_EQ(oneStep.fieldNames, here.fieldNames);
    EXPECT_EQ(oneStep.records, here.records);
}

TEST(PlatformDatabase, UnreadableFilesAreAutomationErrors) {
    auto dir = std::filesystem::temp_directory_path() / "moltra-platform-database-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "text.mdb") << "Pop\tID\nNorth\tN1\n";
    std::ofstream(dir / "empty.accdb");
    // The first page of a real database and nothing after it.
    {
        std::ifstream in(access("v2003-numeric.mdb"), std::ios::binary);
        std::string page(4096, '\0');
        in.read(page.data(), static_cast<std::streamsize>(page.size()));
        std::ofstream(dir / "truncated.mdb", std::ios::binary) << page;
    }
    for (const auto& f : {access("encrypted.accdb"), access("missing.mdb"), dir / "text.mdb", dir / "empty.accdb",
                          dir / "truncated.mdb", dir})
    {
        EXPECT_THROW(Database::open(f), AutomationError) << f;
        EXPECT_THROW(Database::read(f, "Table1", false), AutomationError) << f;
    }
    std::filesystem::remove_all(dir);
}

TEST(PlatformDatabase, MovesKeepTheOpenFile) {
    InProcess inProcess;
    Database db = Database::open(access("v1997-typed.mdb"));
    Database moved = std::move(db);
    EXPECT_EQ(moved.read("Table1", false).records.size(), 2u);
    db = Database::open(access("v2003-numeric.mdb"));
    std::swap(db, moved);
    EXPECT_EQ(db.read("Table1", false).records.size(), 2u);
    EXPECT_EQ(moved.read("test", false).records.size(), 1u);
}

}  // namespace
}  // namespace moltra::platform
