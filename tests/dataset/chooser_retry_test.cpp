// Choosers that insist on a pick show the dialog again, lists as the user
// left them, until the pick is accepted.
#include <functional>

#include "dataset/choosers.h"
#include "dataset/dataset_fixture.h"

namespace moltra::test {
namespace {

using dataset::Selection;

// The chooser's accept callback decides whether the dialog closes. The tests drive the dialog with
// a script and then read what the chooser returned.
class ChooserRetryTest : public DatasetTest {
protected:
    // The chooser runs when the script clicks cmdCall, after this method has returned, so the
    // handler keeps its own copy of it. The result lands in answer only once the chooser returns,
    // that is, after an accepted pick.
    void call(std::function<Selection(Session&)> chooser) {
        onCall(session(), [this, chooser] { answer = chooser(session()); });
    }
    Selection answer;
    int asked = 0;
};

// One click on cmdParentAdd moves a single entry even though A and C are highlighted: C goes first
// and is refused, and the second showing adds A. The pick therefore reads C, A in the order of
// adding, not of the list.
TEST_F(ChooserRetryTest, ARefusedPickShowsTheDialogAgainAsTheUserLeftIt) {
    call([this](Session& s) {
        return dataset::choosePopulations(s, "Pick Two", {"A", "B", "C"}, [&](const Selection& pick) {
            ++asked;
            if (pick.chosen.size() == 2) return true;
            s.host().msgBox("Please select two populations.", ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "Two");
            return false;
        });
    });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Pick Two"
  highlight lstCohorts "A" "C"
  click cmdParentAdd
  click cmdSelCohort
msgbox "Two" "Please select two populations." exclamation OK -> OK
dialog "Pick Two"
  expect lstParents items "C"
  expect lstCohorts items "A|B"
  expect lstOffspring disabled
  click cmdParentAdd
  click cmdSelCohort
expect form Form12 unloaded
)");
    // One refused and one accepted showing: the callback runs once for each click on cmdSelCohort.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(answer.source, (std::vector<std::string>{"B"}));
}

// The callback refuses while the second role is empty. A stays in the first list after the
// refusal, so the second showing only has to move the remaining B and C.
TEST_F(ChooserRetryTest, TwoRolesKeepBothListsBetweenShowings) {
    call([](Session& s) {
        return dataset::chooseTwoRoles(s, {"Roles", "Populations", "Source", "Focal", "Select Populations"},
                                       {"A", "B", "C"}, [&](const Selection& pick) {
                                           if (!pick.second.empty()) return true;
                                           s.host().msgBox("There must be a focal population.", ui::MsgButtons::OK,
                                                           ui::MsgIcon::Information, "No Focal Population");
                                           return false;
                                       });
    });
    EXPECT_SCRIPT(runner(), R"(
click cmdCall
dialog "Roles"
  click cmdParentAdd
  click cmdSelCohort
msgbox "No Focal Population" "There must be a focal population." information OK -> OK
dialog "Roles"
  expect lstParents items "A"
  expect lstOffspring enabled
  click cmdOffspringAddAll
  click cmdSelCohort
)");
    EXPECT_EQ(answer.chosen, (std::vector<std::string>{"A"}));
    EXPECT_EQ(answer.second, (std::vector<std::string>{"B", "C"}));
}

}  // namespace
}  // namespace moltra::test
