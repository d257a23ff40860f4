#include "platform/saved_query.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/query_runner.h"

namespace moltra::platform {
namespace {

QueryRow kind(int flag) { return {0, flag, "", "", ""}; }
QueryRow options(int flag) { return {3, flag, "", "", ""}; }
QueryRow table(const char* name) { return {5, 0, "", name, ""}; }
QueryRow column(const char* expr, const char* alias = "") { return {6, 0, expr, alias, ""}; }
QueryRow where(const char* expr) { return {8, 0, expr, "", ""}; }
QueryRow end() { return {255, 0, "", "", ""}; }

TEST(PlatformSavedQuery, PlainSelectionsBecomePlans) {
    auto plan = planSelect({kind(1), options(0), table("Birds"), column("Birds.Pop"),
                            column("[Birds].[Locus 1]", "L1"), where("((Birds.Pop)=\"North\")"), end()});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->table, "Birds");
    EXPECT_FALSE(plan->allColumns);
    ASSERT_EQ(plan->columns.size(), 2u);
    EXPECT_EQ(plan->columns[0].source, "Pop");
    EXPECT_EQ(plan->columns[0].name, "Pop");
    EXPECT_EQ(plan->columns[1].source, "Locus 1");
    EXPECT_EQ(plan->columns[1].name, "L1");
    EXPECT_EQ(plan->where, "( \"Pop\" = 'North' )");
    EXPECT_EQ(plan->whereFields, (std::vector<std::string>{"Pop"}));

    auto star = planSelect({kind(1), options(1), table("Birds"), end()});
    ASSERT_TRUE(star);
    EXPECT_TRUE(star->allColumns);
    EXPECT_TRUE(star->where.empty());
}

TEST(PlatformSavedQuery, AnythingMoreIsRefused) {
    const std::vector<std::vector<QueryRow>> refused = {
        {kind(3), table("Birds"), column("Pop")},                           // an append query
        {kind(1), options(2), table("Birds"), column("Pop")},               // DISTINCT
        {kind(1), options(16), table("Birds"), column("Pop")},              // TOP
        {kind(1), table("Birds"), table("Eggs"), column("Pop")},            // two tables
        {kind(1), table("Birds"), column("Pop"), {7, 1, "Birds.Id = Eggs.Bird", "Birds", "Eggs"}},
        {kind(1), table("Birds"), column("[A]+[B]", "Sum")},                // computed column
        {kind(1), table("Birds"), column("Pop"), {11, 0, "Birds.Pop", "", ""}},  // ORDER BY
        {kind(1), table("Birds"), column("Pop"), {9, 0, "Birds.Pop", "", ""}},   // GROUP BY
        {kind(1), {2, 10, "", "[Which]", ""}, table("Birds"), column("Pop")},    // a parameter
        {kind(1), table("Birds")},                                          // no columns
        {table("Birds"), column("Pop")},                                    // no kind
    };
    for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(planSelect(refused[i])) << "case " << i;
}

TEST(PlatformSavedQuery, ConditionsTranslateForLibmdbsql) {
    const std::pair<const char*, const char*> taken[] = {
        {"((T.Pop)=\"North\")", "( \"Pop\" = 'North' )"},
        {"(((T.A)>=2) AND ((T.[B c])<10)) OR (T.D Is Null)",
         "( ( \"A\" >= 2 ) AND ( \"B c\" < 10 ) ) OR ( \"D\" IS NULL )"},
        {"Not [Id] Like \"N*?\"", "NOT \"Id\" LIKE 'N%_'"},
        {"X Is Not Null", "\"X\" IS NOT NULL"},
    };
    for (const auto& [access, expected] : taken) {
        std::vector<std::string> fields;
        auto out = translateCondition(access, fields);
        ASSERT_TRUE(out) << access;
        EXPECT_EQ(*out, expected);
    }
    const char* refused[] = {
        "A <> 1",          "A = 1.5",         "A = B",           "Len(A) = 2",      "A = #1/1/2000#",
        "A = [Which?]",    "A + 1 = 2",       "A",               "A = \"it\"\"s\"", "A Like \"[AB]*\"",
        "A Is 5",          "",
    };
    for (const char* access : refused) {
        std::vector<std::string> fields;
        EXPECT_FALSE(translateCondition(access, fields)) << access;
    }
}

// The run itself on a real table: libmdbsql filters, the projection and the
// typed values are ours.
TEST(PlatformSavedQuery, FilteredSelectionRunsOnARealTable) {
    auto file = (std::filesystem::path(MOLTRA_TEST_DATA) / "access" / "v1997-typed.mdb").string();
    SelectPlan plan;
    plan.table = "Table1";
    plan.columns = {{"A", "Name"}, {"F", "F"}, {"I", "Flag"}};
    std::vector<std::string> fields;
    plan.where = *translateCondition("Table1.C = 2", fields);
    plan.whereFields = fields;
    Source s = runFilteredSelect(file, plan);
    EXPECT_EQ(s.fieldNames, (std::vector<std::string>{"Name", "F", "Flag"}));
    ASSERT_EQ(s.records.size(), 1u);
    EXPECT_EQ(s.records[0], (std::vector<DbValue>{DbValue::textValue("abcdefg"), DbValue::number("444.555"),
                                                  DbValue::textValue("True")}));

    plan.where = *translateCondition("Table1.A = \"a\"", fields);
    EXPECT_EQ(runFilteredSelect(file, plan).records.size(), 1u);

    plan.whereFields = {"NoSuchField"};
    EXPECT_THROW(runFilteredSelect(file, plan), AutomationError);
}

}  // namespace
}  // namespace moltra::platform
