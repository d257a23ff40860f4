#pragma once
// A Host that plays a session script: user actions are performed on the
// real forms, and every box the program shows must match the next expected
// line. The first mismatch ends the play with the transcript so far.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/session.h"
#include "support/script.h"
#include "ui/host.h"

namespace moltra::ui {
class Control;
}

namespace moltra::test {

// Thrown to unwind the program after a mismatch. Deliberately not a
// std::exception, so the program's own failure handling cannot swallow it.
struct ScriptAbort {};

class ScriptedHost : public ui::Host {
public:
    ScriptedHost();
    ~ScriptedHost() override;

    // Plays the steps against the session; returns false on the first failure.
    bool play(Session& session, const std::vector<Step>& steps);
    const std::string& failure() const { return failure_; }
    const std::string& transcript() const { return transcript_; }

    // ui::Host
    ui::MsgAnswer msgBox(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon icon,
                         std::string_view title) override;
    std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
    void runModal(ui::Form& form) override;
    void formShown(ui::Form& form) override;
    void formHidden(ui::Form& form) override;
    void formUnloaded(ui::Form& form) override;
    void beep() override;
    void openDocument(const std::string& path, std::function<void()> notOpened) override;
    ui::TrashResult moveToTrash(const std::string& path) override;

    // Where a "trash ... -> moved" line puts what the program trashed.
    void setTrashFolder(std::filesystem::path folder) { trash_ = std::move(folder); }
    const std::filesystem::path& trashFolder() const { return trash_; }

    // Documents the program asked to open.
    const std::vector<std::string>& openedDocuments() const { return opened_; }
    // Names of the forms unloaded so far, in the order they went.
    const std::vector<std::string>& unloadedForms() const { return unloaded_; }

private:
    const Step* next();
    [[noreturn]] void fail(const std::string& why, const Step* step = nullptr);
    void log(const std::string& line);
    void perform(const Step& step);
    void check(const Step& step);
    void fileStep(const Step& step);
    ui::Form* findForm(const std::string& name) const;
    ui::Control& control(const Step& step, const std::string& ref);
    ui::Control* resolve(const std::string& ref) const;

    Session* session_ = nullptr;
    const std::vector<Step>* steps_ = nullptr;
    std::size_t cursor_ = 0;
    std::vector<ui::Form*> modalStack_;
    std::string failure_;
    std::string transcript_;
    std::vector<std::string> opened_;
    std::vector<std::string> unloaded_;
    bool failed_ = false;
    std::filesystem::path trash_;
    int trashed_ = 0;
};

}  // namespace moltra::test
