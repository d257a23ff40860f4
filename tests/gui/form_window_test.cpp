// The renderer's two-way binding, on a small form made for the purpose:
// state set from code shows in the widgets, and what the user does to a
// widget reaches the control as that user action.
#include "gui/form_window.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/run_failure.h"
#include "core/work_beat.h"
#include "gui/box_answerer.h"
#include "gui/handler_scope.h"
#include "gui/qt_app.h"
#include "gui/qt_host.h"
#include "ui/form.h"

namespace moltra::gui {
namespace {

using test::BoxAnswerer;
using test::settle;

class ProbeForm : public ui::Form {
public:
    explicit ProbeForm(ui::Host& screen) : ui::Form(screen, "Probe", "Probe Form") {
        cmbLocked.addItem("Space");
        cmbLocked.addItem("Tab");
        cmbLocked.setListIndex(1);
        for (const char* pop : {"North", "South", "East", "West"}) lstPops.addItem(pop);
        lstPops.setMultiSelect(ui::ListBox::Multi::Simple);
        mnuFile.children = {&mnuSave};
        addMenu(mnuFile);

        chkUse.onClick = [this] { log.push_back("chkUse=" + std::to_string(chkUse.value())); };
        cmdGo.onClick = [this] {
            log.push_back("cmdGo");
            mnuSave.enabled = false;
        };
        cmdGo.onMouseUp = [this](ui::MouseButton b) {
            log.push_back(b == ui::MouseButton::Right ? "cmdGo up right" : "cmdGo up left");
        };
        optA.onClick = [this] { log.push_back("optA"); };
        optB.onClick = [this] { log.push_back("optB"); };
        txtNumber.onChange = [this] { log.push_back("txtNumber=" + txtNumber.text()); };
        txtNumber.onKeyPress = [this](int key) { log.push_back("key " + std::to_string(key)); };
        // A lost-focus check that keeps the focus, as the program's number boxes do.
        txtNumber.onLostFocus = [this] {
            if (isNumeric(txtNumber.text())) return;
            host().msgBox("Please enter a number", ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "Invalid Entry");
            txtNumber.setFocus();
        };
        cmbLocked.onClick = [this] { log.push_back("cmbLocked=" + cmbLocked.text()); };
        lstPops.onClick = [this] { log.push_back("lstPops " + std::to_string(lstPops.listIndex())); };
        lstPops.onDblClick = [this] { log.push_back("lstPops double " + std::to_string(lstPops.listIndex())); };

        setLayout(ui::column({
            ui::row({ui::widget(lblStatus), ui::widget(chkUse), ui::stretch()}),
            ui::grid(2, {ui::widget(txtNumber), ui::widget(txtOther), ui::widget(cmbLocked), ui::stretch()}),
            ui::group(fraChoice, {ui::widget(optA), ui::widget(optB), ui::widget(optOther)}),
            ui::widget(lstPops),
            ui::row({ui::widget(cmdGo), ui::widget(cmdQuit)}),
        }));
    }

    bool queryClose() override { return mayClose; }

    ui::Label lblStatus{*this, "lblStatus", "&Status"};
    ui::CheckBox chkUse{*this, "chkUse", "Use"};
    ui::TextBox txtNumber{*this, "txtNumber", "12"};
    ui::TextBox txtOther{*this, "txtOther", ""};
    ui::ComboBox cmbLocked{*this, "cmbLocked"};
    ui::Frame fraChoice{*this, "fraChoice", "Choice"};
    ui::OptionButton optA{*this, "optA", "A", "choice"};
    ui::OptionButton optB{*this, "optB", "B", "choice"};
    ui::OptionButton optOther{*this, "optOther", "Other", "another group"};
    ui::ListBox lstPops{*this, "lstPops"};
    ui::Button cmdGo{*this, "cmdGo", "&Go"};
    ui::Button cmdQuit{*this, "cmdQuit", "Quit"};
    ui::MenuItem mnuFile{*this, "mnuFile", "&File"};
    ui::MenuItem mnuSave{*this, "mnuSave", "&Save"};

    bool mayClose = true;
    std::vector<std::string> log;
};

class GuiFormWindow : public ::testing::Test {
public:
    void SetUp() override {
        host.setQuitOnStartFormUnload(false);
        form = std::make_unique<ProbeForm>(host);
        form->show();
        settle();
        window = host.window(*form);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        host.closeAllWindows();
        settle();
    }

    template <class W>
    W* widget(const ui::Control& control) {
        auto* w = qobject_cast<W*>(window->widgetOf(control));
        EXPECT_NE(w, nullptr) << control.id();
        return w;
    }
    // The user focuses a widget: the window must be the active one for Qt
    // to move its focus.
    void focusOn(QWidget* w) {
        window->activateWindow();
        settle();
        w->setFocus(Qt::TabFocusReason);
        settle();
    }

