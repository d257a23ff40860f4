#include "dataset/selection_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "session/session.h"

namespace moltra::dataset {

namespace {

// Appends items at the end of a list. The highlights of the items already
// there stay as they were.
void append(ui::ListBox& list, const std::vector<std::string>& items) {
    std::vector<char> highlighted;
    for (int i = 0; i < list.listCount(); ++i) highlighted.push_back(list.selected(i) ? 1 : 0);
    for (const std::string& item : items) list.addItem(item);
    for (int i = 0; i < static_cast<int>(highlighted.size()); ++i)
        if (highlighted[static_cast<std::size_t>(i)]) list.setSelected(i, true);
}

// Takes the highlighted items out of a list, in their order; the others
// stay, in their order and none highlighted.
std::vector<std::string> takeHighlighted(ui::ListBox& list) {
    std::vector<std::string> taken, kept;
    for (int i = 0; i < list.listCount(); ++i) (list.selected(i) ? taken : kept).push_back(list.item(i));
    list.clear();
    for (const std::string& item : kept) list.addItem(item);
    return taken;
}

std::vector<std::string> takeAll(ui::ListBox& list) {
    std::vector<std::string> taken = list.items();
    list.clear();
    return taken;
}

}  // namespace

SelectionDialog::SelectionDialog(Session& session) : ui::Form(session.host(), "Form12", "Cohort Selection") {
    setLeavable();
    for (ui::ListBox* list : {&lstParents, &lstCohorts, &lstOffspring}) list->setMultiSelect(ui::ListBox::Multi::Simple);
    for (ui::Button* b : {&cmdParentAdd, &cmdOffspringAdd}) b->setTooltip("Add all highlighted selections");
    for (ui::Button* b : {&cmdParentAddAll, &cmdOffspringAddAll}) b->setTooltip("Add all selections");
    for (ui::Button* b : {&cmdParentRem, &cmdOffspringRem}) b->setTooltip("Remove all highlighted selections");
    for (ui::Button* b : {&cmdParentRemAll, &cmdOffspringRemAll}) b->setTooltip("Remove all selections");

    setDefaultButton(&cmdSelCohort);
    cmdParentAdd.onClick = [this] { add(lstParents); };
    cmdParentAddAll.onClick = [this] { addAll(lstParents); };
    cmdParentRem.onClick = [this] { remove(lstParents); };
    cmdParentRemAll.onClick = [this] { removeAll(lstParents); };
    cmdOffspringAdd.onClick = [this] { add(lstOffspring); };
    cmdOffspringAddAll.onClick = [this] { addAll(lstOffspring); };
    cmdOffspringRem.onClick = [this] { remove(lstOffspring); };
    cmdOffspringRemAll.onClick = [this] { removeAll(lstOffspring); };
    cmdSelCohort.onClick = [this] { hide(); };

    setLayout(ui::column({
        ui::row({
            ui::column({ui::widget(lblMale), ui::widget(lstParents)}),
            ui::column({ui::stretch(), ui::widget(cmdParentAdd), ui::widget(cmdParentAddAll), ui::widget(cmdParentRem),
                        ui::widget(cmdParentRemAll), ui::stretch()}),
            ui::column({ui::widget(lblCohorts), ui::widget(lstCohorts)}),
            ui::column({ui::stretch(), ui::widget(cmdOffspringAdd), ui::widget(cmdOffspringAddAll),
                        ui::widget(cmdOffspringRem), ui::widget(cmdOffspringRemAll), ui::stretch()}),
            ui::column({ui::widget(lblFemale), ui::widget(lstOffspring)}),
        }),
        ui::row({ui::stretch(), ui::widget(cmdSelCohort), ui::stretch()}),
    }));
}

void SelectionDialog::setSecondTargetEnabled(bool enabled) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lstOffspring, &cmdOffspringAdd, &cmdOffspringAddAll,
                                                              &cmdOffspringRem, &cmdOffspringRemAll})
        c->setEnabled(enabled);
}

bool SelectionDialog::cameInBulk(const ui::ListBox& target, const std::string& item) const {
    return std::find(bulk_.begin(), bulk_.end(), std::pair<const ui::ListBox*, std::string>(&target, item)) != bulk_.end();
}

void SelectionDialog::moved(const ui::ListBox& target, const std::vector<std::string>& items, bool inBulk) {
    for (const std::string& item : items) {
        std::erase(bulk_, std::pair<const ui::ListBox*, std::string>(&target, item));
        if (inBulk) bulk_.emplace_back(&target, item);
    }
}

void SelectionDialog::add(ui::ListBox& target) {
    if (lstCohorts.listCount() > 0) {
        std::vector<std::string> items = takeHighlighted(lstCohorts);
        moved(target, items, false);
        append(target, items);
    }
    if (lstCohorts.listCount() > 0) lstCohorts.setSelected(0, true);
}

void SelectionDialog::addAll(ui::ListBox& target) {
    if (lstCohorts.listCount() > 0) {
        std::vector<std::string> items = takeAll(lstCohorts);
        moved(target, items, true);
        append(target, items);
        target.setListIndex(-1);
    }
    target.setFocus();
}

void SelectionDialog::remove(ui::ListBox& target) {
    if (target.listCount() == 0) return;
    std::vector<std::string> items = takeHighlighted(target);
    moved(target, items, false);
    append(lstCohorts, items);
    if (lstCohorts.listCount() > 0) lstCohorts.setSelected(0, true);
}

void SelectionDialog::removeAll(ui::ListBox& target) {
    if (target.listCount() > 0) {
        std::vector<std::string> items = takeAll(target);
        moved(target, items, false);
        append(lstCohorts, items);
        target.setListIndex(-1);
        lstCohorts.setListIndex(0);
    }
    lstCohorts.setFocus();
}

}  // namespace moltra::dataset
