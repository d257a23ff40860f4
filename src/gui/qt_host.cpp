#include "gui/qt_host.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "core/work_beat.h"
#include "gui/handler_scope.h"
#include "gui/program_text.h"
#include "session/session.h"

namespace moltra::gui {

namespace {

// The start form: unloading it ends the program.
constexpr const char* kStartForm = "Form9";

// How often the windows are painted while a handler works.
constexpr qint64 kPaintInterval = 100;  // ms

// How long the busy cursor waits for xdg-open's answer. Outside the large
// desktops it runs the viewer itself and waits for it, so the program gives
// the user the pointer back after this and takes the answer when it comes.
constexpr int kOpenerWait = 3000;  // ms

QString titleOrProgram(std::string_view title) {
    return title.empty() ? QStringLiteral("MOLTRA") : fromProgramText(title);
}


QMessageBox::Icon qtIcon(ui::MsgIcon icon) {
    switch (icon) {
        case ui::MsgIcon::None: return QMessageBox::NoIcon;
        case ui::MsgIcon::Critical: return QMessageBox::Critical;
        case ui::MsgIcon::Question: return QMessageBox::Question;
        case ui::MsgIcon::Exclamation: return QMessageBox::Warning;
        case ui::MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;   // the default: the first button unless the question says otherwise
    QMessageBox::StandardButton escape;  // what Esc and the close box answer
};

ButtonSet qtButtons(ui::MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case ui::MsgButtons::OK: return {B::Ok, B::Ok, B::Ok};
        case ui::MsgButtons::OKCancel: return {B::Ok | B::Cancel, B::Ok, B::Cancel};
        case ui::MsgButtons::YesNo: return {B::Yes | B::No, B::Yes, B::No};
        case ui::MsgButtons::YesNoCancel: return {B::Yes | B::No | B::Cancel, B::Yes, B::Cancel};
        case ui::MsgButtons::RetryCancel: return {B::Retry | B::Cancel, B::Retry, B::Cancel};
        case ui::MsgButtons::YesNoDefaultNo: return {B::Yes | B::No, B::No, B::No};
    }
    return {B::Ok, B::Ok, B::Ok};
}

// While the program works, what the user does to its windows is dropped,
// not kept for later: a click, key or close box given then would otherwise
// run a finished job again, or open a second road beside the first.
class InputDrop : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
                return true;
            case QEvent::MouseMove:
                // Hovering shows where the pointer is; a drag would select or scroll.
                return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            case QEvent::Close:
                // A form's close box (or Alt+F4); a tooltip or popup that
                // Qt closes on its own still closes.
                if (!isFormWindow(watched)) return false;
                event->ignore();
                return true;
            default: return false;
        }
    }

private:
    // A form's window, or the window system's window under it, which the
    // close box reaches first.
    static bool isFormWindow(QObject* object) {
        if (dynamic_cast<FormWindow*>(object)) return true;
        if (!object->isWindowType()) return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [object](QWidget* w) {
            return w->windowHandle() == object && dynamic_cast<FormWindow*>(w);
        });
    }
};

ui::MsgAnswer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel: return ui::MsgAnswer::Cancel;
        case QMessageBox::Yes: return ui::MsgAnswer::Yes;
        case QMessageBox::No: return ui::MsgAnswer::No;
        case QMessageBox::Retry: return ui::MsgAnswer::Retry;
        default: return ui::MsgAnswer::OK;
    }
}

}  // namespace

QtHost::QtHost() : inputDrop_(std::make_unique<InputDrop>()), context_(std::make_unique<QObject>()) {
    HandlerScope::setExitHook([this](int open) { handlerEnded(open); });
    setWorkBeat([this] { workBeat(); });
}

QtHost::~QtHost() {
    HandlerScope::setExitHook(nullptr);
    setWorkBeat(nullptr);
    endBusy();
    // The session may be gone already: the windows go without a word to their forms.
    for (auto& [form, window] : windows_) delete window.data();
}

FormWindow* QtHost::window(const ui::Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.data();
}

void QtHost::closeAllWindows() {
    for (auto& [form, window] : windows_) {
        if (!window) continue;
        window->detach();
        delete window.data();
    }
    windows_.clear();
}

FormWindow& QtHost::windowFor(ui::Form& form) {
    QPointer<FormWindow>& slot = windows_[&form];
    if (!slot) {
        slot = new FormWindow(form);
        slot->setFailureSink([this](std::exception_ptr failure) {
            if (waiting_.empty()) {
                // The window shows the failure in a box that waits for the user.
                notBusy();
                return false;
            }
            failure_ = failure;
            waiting_.back()->quit();
            return true;
        });
    }
    return *slot;
}

