#pragma once
// The program's shared state: the host, the raw table and every derived
// table, and the forms. A form is loaded (created in its design state) when
// first used and discarded when unloaded; the next use loads it afresh.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/raw_columns.h"
#include "core/raw_data_spec.h"
#include "core/raw_table.h"
#include "session/run_state.h"
#include "session/tables.h"
#include "ui/host.h"

// Only the files that use a form include the form layer (ui/form.h); the
// session holds its forms by pointer, and its templates reach a form only
// through its own type F.
namespace moltra::ui {
class Form;
}

namespace moltra {

class Session {
public:
    explicit Session(ui::Host& host);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ui::Host& host() { return *host_; }

    // The form of type F, loaded now if it is not loaded. F is constructed
    // with (Session&) and its formLoad() runs once.
    template <class F>
    F& form() {
        auto& slot = forms_[std::type_index(typeid(F))];
        if (!slot) {
            auto made = std::make_unique<F>(*this);
            F& f = *made;
            slot = std::move(made);
            adopt(f);
            f.formLoad();
            return f;
        }
        return static_cast<F&>(*slot);
    }
    // The form of type F if it is loaded, else nullptr.
    template <class F>
    F* loaded() {
        auto it = forms_.find(std::type_index(typeid(F)));
        return it == forms_.end() || !it->second ? nullptr : static_cast<F*>(it->second.get());
    }
    // Unloads the form of that name if it is loaded ("Form6").
    void unloadByName(const std::string& name);
    std::vector<ui::Form*> loadedForms() const;
    // Discards unloaded forms. The event loop calls it between events, so a
    // form may unload itself inside its own handler.
    void collectGarbage();

    // The raw-data settings, read from the raw-data form's controls.
    RawDataSpec spec();
    // The raw-data columns a writer takes, read now: the heading, population
    // and identifier columns, and the optional ones named in `extras`.
    RawColumns columns(unsigned extras = 0) { return RawColumns::read(spec(), table.lastRow(), extras); }

    // The imported table and its bounds (rawData, lastRow, colCount, missingCode).
    RawTable table;
    // The tables derived from it: population runs, allele lists, cohort
    // lists and value lists (src/dataset/).
    Tables data;

    // What the run dispatch sets for the writers: the program table and the
    // parent/offspring answer.
    RunState run;

private:
    void adopt(ui::Form& form);

    ui::Host* host_;
    std::unordered_map<std::type_index, std::unique_ptr<ui::Form>> forms_;
    std::vector<std::unique_ptr<ui::Form>> unloaded_;
};

}  // namespace moltra
