#pragma once
// "Population Names" (Form16): while a GENEPOP, FSTAT or PEDIGREE file is
// converted, the user names its populations, one box per population, up to
// 45. With more populations the dialog is not shown and they are named
// "Pop-1", "Pop-2", ...
#include <cstdint>
#include <string>

#include "ui/form.h"

namespace moltra {
class Session;
}

namespace moltra::conversion {

class PopulationNamesDialog : public ui::Form {
public:
    static constexpr int kRows = 45;
    static constexpr int kRowsPerColumn = 15;

    explicit PopulationNamesDialog(Session& session);

    // fillPop: shows one row per population, or, beyond 45, tells the user
    // and gives every population its generic name.
    void formLoad() override;

    ui::ControlArray<ui::Label> lblPop;
    ui::ControlArray<ui::TextBox> txtPop;
    ui::Button cmdAccept{*this, "cmdAccept", "Proceed"};

private:
    // fillPopArray: the boxes' texts become popIDs 1 to popNum.
    void fillPopArray();

    Session& session_;
};

// What a reader does to have its populations named: popNum populations,
// the dialog captioned `source` followed by " Population Names", shown
// modally when it has a row for each; popIDs 1 to popNum hold the names
// afterwards and the dialog is closed. A dialog the user leaves (close box,
// Escape) is a ConversionRefusal that says so.
void namePopulations(Session& session, std::int64_t popNum, const std::string& source);

}  // namespace moltra::conversion
