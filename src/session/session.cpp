#include "session/session.h"

#include "session/top_forms.h"
#include "ui/form.h"

namespace moltra {

Session::Session(ui::Host& host) : host_(&host) {}

Session::~Session() {
    // Forms refer to the session in their handlers; drop them first.
    for (auto& [type, form] : forms_)
        if (form) form->onUnloaded = nullptr;
    forms_.clear();
    unloaded_.clear();
}

void Session::adopt(ui::Form& form) {
    form.onUnloaded = [this](ui::Form& f) {
        for (auto& [type, slot] : forms_) {
            if (slot.get() == &f) {
                unloaded_.push_back(std::move(slot));
                forms_.erase(type);
                return;
            }
        }
    };
}

void Session::unloadByName(const std::string& name) {
    for (auto& [type, slot] : forms_) {
        if (slot && slot->name() == name) {
            slot->unload();
            return;
        }
    }
}

std::vector<ui::Form*> Session::loadedForms() const {
    std::vector<ui::Form*> out;
    for (auto& [type, slot] : forms_)
        if (slot) out.push_back(slot.get());
    return out;
}

void Session::collectGarbage() { unloaded_.clear(); }

RawDataSpec Session::spec() { return RawDataSpec(rawDataOptions(*this)); }

}  // namespace moltra
