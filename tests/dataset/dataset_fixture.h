#pragma once
// Tables built directly in a test, with the raw-data options set on
// the raw-data form as a user would, and a caller form whose button
// opens a dialog from inside a session script.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/spec_form.h"
#include "session/session.h"
#include "support/session_runner.h"
#include "ui/form.h"

namespace moltra::test {

// Cell markers for the table builder.
inline const std::string kNull = "\x01null";        // a database null
inline const std::string kNothing = "\x01nothing";  // a cell the input never reached

using Rows = std::vector<std::vector<std::string>>;

// Row 1 of the table is rows[0]; colCount is the longest row.
inline void loadTable(Session& session, const Rows& rows, const std::string& missingCode = "0") {
    std::size_t cols = 0;
    for (const auto& r : rows) cols = std::max(cols, r.size());
    session.table.reset(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(cols));
    session.table.setMissingCode(missingCode);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto row = static_cast<std::int32_t>(r + 1), col = static_cast<std::int32_t>(c + 1);
            const std::string& cell = rows[r][c];
            if (cell == kNull)
                session.table.setNull(row, col);
            else if (cell != kNothing)
                session.table.setText(row, col, cell);
        }
}

// Ticks each option on the raw-data form and puts its number in its box,
// in the order given (a tick runs its change handler at once); a number
// of 0 leaves that option as it is.
inline void tickOptions(Session& session, std::initializer_list<std::pair<int, int>> options) {
    auto& spec = session.form<SpecForm>();
    for (auto [opt, value] : options) {
        if (value <= 0) continue;
        spec.chkOpt[opt].setValue(1);
        spec.box(opt)->setText(std::to_string(value));
    }
}

// One column of a table as texts, rows first..last.
inline std::vector<std::string> column(Session& session, std::int32_t col, std::int32_t first) {
    std::vector<std::string> out;
    for (std::int32_t r = first; r <= session.table.lastRow(); ++r) out.emplace_back(session.table.text(r, col));
    return out;
}

class DatasetTest : public ::testing::Test {
protected:
    Session& session() { return runner_.session(); }
    SessionRunner& runner() { return runner_; }
    SpecForm& specForm() { return session().form<SpecForm>(); }

    // Ticks an option and puts a number (or any text) in its box.
    void option(int opt, int value) { option(opt, std::to_string(value)); }
    void option(int opt, const std::string& boxText) {
        specForm().chkOpt[opt].setValue(1);
        if (ui::TextBox* box = specForm().box(opt)) box->setText(boxText);
    }
    // Ticks each option with its number, in the order given.
    void options(std::initializer_list<std::pair<int, int>> ticks) {
        for (auto [opt, value] : ticks) option(opt, value);
    }
    // Unticks an option; its box keeps its text.
    void untick(int opt) { specForm().chkOpt[opt].setValue(0); }
    // Loci, first data row and first allele column, always ticked.
    void layout(int loci, int firstDataRow, int firstAllele) {
        option(kLociNum, loci);
        option(kFirstDataRow, firstDataRow);
        option(kFirstAllele, firstAllele);
    }

private:
    SessionRunner runner_;
};

// A form with one button that runs a test's action: the way a session
// script reaches a dialog that the program opens from its own code.
class DialogCaller : public ui::Form {
public:
    explicit DialogCaller(Session& session) : ui::Form(session.host(), "FormCaller", "Caller") {}
    ui::Button cmdCall{*this, "cmdCall", "Call"};
};

inline void onCall(Session& session, std::function<void()> action) {
    auto& caller = session.form<DialogCaller>();
    caller.cmdCall.onClick = std::move(action);
    caller.show();
}

}  // namespace moltra::test
