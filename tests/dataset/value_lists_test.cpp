#include "dataset/value_lists.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

struct ValueCase {
    const char* name;
    bool knownParent;  // getKnownParent over column 2, else getParents over column 1
    std::vector<std::string> cells;
    std::vector<std::string> list;
};

class ValueListCases : public DatasetTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueListCases, DistinctValuesInOrderOfFirstAppearance) {
    const auto& c = GetParam();
    Rows rows{{"Sex", "Parent", "L", "L"}};
    for (const auto& cell : c.cells) rows.push_back(c.knownParent ? Rows::value_type{"M", cell, "1", "1"}
                                                                   : Rows::value_type{cell, "0", "1", "1"});
    loadTable(session(), rows);
    layout(1, 2, 3);
    options({{kSexCol, 1}, {kParent1Col, 2}});
    if (c.knownParent)
        dataset::getKnownParent(session());
    else
        dataset::getParents(session());
    const auto& values = session().data.sexIDs;
    EXPECT_EQ(values.sexIDNum, static_cast<std::int32_t>(c.list.size()));
    EXPECT_EQ(std::vector<std::string>(values.sexIDList.begin() + 1, values.sexIDList.end()), c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ValueListCases,
    ::testing::Values(ValueCase{"sexCodes", false, {"M", "F", "M", "U", "F"}, {"M", "F", "U"}},
                      ValueCase{"caseCounts", false, {"m", "M"}, {"m", "M"}},
                      ValueCase{"allEmptyTextIsOneEntry", false, {"", "", ""}, {""}},
                      ValueCase{"cellsHoldingNothingAreSkipped", false, {kNothing, "F", kNothing}, {"F"}},
                      ValueCase{"nullsJoinTheEmptyText", false, {kNull, "F", "", kNull}, {"", "F"}},
                      ValueCase{"knownParents", true, {"0", "17", "0", "23", "17", ""}, {"17", "23"}},
                      ValueCase{"parentLookalikesAreParents", true, {"00", "O", kNull, kNothing, " "}, {"00", "O", " "}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DatasetTest, KnownParentsReplaceTheSexCodes) {
    loadTable(session(), {{"Sex", "Parent", "L", "L"}, {"M", "17", "1", "1"}, {"F", "0", "1", "1"}});
    layout(1, 2, 3);
    options({{kSexCol, 1}, {kParent1Col, 2}});
    dataset::getParents(session());
    EXPECT_EQ(session().data.sexIDs.sexIDNum, 2);
    dataset::getKnownParent(session());
    EXPECT_EQ(session().data.sexIDs.sexIDNum, 1);
    EXPECT_EQ(session().data.sexIDs.sexIDList, (std::vector<std::string>{"", "17"}));
}

TEST_F(DatasetTest, ValueListsReadTheirColumnWhateverTheOption) {
    loadTable(session(), {{"Sex", "Parent", "L", "L"}, {"M", "17", "1", "1"}, {"F", "0", "1", "1"}});
    layout(1, 2, 3);
    options({{kSexCol, 1}, {kParent1Col, 2}});
    untick(kSexCol);
    untick(kParent1Col);
    dataset::getParents(session());
    EXPECT_EQ(session().data.sexIDs.sexIDList, (std::vector<std::string>{"", "M", "F"}));
    dataset::getKnownParent(session());
    EXPECT_EQ(session().data.sexIDs.sexIDList, (std::vector<std::string>{"", "17"}));
}

}  // namespace
}  // namespace moltra::test