ui::MsgAnswer QtHost::msgBox(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon icon, std::string_view title) {
    HandlerScope waiting;
    notBusy();
    ButtonSet set = qtButtons(buttons);
    QMessageBox box(callerWindow(nullptr));
    box.setWindowTitle(titleOrProgram(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineBreaks(fromProgramText(text)));
    box.setIcon(qtIcon(icon));
    box.setStandardButtons(set.buttons);
    box.setDefaultButton(set.first);
    box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked ? box.standardButton(clicked) : set.escape);
}

std::optional<std::string> QtHost::inputBox(std::string_view prompt, std::string_view title,
                                            std::string_view defaultText) {
    HandlerScope waiting;
    notBusy();
    QInputDialog dialog(callerWindow(nullptr));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setLabelText(withLineBreaks(fromProgramText(prompt)));
    dialog.setTextValue(fromProgramText(defaultText));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return toProgramText(dialog.textValue());
}

QWidget* QtHost::callerWindow(const ui::Form* form) const {
    // Boxes and forms belong to the window the user is working in: the
    // dialog being waited on, the active window, else the window shown last
    // (hidden, maybe, by the handler that opens the next one).
    auto other = [form](QWidget* w) {
        auto* window = dynamic_cast<FormWindow*>(w);
        return w && (!form || !window || window->form() != form);
    };
    if (QWidget* modal = QApplication::activeModalWidget(); other(modal)) return modal;
    for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it)
        if (FormWindow* w = window(**it); other(w) && w->isVisible()) return w;
    if (QWidget* active = QApplication::activeWindow(); other(active)) return active;
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
        if (other(it->data())) return it->data();
    return nullptr;
}

void QtHost::showOver(FormWindow& window, const ui::Form& form) {
    if (!window.isVisible()) window.openOver(callerWindow(&form));
    std::erase_if(shownOrder_, [&window](const QPointer<FormWindow>& w) { return !w || w == &window; });
    shownOrder_.emplace_back(&window);
}

void QtHost::runModal(ui::Form& form) {
    // The caller waits inside its handler: nothing may be discarded meanwhile.
    HandlerScope waiting;
    notBusy();
    QPointer<FormWindow> window(&windowFor(form));
    if (window->isVisible() && !window->isModal()) window->hide();
    showOver(*window, form);
    window->setWindowModality(Qt::ApplicationModal);
    window->syncMenus();
    window->flush();
    window->show();
    window->raise();
    window->activateWindow();
    // Showing may already have run handlers that closed the form.
    if (form.visible() && !form.unloaded()) {
        QEventLoop loop;
        modalLoops_[&form] = &loop;
        waiting_.push_back(&loop);
        modalForms_.push_back(&form);
        loop.exec(QEventLoop::DialogExec);
        modalForms_.pop_back();
        waiting_.pop_back();
        modalLoops_.erase(&form);
    }
    if (window && !window->isVisible()) window->setWindowModality(Qt::NonModal);
    if (failure_) {
        // A handler of the modal form failed: the caller's handler goes on
        // with the failure, as it would have without a nested event loop.
        if (window) window->setWindowModality(Qt::NonModal);
        std::exception_ptr failure = std::exchange(failure_, nullptr);
        std::rethrow_exception(failure);
    }
}

void QtHost::formShown(ui::Form& form) {
    FormWindow& window = windowFor(form);
    showOver(window, form);
    window.syncMenus();
    window.flush();
    window.show();
    window.raise();
    window.activateWindow();
}

void QtHost::formHidden(ui::Form& form) {
    if (FormWindow* w = window(form)) w->hide();
    endModal(form);
}

void QtHost::formUnloaded(ui::Form& form) {
    endModal(form);
    if (auto it = windows_.find(&form); it != windows_.end()) {
        if (FormWindow* w = it->second.data()) {
            // The windows opened over this one outlive it.
            for (auto& [other, child] : windows_) {
                if (!child || child->parentWidget() != w) continue;
                const bool shown = child->isVisible();
                child->setParent(nullptr, child->windowFlags());
                if (shown) child->show();
            }
            w->detach();
            w->hide();
            // The window may be inside one of its own event handlers.
            w->deleteLater();
        }
        windows_.erase(it);
    }
    scheduleGarbage();
    if (quitOnStartFormUnload_ && form.name() == kStartForm) {
        // exit(), not quit(): quit() would first offer every window's close box.
        QCoreApplication::exit(0);
    }
}

void QtHost::endModal(const ui::Form& form) {
    if (auto it = modalLoops_.find(&form); it != modalLoops_.end()) it->second->quit();
}

