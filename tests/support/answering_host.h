#pragma once
// A host that answers every box at once, the same way each time, for the
// tests that run writers and readers without a session script: a Yes/No
// question gets `question`, any other message box OK; an input box gets
// what `input` says (by default its own default text); a modal form gets
// what `dialog` does to it and is then hidden. Every message box is kept
// in `messages` as "title: text".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/host.h"

namespace moltra::test {

class AnsweringHost : public ui::Host {
public:
    ui::MsgAnswer question = ui::MsgAnswer::Yes;
    // The text typed in an input box; nullopt cancels it.
    std::function<std::optional<std::string>(std::string_view prompt, std::string_view title,
                                             std::string_view defaultText)>
        input;
    std::function<void(ui::Form&)> dialog;
    std::vector<std::string> messages;

    ui::MsgAnswer msgBox(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon, std::string_view title) override {
        messages.push_back(std::string(title) + ": " + std::string(text));
        return buttons == ui::MsgButtons::YesNo || buttons == ui::MsgButtons::YesNoDefaultNo ? question : ui::MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        if (input) return input(prompt, title, defaultText);
        return std::string(defaultText);
    }
    void runModal(ui::Form& form) override {
        if (dialog) dialog(form);
        form.hide();
    }
    void formShown(ui::Form&) override {}
    void formHidden(ui::Form&) override {}
    void formUnloaded(ui::Form&) override {}
    void beep() override {}
    void openDocument(const std::string&, std::function<void()>) override {}
};

}  // namespace moltra::test
