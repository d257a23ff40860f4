#include "app/output_form.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "app/destination_dialog.h"
#include "app/file_creation.h"
#include "app/spec_form.h"
#include "app/start_form.h"
#include "session/messages.h"
#include "session/program_table.h"
#include "session/session.h"

namespace moltra {

namespace {

// The boxes in `column` of `heading` from top to bottom, as the table places them.
std::vector<int> boxesUnder(const ProgramTable& programs, std::string_view heading, int column) {
    std::vector<int> boxes;
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& entry = programs[static_cast<std::size_t>(i)];
        if (entry.heading == heading && entry.column == column) boxes.push_back(i);
    }
    std::stable_sort(boxes.begin(), boxes.end(), [&](int a, int b) {
        return programs[static_cast<std::size_t>(a)].order < programs[static_cast<std::size_t>(b)].order;
    });
    return boxes;
}

// Typing into a box that has the focus replaces up to this many characters.
constexpr int kFocusSelection = 200;

// The dialogs a run may leave loaded, unloaded in this order once it is over.
constexpr const char* kRunDialogs[] = {"Form11", "Form12", "Form13", "Form14", "Form15", "Form16", "Form17"};

// The text before the first ".", or the whole name.
std::string baseNameOf(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

}  // namespace

void setWithTooltip(ui::TextBox& box, const std::string& text) {
    box.setText(text);
    box.setTooltip(text);
}

OutputForm::OutputForm(Session& session) : ui::Form(session.host(), "Form10", "Output Selections"), session_(session) {
    const ProgramTable& programs = *session.run.programs;
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& entry = programs[static_cast<std::size_t>(i)];
        ui::CheckBox& box = chkProgram.add(*this, "chkProgram", entry.caption, i);
        box.setEnabled(entry.writer != nullptr);
        box.onKeyPress = [&box](int key) {
            if (key == ui::kKeyEnter) box.setValue(box.value() != 0 ? 0 : 1);
        };
    }
    cmdInputFolder.setTooltip("Make path equal the input file folder");

    cmdSelect.onClick = [this] {
        // A box whose program cannot be written stays unticked.
        for (ui::CheckBox* box : boxes())
            if (box->enabled()) box->setValue(1);
    };
    cmdDeselect.onClick = [this] {
        for (ui::CheckBox* box : boxes()) box->setValue(0);
    };
    for (ui::TextBox* box : {&txtFolder, &txtFilename})
        box->onGotFocus = [box] { box->setSelection(0, kFocusSelection); };
    cmdInputFolder.onClick = [this] { inputFolder(session_); };
    cmdChangeFolder.onClick = [this] { openDestinationDialog(session_, {txtFolder}); };
    cmdCancel.onClick = [this] {
        hide();
        session_.form<SpecForm>().show();
    };
    cmdProceed.onClick = [this] { run(); };

    auto boxColumn = [&](std::string_view heading, int column) {
        std::vector<ui::Layout> items;
        for (int i : boxesUnder(programs, heading, column)) items.push_back(ui::widget(chkProgram[i]));
        return items;
    };
    // A heading's label, its boxes below.
    auto under = [&](ui::Label& label, std::string_view heading) {
        std::vector<ui::Layout> items{ui::widget(label)};
        for (auto& item : boxColumn(heading, 1)) items.push_back(std::move(item));
        return ui::column(std::move(items));
    };
    std::vector<ui::Layout> fifth = boxColumn(heading::kSpecialized, 2);
    fifth.push_back(under(Label9, heading::kMarkRecapture));
    fifth.push_back(ui::stretch());
    setLayout(ui::column({
        ui::row({
            ui::column({under(Label8, heading::kQuantitative), under(Label5, heading::kSibship), ui::stretch()}),
            ui::column({under(Label6, heading::kParentage), ui::stretch()}),
            ui::column({under(Label7, heading::kMultiPurpose), ui::stretch()}),
            ui::column({
                // One heading centred over both of its columns.
                ui::row({ui::stretch(), ui::widget(Label4), ui::stretch()}),
                ui::row({ui::column({ui::column(boxColumn(heading::kSpecialized, 1)), ui::stretch()}),
                         ui::column(std::move(fifth))}),
            }),
            ui::column({under(Label1, heading::kEffectiveSize), ui::stretch()}),
        }),
        ui::row({ui::widget(cmdDeselect), ui::widget(cmdSelect), ui::stretch()}),
        ui::row({ui::widget(Label2), ui::widget(txtFolder), ui::widget(cmdChangeFolder), ui::widget(cmdInputFolder)}),
        ui::row({ui::widget(Label3), ui::widget(txtFilename)}),
        ui::row({ui::stretch(), ui::widget(cmdCancel), ui::widget(cmdProceed), ui::stretch()}),
    }));
}

std::vector<ui::CheckBox*> OutputForm::boxes() {
    std::vector<ui::CheckBox*> out;
    for (int i = 0; i < chkProgram.size(); ++i) out.push_back(&chkProgram[i]);
    return out;
}

bool OutputForm::anyTicked() const {
    for (int i = 0; i < chkProgram.size(); ++i)
        if (chkProgram[i].value() == 1) return true;
    return false;
}

void OutputForm::formLoad() { load10(session_); }

void OutputForm::formUnload() {
    // The close box of the visible form leads back to the raw-data form.
    if (visible())
        if (SpecForm* spec = session_.loaded<SpecForm>()) spec->show();
}

void OutputForm::run() {
    if (!anyTicked()) {
        inform(host(), "No Programs Selected", "You have not selected any programs to create files for.");
        return;
    }
    std::optional<RunStepFailure> failure;
    bool ran = false;
    try {
        ran = fileCreation(session_);
    } catch (const RunStepFailure& e) {
        failure = e;
    }
    // A failure may have left a dialog open: close them all before saying so.
    for (const char* name : kRunDialogs) session_.unloadByName(name);
    if (failure) {
        // The form stays, ticks, folder and name as they were, so the user
        // can mend the cause and run again.
        reportRunFailure(session_, *failure);
        return;
    }
    // Stopped at a dialog of the preparation: the form stays as well.
    if (!ran) return;
    hide();
    session_.form<StartForm>().show();
    host().beep();
}

void load10(Session& session) {
    SpecForm& spec = session.form<SpecForm>();
    OutputForm& form = session.form<OutputForm>();
    auto presetFromChooser = [&](const std::string& name) {
        if (!form.txtFilename.text().empty()) return;
        form.txtFilename.setText(name);
        form.txtFolder.setText(spec.Dir1.path());
    };
    switch (static_cast<FileType>(spec.cmbFileType.listIndex())) {
        case FileType::Excel: presetFromChooser(spec.excelSheet); break;
        case FileType::Access: presetFromChooser(spec.accessSource); break;
        default: {
            std::string base = baseNameOf(spec.File1.fileName());
            if (base != form.txtFilename.text()) {
                form.txtFilename.setText(base);
                form.txtFolder.setText(spec.Dir1.path());
            }
        }
    }
    form.txtFolder.setTooltip(form.txtFolder.text());
    form.txtFilename.setTooltip(form.txtFilename.text());
    // The first program box leads the form's tab order.
    if (form.chkProgram[0].usable()) form.chkProgram[0].setFocus();
}

void inputFolder(Session& session) {
    setWithTooltip(session.form<OutputForm>().txtFolder, session.form<SpecForm>().Dir1.path());
}

}  // namespace moltra
