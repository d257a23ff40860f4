#include "dataset/parent_offspring_dialog.h"

#include "core/run_failure.h"
#include "session/session.h"

namespace moltra::dataset {

ParentOffspringDialog::ParentOffspringDialog(Session& session)
    : ui::Form(session.host(), "Form14", "Data Specifications") {
    setLeavable();
    optParOff.setValue(true);
    cmdParOff.onClick = [this] { hide(); };
    setDefaultButton(&cmdParOff);
    setLayout(ui::column({
        ui::widget(Label1),
        ui::group(Frame1, {ui::widget(optPar), ui::widget(optOff), ui::widget(optParOff)}),
        ui::row({ui::stretch(), ui::widget(cmdParOff), ui::stretch()}),
    }));
}

ParentOffspring askParentOffspring(Session& session) {
    if (auto* stale = session.loaded<ParentOffspringDialog>()) stale->unload();
    auto& dialog = session.form<ParentOffspringDialog>();
    dialog.showModal();
    if (dialog.left()) {
        dialog.unload();
        throw TurnLeft{};
    }
    const ParentOffspring mode = dialog.optPar.value()   ? ParentOffspring::Parents
                                 : dialog.optOff.value() ? ParentOffspring::Offspring
                                                         : ParentOffspring::Both;
    dialog.unload();
    return mode;
}

}  // namespace moltra::dataset
