#pragma once
// The selection dialog (Form12): one source list in the middle and two
// target lists left and right, with four move buttons for each target. The
// dialog knows nothing of what the items mean; the choosers (choosers.h)
// relabel and fill it for each use.
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

namespace moltra {
class Session;
}

namespace moltra::dataset {

class SelectionDialog : public ui::Form {
public:
    explicit SelectionDialog(Session& session);

    ui::Label lblMale{*this, "lblMale", "Parents"};
    ui::Label lblCohorts{*this, "lblCohorts", "Cohorts"};
    ui::Label lblFemale{*this, "lblFemale", "Offspring"};
    ui::ListBox lstParents{*this, "lstParents"};
    ui::ListBox lstCohorts{*this, "lstCohorts"};
    ui::ListBox lstOffspring{*this, "lstOffspring"};
    ui::Button cmdParentAdd{*this, "cmdParentAdd", "<"};
    ui::Button cmdParentAddAll{*this, "cmdParentAddAll", "<<"};
    ui::Button cmdParentRem{*this, "cmdParentRem", ">"};
    ui::Button cmdParentRemAll{*this, "cmdParentRemAll", ">>"};
    ui::Button cmdOffspringAdd{*this, "cmdOffspringAdd", ">"};
    ui::Button cmdOffspringAddAll{*this, "cmdOffspringAddAll", ">>"};
    ui::Button cmdOffspringRem{*this, "cmdOffspringRem", "<"};
    ui::Button cmdOffspringRemAll{*this, "cmdOffspringRemAll", "<<"};
    ui::Button cmdSelCohort{*this, "cmdSelCohort", "Select Cohorts"};

    // Enables or disables the second target list with its four buttons.
    void setSecondTargetEnabled(bool enabled);

    // Whether the item came into the target list with all the others (its
    // add-all button) rather than on its own: an item the user cannot see,
    // such as the empty sex code, is then not taken as picked on purpose.
    bool cameInBulk(const ui::ListBox& target, const std::string& item) const;
    // Forgets how the items came; the choosers call it when they fill the lists.
    void forgetBulk() { bulk_.clear(); }

private:
    void moved(const ui::ListBox& target, const std::vector<std::string>& items, bool inBulk);
    void add(ui::ListBox& target);
    void addAll(ui::ListBox& target);
    void remove(ui::ListBox& target);
    void removeAll(ui::ListBox& target);

    std::vector<std::pair<const ui::ListBox*, std::string>> bulk_;
};

}  // namespace moltra::dataset