    // The offscreen screen has no window manager to hand the activation
    // back to the window once a message box closes.
    void reactivate() {
        settle();
        window->activateWindow();
        settle();
    }

    QtHost host;
    std::unique_ptr<ProbeForm> form;
    FormWindow* window = nullptr;
};

void sendKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) sendKey(w, 0, QString(c));
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A press of the real mouse: Qt gives the focus first, then the press.
void userPress(QWidget* w, QPoint at, Qt::MouseButton button) {
    if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
    sendMouse(w, QEvent::MouseButtonPress, at, button);
}

void clickRow(QListWidget* list, int row, bool twice = false) {
    QPoint at = list->visualItemRect(list->item(row)).center();
    sendMouse(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    if (!twice) return;
    sendMouse(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

TEST_F(GuiFormWindow, StateSetFromCodeShowsInTheWidgets) {
    struct Case {
        const char* name;
        std::function<void(ProbeForm&)> set;
        std::function<void(GuiFormWindow&, ProbeForm&)> check;
    };
    const Case cases[] = {
        {"check box ticked", [](ProbeForm& f) { f.chkUse.setValue(1); },
         [](GuiFormWindow& t, ProbeForm& f) {
             EXPECT_TRUE(t.widget<QCheckBox>(f.chkUse)->isChecked());
             EXPECT_EQ(f.log.back(), "chkUse=1");  // setting from code runs the handler
         }},
        {"button caption", [](ProbeForm& f) { f.cmdGo.setCaption("&Run"); },
         [](GuiFormWindow& t, ProbeForm& f) { EXPECT_EQ(t.widget<QPushButton>(f.cmdGo)->text(), "&Run"); }},
        {"label caption without access mark", [](ProbeForm& f) { f.lblStatus.setCaption("&Done\rnow"); },
         [](GuiFormWindow& t, ProbeForm& f) { EXPECT_EQ(t.widget<QLabel>(f.lblStatus)->text(), "Done\nnow"); }},
        {"tooltip", [](ProbeForm& f) { f.txtNumber.setTooltip("How many loci"); },
         [](GuiFormWindow& t, ProbeForm& f) {
             EXPECT_EQ(t.widget<QLineEdit>(f.txtNumber)->toolTip(), "How many loci");
         }},
        {"disabled", [](ProbeForm& f) { f.cmdQuit.setEnabled(false); },
         [](GuiFormWindow& t, ProbeForm& f) { EXPECT_FALSE(t.widget<QPushButton>(f.cmdQuit)->isEnabled()); }},
        {"frame hidden hides what it holds", [](ProbeForm& f) { f.fraChoice.setVisible(false); },
         [](GuiFormWindow& t, ProbeForm& f) {
             EXPECT_FALSE(t.widget<QGroupBox>(f.fraChoice)->isVisible());
             EXPECT_FALSE(t.widget<QRadioButton>(f.optA)->isVisible());
         }},
        {"option of a group", [](ProbeForm& f) { f.optA.setValue(true); f.optB.setValue(true); },
         [](GuiFormWindow& t, ProbeForm& f) {
             EXPECT_FALSE(t.widget<QRadioButton>(f.optA)->isChecked());
             EXPECT_TRUE(t.widget<QRadioButton>(f.optB)->isChecked());
         }},
        {"text and selection", [](ProbeForm& f) { f.txtOther.setText("Pop 7"); f.txtOther.setSelection(4, 1); },
         [](GuiFormWindow& t, ProbeForm& f) {
             auto* edit = t.widget<QLineEdit>(f.txtOther);
             EXPECT_EQ(edit->text(), "Pop 7");
             EXPECT_EQ(edit->selectedText(), "7");
         }},
        {"text in Windows-1252", [](ProbeForm& f) { f.txtOther.setText("Mal\xE9"); },
         [](GuiFormWindow& t, ProbeForm& f) {
             EXPECT_EQ(t.widget<QLineEdit>(f.txtOther)->text(), QString::fromUtf8("Mal\u00e9"));
         }},
        {"locked text box", [](ProbeForm& f) { f.txtNumber.setLocked(true); },
         [](GuiFormWindow& t, ProbeForm& f) { EXPECT_TRUE(t.widget<QLineEdit>(f.txtNumber)->isReadOnly()); }},
        {"list items, current and highlights apart",
         [](ProbeForm& f) {
             f.lstPops.addItem("Centre");
             f.lstPops.setSelected(0, true);
             f.lstPops.setSelected(4, true);
             f.lstPops.setListIndex(2);
         },
         [](GuiFormWindow& t, ProbeForm& f) {
             auto* list = t.widget<QListWidget>(f.lstPops);
             ASSERT_EQ(list->count(), 5);
             EXPECT_EQ(list->item(4)->text(), "Centre");
             EXPECT_EQ(list->currentRow(), 2);
             std::vector<bool> shown;
             for (int i = 0; i < list->count(); ++i) shown.push_back(list->item(i)->isSelected());
             EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true}));
         }},
        {"list rebuilt after a removal",
         [](ProbeForm& f) { f.lstPops.removeItem(0); },
         [](GuiFormWindow& t, ProbeForm& f) {
             auto* list = t.widget<QListWidget>(f.lstPops);
             ASSERT_EQ(list->count(), 3);
             EXPECT_EQ(list->item(0)->text(), "South");
         }},
        {"combo item", [](ProbeForm& f) { f.cmbLocked.setListIndex(0); },
         [](GuiFormWindow& t, ProbeForm& f) { EXPECT_EQ(t.widget<QComboBox>(f.cmbLocked)->currentText(), "Space"); }},
        {"form caption", [](ProbeForm& f) { f.setCaption("Probe (2)"); },
         [](GuiFormWindow& t, ProbeForm&) { EXPECT_EQ(t.window->windowTitle(), "Probe (2)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.set(*form);
        settle();
        c.check(*this, *form);
    }
}

TEST_F(GuiFormWindow, UserActionsReachTheControls) {
    widget<QCheckBox>(form->chkUse)->click();
    EXPECT_EQ(form->chkUse.value(), 1);
    widget<QRadioButton>(form->optA)->click();
    widget<QRadioButton>(form->optB)->click();
    EXPECT_FALSE(form->optA.value());
    EXPECT_FALSE(widget<QRadioButton>(form->optA)->isChecked());  // the group excludes, not the widget tree
    // Clicking a ticked option again keeps it ticked.
    widget<QRadioButton>(form->optB)->click();
    EXPECT_TRUE(widget<QRadioButton>(form->optB)->isChecked());
    // An option of another group in the same frame leaves this group alone.
    widget<QRadioButton>(form->optOther)->click();
    EXPECT_TRUE(form->optOther.value());
    EXPECT_TRUE(widget<QRadioButton>(form->optB)->isChecked());
    widget<QPushButton>(form->cmdGo)->click();
    settle();
    EXPECT_EQ(form->log, (std::vector<std::string>{"chkUse=1", "optA", "optB", "cmdGo"}));
    // The handler changed a menu entry; the menu follows once the handler is over.
    EXPECT_FALSE(window->actionOf(form->mnuSave)->isEnabled());
}

TEST_F(GuiFormWindow, MouseButtonsReleasedOverAButton) {
    auto* go = widget<QPushButton>(form->cmdGo);
    QPoint centre = go->rect().center();
    sendMouse(go, QEvent::MouseButtonPress, centre, Qt::RightButton);
    sendMouse(go, QEvent::MouseButtonRelease, centre, Qt::RightButton);
    sendMouse(go, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(go, QEvent::MouseButtonRelease, centre, Qt::LeftButton);
    EXPECT_EQ(form->log, (std::vector<std::string>{"cmdGo up right", "cmdGo up left", "cmdGo"}));
}

TEST_F(GuiFormWindow, TypingAndEnter) {
    auto* edit = widget<QLineEdit>(form->txtNumber);
    focusOn(edit);
    edit->setCursorPosition(0);
    typeInto(edit, "3");
    EXPECT_EQ(form->txtNumber.text(), "312");
    // The text pushed back does not move the cursor from where the typing left it,
    // and the box knows where that is.
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(form->txtNumber.selStart(), 1);
    sendKey(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(form->log, (std::vector<std::string>{"txtNumber=312", "key 13"}));
}

TEST_F(GuiFormWindow, LostFocusCheckKeepsTheFocus) {
    auto* number = widget<QLineEdit>(form->txtNumber);
    auto* other = widget<QLineEdit>(form->txtOther);
    focusOn(number);
    ASSERT_EQ(form->focused(), &form->txtNumber);
    number->selectAll();
    typeInto(number, "x");

    BoxAnswerer boxes;
    boxes.press(QMessageBox::Ok);
    other->setFocus(Qt::TabFocusReason);
    reactivate();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].title, "Invalid Entry");
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(form->focused(), &form->txtNumber);
    EXPECT_TRUE(number->hasFocus());

    // A button pressed meanwhile is not clicked: the check keeps the focus
    // again, once for the whole press and release.
    auto* go = widget<QPushButton>(form->cmdGo);
    boxes.press(QMessageBox::Ok);
    userPress(go, go->rect().center(), Qt::LeftButton);
    reactivate();
    sendMouse(go, QEvent::MouseButtonRelease, go->rect().center(), Qt::LeftButton);
    reactivate();
    EXPECT_EQ(boxes.seen().size(), 2u);
    EXPECT_TRUE(number->hasFocus());
    // The same through the button's own click.
    boxes.press(QMessageBox::Ok);
    go->click();
    reactivate();
    EXPECT_EQ(boxes.seen().size(), 3u);
    EXPECT_TRUE(number->hasFocus());
    EXPECT_EQ(form->log, (std::vector<std::string>{"txtNumber=x"}));

    // Mended, the box lets the focus go.
    number->selectAll();
    typeInto(number, "7");
    focusOn(other);
    EXPECT_EQ(form->focused(), &form->txtOther);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(boxes.allUsed());
}

TEST_F(GuiFormWindow, LockedComboShowsItsItemButCannotChange) {
    form->cmbLocked.setLocked(true);
    auto* combo = widget<QComboBox>(form->cmbLocked);
    focusOn(combo);
    sendMouse(combo, QEvent::MouseButtonPress, combo->rect().center(), Qt::LeftButton);
    sendMouse(combo, QEvent::MouseButtonRelease, combo->rect().center(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(combo->view()->isVisible());
    sendKey(combo, Qt::Key_Up);
    emit combo->activated(0);  // even a choice that got through changes nothing
    settle();
    EXPECT_EQ(form->cmbLocked.listIndex(), 1);
    EXPECT_EQ(combo->currentText(), "Tab");

    form->cmbLocked.setLocked(false);
    emit combo->activated(0);
    settle();
    EXPECT_EQ(form->cmbLocked.text(), "Space");
    EXPECT_EQ(form->log.back(), "cmbLocked=Space");
}

TEST_F(GuiFormWindow, ListClicksToggleHighlightsAndMoveTheCurrentItem) {
    auto* list = widget<QListWidget>(form->lstPops);
    clickRow(list, 1);
    clickRow(list, 3);
    clickRow(list, 1);  // Simple multi-select: a second click clears the highlight
    settle();
    EXPECT_FALSE(form->lstPops.selected(1));
    EXPECT_TRUE(form->lstPops.selected(3));
    EXPECT_EQ(form->lstPops.listIndex(), 1);
    EXPECT_FALSE(list->item(1)->isSelected());
    EXPECT_TRUE(list->item(3)->isSelected());
    EXPECT_EQ(list->currentRow(), 1);

    form->log.clear();
    clickRow(list, 2, true);
    EXPECT_EQ(form->log, (std::vector<std::string>{"lstPops 2", "lstPops double 2"}));
    EXPECT_TRUE(form->lstPops.selected(2));  // one click's worth, not two
}

// Long work beats as it goes: from its first beat the desktop's busy
// cursor shows, but not over a box that waits for the user, and it is gone
// when the handler ends.
TEST_F(GuiFormWindow, LongWorkShowsTheBusyCursorExceptOverABox) {
    auto busy = [] {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    std::vector<bool> seen;
    form->cmdGo.onClick = [&] {
        seen.push_back(busy());
        workBeat();
        seen.push_back(busy());
        host.msgBox("Half done", ui::MsgButtons::OK, ui::MsgIcon::Information, "Run");
        workBeat();
        seen.push_back(busy());
    };
    BoxAnswerer boxes;
    boxes.press(QMessageBox::Ok);
    widget<QPushButton>(form->cmdGo)->click();
    settle();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_FALSE(boxes.seen()[0].busyCursor);
    EXPECT_FALSE(busy());
}

// A click, key or close box given while the program works is dropped,
// whether the work is still beating or just ending: delivered afterwards it
// would run a finished job again, or unload the form under the user.
TEST_F(GuiFormWindow, InputDuringWorkIsDroppedNotDeliveredLater) {
    auto post = [](QObject* to, QEvent* event) { QCoreApplication::postEvent(to, event); };
    auto mouse = [](QWidget* w, QEvent::Type type) {
        const QPointF at(w->rect().center());
        return new QMouseEvent(type, at, QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                               type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    };
    auto key = [](QEvent::Type type, int k) { return new QKeyEvent(type, k, Qt::NoModifier); };
    struct Case {
        const char* name;
        std::function<void(QPushButton*, FormWindow*)> give;
    };
    const Case cases[] = {
        {"a click", [&](QPushButton* go, FormWindow*) {
             post(go, mouse(go, QEvent::MouseButtonPress));
             post(go, mouse(go, QEvent::MouseButtonRelease));
         }},
        {"the second click of a double-click", [&](QPushButton* go, FormWindow*) {
             post(go, mouse(go, QEvent::MouseButtonDblClick));
             post(go, mouse(go, QEvent::MouseButtonRelease));
         }},
        {"Enter", [&](QPushButton* go, FormWindow*) { post(go, key(QEvent::KeyPress, Qt::Key_Return)); }},
        {"Space", [&](QPushButton* go, FormWindow*) {
             post(go, key(QEvent::KeyPress, Qt::Key_Space));
             post(go, key(QEvent::KeyRelease, Qt::Key_Space));
         }},
        {"the close box", [&](QPushButton*, FormWindow* w) { post(w->windowHandle(), new QCloseEvent); }},
    };
    for (bool whileBeating : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (whileBeating ? " while the work beats" : " as the work ends"));
            auto* go = widget<QPushButton>(form->cmdGo);
            int runs = 0;
            form->cmdGo.onClick = [&] {
                if (++runs > 1) return;
                if (whileBeating) c.give(go, window);
                workBeat();
                if (!whileBeating) c.give(go, window);
            };
            go->click();
            settle();
            EXPECT_EQ(runs, 1);
            ASSERT_FALSE(form->unloaded());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
    // The work over, the window takes input again.
    auto* go = widget<QPushButton>(form->cmdGo);
    int runs = 0;
    form->cmdGo.onClick = [&] { ++runs; };
    post(go, mouse(go, QEvent::MouseButtonPress));
    post(go, mouse(go, QEvent::MouseButtonRelease));
    settle();
    EXPECT_EQ(runs, 1);
}

// A box the work opens takes the user's answer as ever: Enter picks its
// default button, not the button that dismisses it.
TEST_F(GuiFormWindow, ABoxOpenedByTheWorkTakesInput) {
    ui::MsgAnswer answer = ui::MsgAnswer::Cancel;
    form->cmdGo.onClick = [&] {
        workBeat();
        answer = host.msgBox("Go on?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Run");
        workBeat();
    };
    BoxAnswerer boxes;
    boxes.pressEnter();
    widget<QPushButton>(form->cmdGo)->click();
    settle();
    EXPECT_EQ(answer, ui::MsgAnswer::Yes);
    EXPECT_TRUE(boxes.allUsed());
}

TEST_F(GuiFormWindow, CloseBoxAsksTheForm) {
    form->mayClose = false;
    window->close();
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(form->unloaded());

    form->mayClose = true;
    QPointer<FormWindow> guard(window);
    window->close();
    settle();
    EXPECT_TRUE(form->unloaded());
    EXPECT_EQ(host.window(*form), nullptr);
    EXPECT_TRUE(guard.isNull());  // destroyed once its event was over
}

// A dialog of a run the user may always leave: Escape (pressed in one of
// its boxes) and the close box hide it, marked left, and end the caller's
// modal wait; on any other form Escape does nothing.
class LeavableForm : public ui::Form {
public:
    explicit LeavableForm(ui::Host& screen) : ui::Form(screen, "Leavable", "Leavable Dialog") {
        setLeavable();
        setLayout(ui::column({ui::widget(txtName), ui::widget(cmdOk)}));
    }
    ui::TextBox txtName{*this, "txtName"};
    ui::Button cmdOk{*this, "cmdOk", "OK"};
};

TEST_F(GuiFormWindow, EscapeAndTheCloseBoxLeaveALeavableDialog) {
    for (bool escape : {true, false}) {
        LeavableForm dialog(host);
        QTimer::singleShot(20, window, [&] {
            FormWindow* shown = host.window(dialog);
            ASSERT_NE(shown, nullptr);
            if (escape)
                sendKey(shown->widgetOf(dialog.txtName), Qt::Key_Escape);
            else
                shown->close();
        });
        dialog.showModal();
        EXPECT_TRUE(dialog.left()) << (escape ? "Escape" : "close box");
        EXPECT_FALSE(dialog.visible());
        dialog.unload();
        settle();
    }
    sendKey(window, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(form->visible());
    EXPECT_FALSE(form->left());
}

// A modal form whose button does long work waits for the user again once
// that handler is over: the busy cursor goes and keys reach its boxes,
// though the handler that opened the form is still on the stack.
TEST_F(GuiFormWindow, AModalFormTakesInputAfterItsOwnWork) {
    LeavableForm dialog(host);
    int runs = 0;
    dialog.cmdOk.onClick = [&] {
        ++runs;
        workBeat();
    };
    bool busyAfter = true;
    QTimer::singleShot(20, window, [&] {
        FormWindow* shown = host.window(dialog);
        ASSERT_NE(shown, nullptr);
        qobject_cast<QPushButton*>(shown->widgetOf(dialog.cmdOk))->click();
        QTimer::singleShot(20, window, [&, shown] {
            busyAfter = QApplication::overrideCursor() != nullptr;
            typeInto(shown->widgetOf(dialog.txtName), "ab");
            sendKey(shown->widgetOf(dialog.txtName), Qt::Key_Escape);
        });
    });
    form->cmdGo.onClick = [&] { dialog.showModal(); };
    widget<QPushButton>(form->cmdGo)->click();
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(busyAfter);
    EXPECT_EQ(dialog.txtName.text(), "ab");
    EXPECT_TRUE(dialog.left());
    dialog.unload();
    settle();
}

// The button Enter presses is drawn as the desktop's default button; the
// others are not.
class DefaultButtonForm : public ui::Form {
public:
    explicit DefaultButtonForm(ui::Host& screen) : ui::Form(screen, "Defaulted", "Default Button") {
        setLayout(ui::column({ui::widget(cmdOther), ui::widget(cmdOk)}));
        setDefaultButton(&cmdOk);
    }
    ui::Button cmdOther{*this, "cmdOther", "Other"};
    ui::Button cmdOk{*this, "cmdOk", "OK"};
};

// A chooser as the program opens it: a list first, the default button
// after it, and nothing focused by the program.
class ListThenOkForm : public ui::Form {
public:
    explicit ListThenOkForm(ui::Host& screen) : ui::Form(screen, "ListThenOk", "List Then OK") {
        for (const char* pop : {"A", "B"}) lstItems.addItem(pop);
        cmdOk.onClick = [this] {
            pressed = true;
            hide();
        };
        setLayout(ui::column({ui::widget(lstItems), ui::widget(cmdOk)}));
        setDefaultButton(&cmdOk);
    }
    ui::ListBox lstItems{*this, "lstItems"};
    ui::Button cmdOk{*this, "cmdOk", "OK"};
    bool pressed = false;
};

// Enter before the user has touched the dialog presses its default button:
// the keyboard focus starts on the first control, not on the window's
// scroll area, which does nothing with the key.
TEST_F(GuiFormWindow, EnterOnAJustOpenedDialogPressesTheDefaultButton) {
    ListThenOkForm dialog(host);
    QWidget* focused = nullptr;
    // The focus arrives with the window's activation, which a loaded machine
    // may deliver after the first turns of the dialog's event loop: wait for it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        FormWindow* shown = host.window(dialog);
        if (!shown || !shown->focusWidget()) return;
        poll.stop();
        focused = shown->focusWidget();
        sendKey(focused, Qt::Key_Return, "\r");
    });
    poll.start(20);
    // A dialog that ignores the key is closed, so that the fault cannot hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { dialog.hide(); });
    guard.start(10000);
    dialog.showModal();
    EXPECT_TRUE(dialog.pressed);
    FormWindow* shown = host.window(dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(focused, shown->widgetOf(dialog.lstItems));
    dialog.unload();
    settle();
}

// A dialog whose first control is a button, as the repeat-motif dialog's
// "<" that lowers locus 1's repeat size: Enter on the dialog just opened
// must press the default button, not that one.
class ButtonFirstForm : public ui::Form {
public:
    explicit ButtonFirstForm(ui::Host& screen) : ui::Form(screen, "ButtonFirst", "Button First") {
        cmdDown.onClick = [this] { ++lowered; };
        cmdOk.onClick = [this] {
            pressed = true;
            hide();
        };
        setLayout(ui::column({ui::row({ui::widget(cmdDown), ui::widget(txtRepeat)}), ui::widget(cmdOk)}));
        setDefaultButton(&cmdOk);
    }
    ui::Button cmdDown{*this, "cmdDown", "<"};
    ui::TextBox txtRepeat{*this, "txtRepeat"};
    ui::Button cmdOk{*this, "cmdOk", "Proceed"};
    int lowered = 0;
    bool pressed = false;
};

TEST_F(GuiFormWindow, EnterOnAJustOpenedDialogPressesNoOtherButton) {
    ButtonFirstForm dialog(host);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        FormWindow* shown = host.window(dialog);
        if (!shown || !shown->focusWidget()) return;
        poll.stop();
        sendKey(shown->focusWidget(), Qt::Key_Return, "\r");
    });
    poll.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { dialog.hide(); });
    guard.start(10000);
    dialog.showModal();
    EXPECT_TRUE(dialog.pressed);
    EXPECT_EQ(dialog.lowered, 0);
    dialog.unload();
    settle();
}

TEST_F(GuiFormWindow, TheDefaultButtonIsDrawnAsTheDefault) {
    DefaultButtonForm dialog(host);
    dialog.show();
    settle();
    FormWindow* shown = host.window(dialog);
    ASSERT_NE(shown, nullptr);
    auto* ok = qobject_cast<QPushButton*>(shown->widgetOf(dialog.cmdOk));
    auto* other = qobject_cast<QPushButton*>(shown->widgetOf(dialog.cmdOther));
    ASSERT_TRUE(ok && other);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(other->isDefault());
    dialog.unload();
    settle();
}

TEST_F(GuiFormWindow, ModalShowReturnsWhenTheFormHides) {
    form->hide();
    settle();
    form->cmdQuit.onClick = [this] { form->hide(); };
    QTimer::singleShot(20, window, [this] {
        EXPECT_TRUE(window->isModal());
        widget<QPushButton>(form->cmdQuit)->click();
    });
    form->showModal();
    EXPECT_FALSE(form->visible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isModal());
}

// A run waits on a dialog; the dialog's handler fails. The run must stop
// with that failure, as it does when the handler runs inside it, rather than
// go on after a box of its own.
TEST_F(GuiFormWindow, AFailureInAModalFormGoesToTheWaitingCaller) {
    form->hide();
    settle();
    form->cmdQuit.onClick = [] { throw RunFailure(RunFailure::Kind::DivisionByZero, "Division by zero."); };
    QTimer::singleShot(20, window, [this] { widget<QPushButton>(form->cmdQuit)->click(); });
    try {
        form->showModal();
        FAIL() << "the modal show returned normally";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.kind(), RunFailure::Kind::DivisionByZero);
        EXPECT_STREQ(failure.what(), "Division by zero.");
    }
    EXPECT_FALSE(window->isModal());
    // Outside any modal wait the same failure is a box, and the form goes on.
    form->hide();
    settle();
    form->show();
    settle();
    BoxAnswerer answer;
    answer.press(QMessageBox::Ok);
    widget<QPushButton>(form->cmdQuit)->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].text, QStringLiteral("Division by zero."));
    EXPECT_TRUE(form->visible());
}

// A form of more rows than the screen has room for.
class TallForm : public ui::Form {
public:
    static constexpr int kRows = 40;
    explicit TallForm(ui::Host& screen) : ui::Form(screen, "Tall", "Tall Form") {
        std::vector<ui::Layout> rows;
        for (int i = 0; i < kRows; ++i) {
            auto& label = lblRow.add(*this, "lblRow", "Locus " + std::to_string(i + 1), i);
            auto& box = txtRow.add(*this, "txtRow", std::to_string(i), i);
            rows.push_back(ui::row({ui::widget(label), ui::widget(box)}));
        }
        rows.push_back(ui::row({ui::widget(cmdOk), ui::widget(cmdLess), ui::widget(cmdUp), ui::stretch()}));
        setLayout(ui::column(std::move(rows)));
    }
    ui::ControlArray<ui::Label> lblRow;
    ui::ControlArray<ui::TextBox> txtRow;
    ui::Button cmdOk{*this, "cmdOk", "OK"};
    ui::Button cmdLess{*this, "cmdLess", "<<"};
    ui::Button cmdUp{*this, "cmdUp", "^"};
};

// The tall form shown in its window.
class GuiFormWindowSize : public ::testing::Test {
protected:
    void SetUp() override {
        host.setQuitOnStartFormUnload(false);
        form.show();
        settle();
        window = host.window(form);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        host.closeAllWindows();
        settle();
    }

    QtHost host;
    TallForm form{host};
    FormWindow* window = nullptr;
};

TEST_F(GuiFormWindowSize, AFormTallerThanTheScreenScrollsInAWindowThatFits) {
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(window->frameGeometry().height(), screen.height());
    auto* scroll = window->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // The window is widened by the bar, so no row is cut at its right.
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    // The program moving the focus to a row out of sight brings it into view.
    auto inView = [&](const ui::Control& c) {
        QWidget* w = window->widgetOf(c);
        return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
    };
    const ui::TextBox& last = form.txtRow[TallForm::kRows - 1];
    EXPECT_FALSE(inView(last));
    window->activateWindow();
    settle();
    form.txtRow[TallForm::kRows - 1].setFocus();
    settle();
    EXPECT_TRUE(inView(last));
}

TEST_F(GuiFormWindowSize, SignButtonsAreSmallAndWordButtonsAreNot) {
    QWidget* ok = window->widgetOf(form.cmdOk);
    for (const ui::Button* sign : {&form.cmdLess, &form.cmdUp}) {
        QWidget* w = window->widgetOf(*sign);
        EXPECT_LT(w->width(), ok->width()) << sign->id();
        EXPECT_LE(w->width(), w->fontMetrics().height() * 2 + 6) << sign->id();
    }
    // A two-letter word keeps the style's least width for words.
    EXPECT_GE(ok->width(), ok->sizeHint().width());
    EXPECT_GT(ok->width(), ok->fontMetrics().height() * 2 + 6);
}

TEST(GuiQtHost, MessageBoxesShowTheProgramsTextIconsAndButtons) {
    struct Case {
        ui::MsgButtons buttons;
        ui::MsgIcon icon;
        QMessageBox::StandardButton press;
        ui::MsgAnswer answer;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon qtIcon;
    };
    using B = QMessageBox;
    const Case cases[] = {
        {ui::MsgButtons::OK, ui::MsgIcon::Information, B::Ok, ui::MsgAnswer::OK, B::Ok, B::Information},
        {ui::MsgButtons::OKCancel, ui::MsgIcon::Critical, B::Cancel, ui::MsgAnswer::Cancel, B::Ok | B::Cancel,
         B::Critical},
        {ui::MsgButtons::YesNo, ui::MsgIcon::Question, B::No, ui::MsgAnswer::No, B::Yes | B::No, B::Question},
        {ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, B::Yes, ui::MsgAnswer::Yes,
         B::Yes | B::No | B::Cancel, B::Warning},
        {ui::MsgButtons::RetryCancel, ui::MsgIcon::None, B::Retry, ui::MsgAnswer::Retry, B::Retry | B::Cancel,
         B::NoIcon},
    };
    QtHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ui::toString(c.buttons)));
        BoxAnswerer boxes;
        boxes.press(c.press);
        EXPECT_EQ(host.msgBox("MOLTRA v1.38\rLast Updated 02/22/2012", c.buttons, c.icon, "Version"), c.answer);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].title, "Version");
        EXPECT_EQ(boxes.seen()[0].text, "MOLTRA v1.38\nLast Updated 02/22/2012");
        EXPECT_EQ(boxes.seen()[0].icon, c.qtIcon);
        EXPECT_EQ(boxes.seen()[0].buttons, c.shown);
    }
}