void QtHost::scheduleGarbage() {
    garbagePending_ = true;
    if (garbageScheduled_) return;
    garbageScheduled_ = true;
    QTimer::singleShot(0, context_.get(), [this] {
        garbageScheduled_ = false;
        // Still inside a handler (a box or a modal form waiting): the
        // outermost handler's end schedules this again.
        if (HandlerScope::depth() > 0 || !garbagePending_) return;
        garbagePending_ = false;
        if (session_) session_->collectGarbage();
    });
}

void QtHost::handlerEnded(int open) {
    // The handler that began the work is over: back to the event loop or
    // to a box or modal form that waits for the user.
    if (open < busyDepth_) notBusy();
    if (open == 0) afterOutermostHandler();
}

void QtHost::afterOutermostHandler() {
    notBusy();
    // Menu entries do not report changes, and a handler may have changed
    // those of any form.
    for (auto& [form, window] : windows_)
        if (window) window->syncMenus();
    if (garbagePending_) scheduleGarbage();
    scheduleLateNews();
}

void QtHost::workBeat() {
    // Between handlers the event loop paints; nobody waits on the work.
    if (HandlerScope::depth() == 0) return;
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(inputDrop_.get());
        busy_ = true;
        busyDepth_ = HandlerScope::depth();
    } else if (sincePainted_.isValid() && sincePainted_.elapsed() < kPaintInterval) {
        return;
    }
    // Paints and the window manager's requests; keys, clicks and the close
    // box are taken from the queue and dropped, so the handler at work is
    // not entered again, now or when it is done. (Input merely held back
    // would be delivered when the work ends.)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePainted_.start();
}

void QtHost::notBusy() {
    if (!busy_ || lifting_) return;
    // What the user gave since the last beat is still queued (in the
    // window system's connection too): dropped before the input is the
    // user's again, or it would reach the window, or the box about to open.
    lifting_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lifting_ = false;
    endBusy();
}

void QtHost::endBusy() {
    if (!busy_) return;
    busy_ = false;
    busyDepth_ = 0;
    sincePainted_.invalidate();
    qApp->removeEventFilter(inputDrop_.get());
    QApplication::restoreOverrideCursor();
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::openDocument(const std::string& path, std::function<void()> notOpened) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    // QDesktopServices counts a started xdg-open as a shown document, but
    // xdg-open ends with a failure when no program on the desktop opens
    // the file. Without xdg-open, Qt knows the other ways.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) notOpened();
        return;
    }
    // No parent, and never killed: a viewer xdg-open waits for stays open
    // whatever becomes of this program.
    auto* opener = new QProcess;
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    opener->start(xdgOpen, {file});
    if (!opener->waitForStarted()) {
        opener->deleteLater();
        notOpened();
        return;
    }
    auto failed = [opener] { return opener->exitStatus() != QProcess::NormalExit || opener->exitCode() != 0; };
    QElapsedTimer waited;
    waited.start();
    while (!opener->waitForFinished(50)) {
        if (opener->state() == QProcess::NotRunning) break;
        if (waited.elapsed() >= kOpenerWait) {
            // Running still: a viewer it waits for, or a slow failure (some
            // xdg-open take seconds to find that nothing opens the file).
            // Its end says which.
            QObject::connect(opener, &QProcess::finished, context_.get(),
                             [this, failed, notOpened = std::move(notOpened)] {
                                 if (failed()) tellLater(notOpened);
                             });
            return;
        }
        workBeat();
    }
    if (failed()) notOpened();
}

void QtHost::tellLater(std::function<void()> tell) {
    lateNews_.push_back(std::move(tell));
    scheduleLateNews();
}

void QtHost::scheduleLateNews() {
    if (lateNewsScheduled_ || lateNews_.empty()) return;
    lateNewsScheduled_ = true;
    QTimer::singleShot(0, context_.get(), [this] {
        lateNewsScheduled_ = false;
        // A handler at work, or a box or form waiting for the user: the end
        // of the outermost handler schedules this again.
        if (HandlerScope::depth() > 0) return;
        HandlerScope telling;
        for (std::function<void()>& tell : std::exchange(lateNews_, {})) tell();
    });
}

ui::TrashResult QtHost::moveToTrash(const std::string& path) {
    // The home trash lies in the data folder (~/.local/share), which a
    // fresh account may not have yet; without it Qt finds no trash at all.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return {false, "there is no data folder for the trash"};
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (file.moveToTrash()) return {true, {}};
    return {false, toProgramText(file.errorString())};
}

}  // namespace moltra::gui
