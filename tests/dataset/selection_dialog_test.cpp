#include <functional>

#include "core/run_failure.h"
#include "dataset/choosers.h"
#include "dataset/populations.h"
#include "dataset/selection_dialog.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

using dataset::Selection;

class SelectionTest : public DatasetTest {
protected:
    // The test's button opens the chooser; the script plays the dialog.
    void call(std::function<Selection(Session&)> chooser) {
        onCall(session(), [this, chooser] { answer = chooser(session()); });
    }
    Selection answer;
};

TEST_F(SelectionTest, MoveButtonsFollowTheHighlights) {
    call([](Session& s) { return dataset::choosePopulations(s, "Population Selection for GENEPOP", {"A", "B", "C", "D"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Population Selection for GENEPOP"
  expect lstCohorts highlighted "A"
  highlight lstCohorts "A" "B" "D"
  expect lstCohorts highlighted "B|D"
  click cmdParentAdd
  expect lstParents items "B|D"
  expect lstCohorts items "A|C"
  expect lstCohorts highlighted "A"
  click cmdParentAddAll
  expect lstParents items "B|D|A|C"
  expect lstParents listindex -1
  expect lstParents focus
  expect lstCohorts items ""
  click cmdParentRem
  expect lstCohorts items ""
  expect lstParents items "B|D|A|C"
  highlight lstParents "D"
  click cmdParentRem
  expect lstCohorts items "D"
  expect lstParents items "B|A|C"
  click cmdSelCohort
expect form Form12 unloaded
)");
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(answer.source, (std::vector<std::string>{"D"}));
    EXPECT_TRUE(answer.second.empty());
}

TEST_F(SelectionTest, RemoveKeepsEarlierHighlightsOfTheSource) {
    call([](Session& s) { return dataset::choosePopulations(s, "Population Selection for X", {"A", "B", "C", "D"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Population Selection for X"
  highlight lstCohorts "A" "B" "D"
  click cmdParentAdd
  highlight lstParents "D"
  click cmdParentRem
  expect lstCohorts items "A|C|D"
  expect lstCohorts highlighted "A"
  expect lstParents items "B"
  highlight lstCohorts "C"
  highlight lstParents "B"
  click cmdParentRem
  expect lstCohorts items "A|C|D|B"
  expect lstCohorts highlighted "A|C"
  click cmdParentAddAll
  click cmdSelCohort
)");
}

TEST_F(SelectionTest, RemoveAllMakesTheFirstSourceItemCurrent) {
    call([](Session& s) { return dataset::splitCohorts(s, "Cohort Identification for CERVUS", {"1990", "1995", "2000"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Cohort Identification for CERVUS"
  click cmdParentRemAll
  expect lstCohorts focus
  expect lstCohorts items "1990|1995|2000"
  click cmdOffspringAddAll
  expect lstOffspring items "1990|1995|2000"
  expect lstOffspring focus
  expect lstOffspring listindex -1
  highlight lstOffspring "1995"
  click cmdOffspringRem
  expect lstOffspring items "1990|2000"
  expect lstCohorts items "1995"
  expect lstCohorts highlighted "1995"
  click cmdParentAdd
  expect lstParents items "1995"
  click cmdOffspringRemAll
  expect lstOffspring items ""
  expect lstCohorts items "1990|2000"
  expect lstCohorts listindex 0
  expect lstCohorts highlighted ""
  expect lstCohorts focus
  highlight lstCohorts "1990"
  click cmdOffspringAdd
  expect lstOffspring items "1990"
  click cmdSelCohort
)");
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"1995"}));
    EXPECT_EQ(answer.second, (std::vector<std::string>{"1990"}));
    EXPECT_EQ(answer.source, (std::vector<std::string>{"2000"}));
}

// Each remove-all button takes back its own list only, whatever the other
// target holds.
TEST_F(SelectionTest, ParentRemoveAllTakesBackOnlyTheLeftList) {
    call([](Session& s) { return dataset::splitCohorts(s, "Cohort Identification for CERVUS", {"a", "b", "c", "d"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Cohort Identification for CERVUS"
  click cmdParentAdd
  click cmdOffspringAdd
  highlight lstCohorts "d"
  click cmdParentAdd
  expect lstParents items "a|c|d"
  expect lstOffspring items "b"
  expect lstCohorts items ""
  highlight lstParents "c"
  click cmdParentRemAll
  expect lstCohorts items "a|c|d"
  expect lstParents items ""
  expect lstParents listindex -1
  expect lstCohorts listindex 0
  expect lstCohorts focus
  expect lstOffspring items "b"
  click cmdParentRemAll
  expect lstCohorts items "a|c|d"
  click cmdSelCohort
)");
    EXPECT_TRUE(answer.chosen.empty());
    EXPECT_EQ(answer.second, (std::vector<std::string>{"b"}));
    EXPECT_EQ(answer.source, (std::vector<std::string>{"a", "c", "d"}));
}

// The close box and Escape leave the chooser: it is gone and its writer
// ends (TurnLeft) with nothing chosen.
TEST_F(SelectionTest, CloseBoxAndEscapeLeaveTheChooser) {
    for (const char* key : {"close", "escape"}) {
        bool left = false;
        onCall(session(), [this, &left] {
            try {
                dataset::chooseCohorts(session(), "Cohort Selection for KINGROUP", {"1990"});
            } catch (const TurnLeft&) {
                left = true;
            }
        });
        EXPECT_SCRIPT(runner(), std::string("click cmdCall\ndialog \"Cohort Selection for KINGROUP\"\n  ") + key +
                                    "\nexpect form Form12 unloaded\n");
        EXPECT_TRUE(left) << key;
    }
}

TEST_F(SelectionTest, EmptyPopulationPickIsTurnedDownAndAskedAgain) {
    loadTable(session(), {{"Pop", "L", "L"}, {"A", "1", "1"}, {"B", "1", "1"}});
    layout(1, 2, 2);
    option(kPopCol, 1);
    dataset::popCount(session());
    std::vector<std::string> chosen;
    onCall(session(), [this, &chosen] {
        chosen = dataset::choosePopulations(session(), "Population Selection for GENEPOP").chosen;
    });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Population Selection for GENEPOP"
  expect lstCohorts items "A|B"
  click cmdSelCohort
msgbox "Data Error" "No population was moved to \"Use\", so GENEPOP would have no individuals to write.\r\rMove the populations to write into \"Use\", or close this window to create no file for GENEPOP." exclamation OK -> OK
dialog "Population Selection for GENEPOP"
  expect lstCohorts items "A|B"
  click cmdParentAdd
  click cmdSelCohort
)");
    EXPECT_EQ(chosen, (std::vector<std::string>{"A"}));
}

TEST_F(SelectionTest, SexCodesAreKeptAsPicks) {
    session().data.sexIDs.sexIDList = {"", "M", "F", "U"};
    session().data.sexIDs.sexIDNum = 3;
    onCall(session(), [this] { answer = dataset::chooseSexCodes(session(), "Sex Identification for CERVUS"); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Sex Identification for CERVUS"
  click cmdParentAdd
  highlight lstCohorts "U"
  click cmdOffspringAdd
  click cmdSelCohort
)");
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"M"}));
    EXPECT_EQ(answer.second, (std::vector<std::string>{"F", "U"}));
}

TEST_F(SelectionTest, AUseNeverInheritsADisabledListFromADialogLeftLoaded) {
    auto& stale = session().form<dataset::SelectionDialog>();
    stale.setSecondTargetEnabled(false);
    stale.lstParents.setEnabled(false);
    stale.lstParents.addItem("old");
    call([](Session& s) { return dataset::splitCohorts(s, "Cohort Identification for PAPA", {"1990"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Cohort Identification for PAPA"
  expect lstParents items ""
  expect lstParents enabled
  expect lstOffspring enabled
  expect cmdOffspringAdd enabled
  expect cmdOffspringRemAll enabled
  click cmdOffspringAdd
  click cmdSelCohort
)");
    EXPECT_EQ(answer.second, (std::vector<std::string>{"1990"}));
}

TEST_F(SelectionTest, GroupStructureStartsWithEveryPopulationInGroupOne) {
    call([](Session& s) { return dataset::chooseGroupStructure(s, {"A", "B", "C"}); });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Group Structure for ARLEQUIN"
  expect lstParents items "A|B|C"
  expect lstParents highlighted "A"
  expect lstCohorts items ""
  expect lstOffspring enabled
  highlight lstParents "A"
  highlight lstParents "B" "C"
  click cmdParentRem
  expect lstCohorts items "B|C"
  click cmdSelCohort
)");
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"A"}));
    EXPECT_EQ(answer.source, (std::vector<std::string>{"B", "C"}));
}

// Every named use labels the dialog its own way and sets the second list.
struct UseCase {
    const char* name;
    std::function<Selection(Session&)> open;
    const char* caption;
    const char* source;
    const char* first;
    const char* second;
    const char* accept;
    bool secondEnabled;
};

class SelectionUses : public SelectionTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(SelectionUses, LabelsAndTargets) {
    const auto& c = GetParam();
    call(c.open);
    std::string state = c.secondEnabled ? "enabled" : "disabled";
    std::string script = std::string("click cmdCall\ndialog \"") + c.caption + "\"\n" +
                         "expect lblCohorts caption \"" + c.source + "\"\n" + "expect lblMale caption \"" + c.first +
                         "\"\n" + "expect lblFemale caption \"" + c.second + "\"\n" +
                         "expect cmdSelCohort caption \"" + c.accept + "\"\n" + "expect lstParents enabled\n" +
                         "expect cmdParentAddAll enabled\n" + "expect lstOffspring " + state + "\n" +
                         "expect cmdOffspringAdd " + state + "\nexpect cmdOffspringAddAll " + state +
                         "\nexpect cmdOffspringRem " + state + "\nexpect cmdOffspringRemAll " + state +
                         "\nexpect cmdParentAdd tooltip \"Add all highlighted selections\"\n"
                         "expect cmdOffspringRemAll tooltip \"Remove all selections\"\n"
                         "click cmdParentAddAll\nclick cmdSelCohort\n";
    EXPECT_SCRIPT(runner(), script);
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"x", "y"}));
}

const std::vector<std::string> kXY{"x", "y"};

INSTANTIATE_TEST_SUITE_P(
    NamedUses, SelectionUses,
    ::testing::Values(
        UseCase{"population", [](Session& s) { return dataset::choosePopulations(s, "Select 2 Populations For IM", kXY); },
                "Select 2 Populations For IM", "Populations", "Use", "", "Select Populations", false},
        UseCase{"cohort", [](Session& s) { return dataset::chooseCohorts(s, "Cohort selection for COLONY V1", kXY); },
                "Cohort selection for COLONY V1", "Cohorts", "Use", "", "Select Cohorts", false},
        UseCase{"sampleOrder", [](Session& s) { return dataset::chooseSamples(s, "Cohort Selection for MARK", kXY); },
                "Cohort Selection for MARK", "Samples", "Use", "", "Select Samples", false},
        UseCase{"cohortSplit",
                [](Session& s) {
                    return dataset::splitCohorts(s, "Cohort Identification for GIMLET", kXY, "Both Parent and Offspring");
                },
                "Cohort Identification for GIMLET", "Both Parent and Offspring", "Parents", "Offspring",
                "Select Cohorts", true},
        UseCase{"sexCodes",
                [](Session& s) {
                    s.data.sexIDs.sexIDList = {"", "x", "y"};
                    s.data.sexIDs.sexIDNum = 2;
                    return dataset::chooseSexCodes(s, "Sex Identification for COLONY V2", "Both");
                },
                "Sex Identification for COLONY V2", "Both", "Male", "Female", "Select IDs", true},
        UseCase{"twoRoles",
                [](Session& s) {
                    return dataset::chooseTwoRoles(s,
                                                   {"Population Identification for MLNE", "Populations", "Source",
                                                    "Focal", "Select Populations"},
                                                   kXY);
                },
                "Population Identification for MLNE", "Populations", "Source", "Focal", "Select Populations", true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace moltra::test