TEST(GuiQtHost, InputBoxGivesTheTextOrNothingOnCancel) {
    QtHost host;
    BoxAnswerer boxes;
    boxes.enter(QString::fromUtf8("Mal\u00e9"));
    boxes.enter(std::nullopt);
    boxes.enter(QString());
    EXPECT_EQ(host.inputBox("Name of\rthe file", "Output File", "out"), "Mal\xC3\xA9");
    EXPECT_EQ(host.inputBox("Name", "Output File", ""), std::nullopt);
    EXPECT_EQ(host.inputBox("Name", "", ""), std::string());  // OK on an empty box is not a cancel
    ASSERT_EQ(boxes.seen().size(), 3u);
    EXPECT_EQ(boxes.seen()[0].title, "Output File");
    EXPECT_EQ(boxes.seen()[0].text, "Name of\nthe file");
    EXPECT_EQ(boxes.seen()[0].defaultText, "out");
    EXPECT_EQ(boxes.seen()[2].title, "MOLTRA");
}

// xdg-open starts whether or not a program on the desktop opens the
// document; how it ends says which, however long that takes (Debian's takes
// about five seconds to find that nothing opens a PDF). The busy cursor
// shows for the first seconds only, since xdg-open may be waiting for the
// viewer; an answer that comes later is told once no handler is at work.
TEST(GuiQtHost, ADocumentCountsAsOpenedOnlyWhenXdgOpenSucceeds) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("moltra_gui_opener_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path document = folder / "MOLTRA User Guide.pdf";
    const fs::path ended = folder / "ended";
    std::ofstream(document) << "%PDF-1.4\n";
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(folder.string()) + ":" + path);
    struct Case {
        const char* opener;  // exit 3: "no method available"
        bool slow;           // still running when the busy cursor is lifted
        bool opened;
    };
    QtHost host;
    for (const Case& c : {Case{"exit 0", false, true}, Case{"exit 3", false, false}, Case{"exit 4", false, false},
                          Case{"sleep 4; exit 3", true, false}, Case{"sleep 4; exit 0", true, true}}) {
        SCOPED_TRACE(c.opener);
        fs::remove(ended);
        const fs::path opener = folder / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << c.opener << " & wait $!; code=$?; : >'" << ended.string()
                              << "'; exit $code\n";
        fs::permissions(opener, fs::perms::owner_all);
        int notOpened = 0;
        {
            HandlerScope menuEntry;
            host.openDocument(document.string(), [&notOpened] { ++notOpened; });
            if (c.slow) {
                ASSERT_NE(QApplication::overrideCursor(), nullptr);
                EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            // xdg-open's end reaches the program while the handler is still at work.
            QElapsedTimer waited;
            waited.start();
            while (!fs::exists(ended) && waited.elapsed() < 10000) {
                QCoreApplication::processEvents();
                ::usleep(20000);
            }
            ASSERT_TRUE(fs::exists(ended));
            for (int i = 0; i < 25; ++i) {
                QCoreApplication::processEvents();
                ::usleep(20000);
            }
            EXPECT_EQ(notOpened, c.slow ? 0 : !c.opened);
        }
        settle();
        EXPECT_EQ(notOpened, !c.opened);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    qputenv("PATH", path);
    settle();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace moltra::gui
