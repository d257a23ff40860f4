#pragma once
// "Output Selections" (Form10): the program check boxes under their
// category headings, the output folder and base file name, and the run
// button.
#include <string>
#include <vector>

#include "session/program_headings.h"
#include "ui/form.h"

namespace moltra {

class Session;

class OutputForm : public ui::Form {
public:
    explicit OutputForm(Session& session);

    void formLoad() override;
    void formUnload() override;

    // Whether any program box is ticked.
    bool anyTicked() const;

    ui::ControlArray<ui::CheckBox> chkProgram;

    ui::Label Label8{*this, "Label8", heading::kQuantitative};
    ui::Label Label5{*this, "Label5", heading::kSibship};
    ui::Label Label6{*this, "Label6", heading::kParentage};
    ui::Label Label7{*this, "Label7", heading::kMultiPurpose};
    ui::Label Label4{*this, "Label4", heading::kSpecialized};
    ui::Label Label9{*this, "Label9", heading::kMarkRecapture};
    ui::Label Label1{*this, "Label1", heading::kEffectiveSize};

    ui::Button cmdSelect{*this, "cmdSelect", "Select All"};
    ui::Button cmdDeselect{*this, "cmdDeselect", "Deselect All"};
    ui::Label Label2{*this, "Label2", "Output Folder:"};
    ui::TextBox txtFolder{*this, "txtFolder"};
    ui::Button cmdInputFolder{*this, "cmdInputFolder", "<"};
    ui::Button cmdChangeFolder{*this, "cmdChangeFolder", "Change"};
    ui::Label Label3{*this, "Label3", "Output Filename:"};
    ui::TextBox txtFilename{*this, "txtFilename"};
    ui::Button cmdCancel{*this, "cmdCancel", "<-Back"};
    ui::Button cmdProceed{*this, "cmdProceed", "MOLTRA"};

private:
    std::vector<ui::CheckBox*> boxes();
    void run();

    Session& session_;
};

// Presets the output folder and base file name from the current input of
// the raw-data form: the worksheet or table name fills an empty name
// box; a text input resets name and folder whenever its base name changes.
void load10(Session& session);
// Sets the output folder to the raw-file browser's folder.
void inputFolder(Session& session);

// Sets a box's text and makes its tooltip repeat it.
void setWithTooltip(ui::TextBox& box, const std::string& text);

}  // namespace moltra
