#pragma once
// The Host of the real program: Qt windows for forms, message boxes, input
// boxes, modal forms in a nested event loop, and the desktop's default
// application for documents.
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>

#include "gui/form_window.h"
#include "ui/host.h"

class QEventLoop;
class QObject;

namespace moltra {
class Session;
}

namespace moltra::gui {

class QtHost : public ui::Host {
public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The session whose unloaded forms are discarded between events.
    void setSession(Session* session) { session_ = session; }
    // Whether unloading the start form ends the application (it does by default).
    void setQuitOnStartFormUnload(bool quit) { quitOnStartFormUnload_ = quit; }

    // The window of a loaded form that has been shown, else nullptr.
    FormWindow* window(const ui::Form& form) const;
    // Destroys every window while the forms still exist; the forms are left
    // as they are.
    void closeAllWindows();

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

private:
    FormWindow& windowFor(ui::Form& form);
    // The window a box or a form (not `form` itself) opens over.
    QWidget* callerWindow(const ui::Form* form) const;
    // Makes the caller's window the parent of a window about to be shown.
    void showOver(FormWindow& window, const ui::Form& form);
    void endModal(const ui::Form& form);
    void scheduleGarbage();
    // Shows what the desktop answered after the handler that asked it was
    // over (a document not opened), once no handler is at work.
    void tellLater(std::function<void()> tell);
    void scheduleLateNews();
    // A handler (or a box it waited on) is over; `open` are still on the stack.
    void handlerEnded(int open);
    void afterOutermostHandler();
    // A beat of long work (core/work_beat.h) inside a handler: the busy
    // cursor, the windows painted now and then, and the user's input dropped.
    void workBeat();
    // The pointer is the user's again: the handler is over, or waits for an
    // answer. Input given during the work and still queued is dropped first.
    void notBusy();
    // Lifts the cursor and the input filter.
    void endBusy();

    std::unordered_map<const ui::Form*, QPointer<FormWindow>> windows_;
    std::unordered_map<const ui::Form*, QEventLoop*> modalLoops_;
    // The loops of the modal forms being waited on, innermost last, and a
    // failure on its way to the innermost waiting caller.
    std::vector<QEventLoop*> waiting_;
    std::vector<const ui::Form*> modalForms_;
    // The windows in the order they were last shown.
    std::vector<QPointer<FormWindow>> shownOrder_;
    std::exception_ptr failure_;
    Session* session_ = nullptr;
    bool garbagePending_ = false;
    bool garbageScheduled_ = false;
    std::vector<std::function<void()>> lateNews_;
    bool lateNewsScheduled_ = false;
    bool quitOnStartFormUnload_ = true;
    bool busy_ = false;
    // The handler depth at which the work began, and whether notBusy is at work.
    int busyDepth_ = 0;
    bool lifting_ = false;
    // Swallows the user's input while the busy cursor shows.
    std::unique_ptr<QObject> inputDrop_;
    QElapsedTimer sincePainted_;
    // Owns the host's queued calls, so none outlives the host.
    std::unique_ptr<QObject> context_;
};

}  // namespace moltra::gui
