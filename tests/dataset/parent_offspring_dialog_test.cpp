#include "dataset/parent_offspring_dialog.h"
#include "dataset_fixture.h"

namespace moltra::test {
namespace {

struct AnswerCase {
    const char* name;
    const char* actions;
    int mode;
};

class ParentOffspringAnswers : public DatasetTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ParentOffspringAnswers, OptionGivesTheMode) {
    int mode = 0;
    onCall(session(), [&] { mode = dataset::askParentOffspring(session()); });
    EXPECT_SCRIPT(runner(), std::string("click cmdCall\ndialog \"Data Specifications\"\n") +
                                "expect optParOff checked\n"
                                "expect Label1 caption \"The data specified for use contains the following:\"\n" +
                                GetParam().actions + "click \"Proceed\"\nexpect form Form14 unloaded\n");
    EXPECT_EQ(mode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Tables, ParentOffspringAnswers,
                         ::testing::Values(AnswerCase{"untouched", "", 3},
                                           AnswerCase{"offspringOnly", "click \"Offspring Data Only\"\n", 2},
                                           AnswerCase{"parentsOnly", "click optPar\n", 1},
                                           AnswerCase{"changedBack", "click optPar\nclick optParOff\n", 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DatasetTest, EveryAskStartsFromBoth) {
    std::vector<int> modes;
    onCall(session(), [&] { modes.push_back(dataset::askParentOffspring(session())); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Data Specifications"
  click optOff
  click cmdParOff
click cmdCall
dialog "Data Specifications"
  expect optParOff checked
  expect optOff unchecked
  click cmdParOff
)");
    EXPECT_EQ(modes, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace moltra::test
