#pragma once
// The parent/offspring dialog (Form14): whether the data hold parents only,
// offspring only, or both.
#include "session/run_state.h"
#include "ui/form.h"

namespace moltra {
class Session;
}

namespace moltra::dataset {

class ParentOffspringDialog : public ui::Form {
public:
    explicit ParentOffspringDialog(Session& session);

    ui::Label Label1{*this, "Label1", "The data specified for use contains the following:"};
    ui::Frame Frame1{*this, "Frame1", ""};
    ui::OptionButton optPar{*this, "optPar", "Parent Data Only", "parOff"};
    ui::OptionButton optOff{*this, "optOff", "Offspring Data Only", "parOff"};
    ui::OptionButton optParOff{*this, "optParOff", "Parent and Offspring Data", "parOff"};
    ui::Button cmdParOff{*this, "cmdParOff", "Proceed"};
};

// Loads the dialog fresh, shows it modally and unloads it, and returns the
// option the user left ticked. The run dispatch keeps the answer in the run
// state (session.run.parentOffspring). A dialog the user leaves throws
// TurnLeft.
ParentOffspring askParentOffspring(Session& session);

}  // namespace moltra::dataset
