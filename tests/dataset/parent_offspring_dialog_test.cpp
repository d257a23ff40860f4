#include <optional>
#include <vector>

#include "dataset/parent_offspring_dialog.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

struct AnswerCase {
    const char* name;
    const char* actions;
    ParentOffspring answer;
};

class ParentOffspringAnswers : public DatasetTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ParentOffspringAnswers, OptionGivesTheMode) {
    std::optional<ParentOffspring> answer;
    onCall(session(), [&] { answer = dataset::askParentOffspring(session()); });
    EXPECT_SCRIPT(runner(), std::string("click cmdCall\ndialog \"Data Specifications\"\n") +
                                "expect optParOff checked\n"
                                "expect Label1 caption \"The data specified for use contains the following:\"\n" +
                                GetParam().actions + "click \"Proceed\"\nexpect form Form14 unloaded\n");
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Tables, ParentOffspringAnswers,
                         ::testing::Values(AnswerCase{"untouched", "", ParentOffspring::Both},
                                           AnswerCase{"offspringOnly", "click \"Offspring Data Only\"\n", ParentOffspring::Offspring},
                                           AnswerCase{"parentsOnly", "click optPar\n", ParentOffspring::Parents},
                                           AnswerCase{"changedBack", "click optPar\nclick optParOff\n", ParentOffspring::Both}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DatasetTest, EveryAskStartsFromBoth) {
    std::vector<ParentOffspring> answers;
    onCall(session(), [&] { answers.push_back(dataset::askParentOffspring(session())); });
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
    EXPECT_EQ(answers, (std::vector<ParentOffspring>{ParentOffspring::Offspring, ParentOffspring::Both}));
}

}  // namespace
}  // namespace moltra::test
