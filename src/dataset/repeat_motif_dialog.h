#pragma once
// The repeat-motif dialog (Form13): one row per locus, up to 96, where the
// user corrects the inferred repeat motif lengths before the writers run.
#include <array>
#include <cstdint>

#include "ui/form.h"

namespace moltra {
class Session;
}

namespace moltra::dataset {

class RepeatMotifDialog : public ui::Form {
public:
    static constexpr int kRows = 96;
    static constexpr int kRowsPerColumn = 24;

    explicit RepeatMotifDialog(Session& session);

    // Fills the rows from repeatSize (fillRepeat) and shows one row per locus.
    void loadForm13();
    // Sets row i's box to a length the program knows to be sound.
    void setRepeat(int i, std::int32_t size);

    ui::ControlArray<ui::Label> lblLocus;
    ui::ControlArray<ui::Button> cmdDown;
    ui::ControlArray<ui::TextBox> txtRepeat;
    ui::ControlArray<ui::Button> cmdUp;
    ui::Button cmdAccept{*this, "cmdAccept", "Proceed"};

private:
    // The length row i held before the user's edit, restored when the edit
    // is refused.
    std::array<std::int32_t, kRows> lastGood_{};
    Session& session_;
};

}  // namespace moltra::dataset
