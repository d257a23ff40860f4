// The Output Selections form and the output-destination dialog on the
// offscreen screen, used through their real widgets: what the user reads
// on the boxes and headings, Enter on a program box, the close box, and
// the dialog's buttons while it holds its caller modal.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/destination_dialog.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "gui/box_answerer.h"
#include "gui/gui_session.h"
#include "gui/qt_app.h"
#include "gui/qt_host.h"
#include "session/program_table.h"
#include "session/session.h"

namespace moltra::gui {
namespace {

namespace fs = std::filesystem;
using test::BoxAnswerer;
using test::settle;

class GuiOutputSelections : public test::GuiSessionTest {
protected:
    GuiOutputSelections() : GuiSessionTest("moltra_gui_output") {}

    void fillFolder(const fs::path& dir) override { fs::create_directories(dir / "results" / "run1"); }

    // The form as the hand-off leaves it: the raw-data form behind it.
    OutputForm& showForm() {
        session->form<SpecForm>();
        auto& out = session->form<OutputForm>();
        out.show();
        settle();
        return out;
    }

    template <class W>
    W* widget(ui::Form& form, const ui::Control& control) {
        FormWindow* window = host.window(form);
        return window ? qobject_cast<W*>(window->widgetOf(control)) : nullptr;
    }

    void click(ui::Form& form, const ui::Control& button) {
        auto* b = widget<QPushButton>(form, button);
        ASSERT_NE(b, nullptr) << button.id();
        b->click();
        settle();
    }

    // Opens the dialog with "Change" and runs `act` on it while it holds
    // the form modal; a dialog still open after ten seconds is cancelled,
    // so a fault cannot hang the test.
    void withDialog(OutputForm& out, const std::function<void(DestinationDialog&)>& act) {
        bool acted = false;
        QTimer::singleShot(20, [&] {
            DestinationDialog* dialog = session->loaded<DestinationDialog>();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->visible());
            acted = true;
            act(*dialog);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (DestinationDialog* dialog = session->loaded<DestinationDialog>()) dialog->hide();
        });
        guard.start(10000);
        click(out, out.cmdChangeFolder);
        EXPECT_TRUE(acted);
        EXPECT_TRUE(guard.isActive()) << "the dialog did not close";
    }
};

TEST_F(GuiOutputSelections, BoxesAndHeadingsReadAsTheProgramNamesThemAndOnlyBoxesWithAWriterCanBeTicked) {
    OutputForm& out = showForm();
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& entry = programTable()[static_cast<std::size_t>(i)];
        auto* box = widget<QCheckBox>(out, out.chkProgram[i]);
        ASSERT_NE(box, nullptr) << "box " << i;
        EXPECT_EQ(test::shownCaption(box).toStdString(), entry.caption) << "box " << i;
        EXPECT_EQ(box->isEnabled(), entry.writer != nullptr) << entry.caption;
    }
    // The blanks are part of the headings.
    const std::pair<const ui::Label*, const char*> headings[] = {
        {&out.Label8, "Quantitative Genetic "}, {&out.Label5, "Sibship"},
        {&out.Label6, "Parentage"},             {&out.Label7, "Multi-Purpose Genetic Programs"},
        {&out.Label4, "Specialized  Genetic Programs"}, {&out.Label9, "Mark Recapture"},
        {&out.Label1, "Effective Population Size"}};
    for (const auto& [label, text] : headings) {
        auto* shown = widget<QLabel>(out, *label);
        ASSERT_NE(shown, nullptr) << label->id();
        EXPECT_EQ(shown->text().toStdString(), text) << label->id();
    }
}

TEST_F(GuiOutputSelections, EnterOnAProgramBoxTurnsItOverAndTheFolderBoxShowsItsTooltip) {
    OutputForm& out = showForm();
    setWithTooltip(out.txtFolder, folder().string());
    settle();
    EXPECT_EQ(widget<QLineEdit>(out, out.txtFolder)->toolTip().toStdString(), folder().string());

    auto* genepop = widget<QCheckBox>(out, out.chkProgram[17]);
    ASSERT_NE(genepop, nullptr);
    genepop->setFocus();
    settle();
    for (int expected : {1, 0, 1}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(genepop, &enter);
        settle();
        EXPECT_EQ(out.chkProgram[17].value(), expected);
        EXPECT_EQ(genepop->isChecked(), expected == 1);
    }
}

TEST_F(GuiOutputSelections, RunWithNothingTickedOnlySaysSo) {
    OutputForm& out = showForm();
    BoxAnswerer boxes;
    boxes.press(QMessageBox::Ok);
    click(out, out.cmdProceed);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].title, "No Programs Selected");
    EXPECT_EQ(boxes.seen()[0].text, "You have not selected any programs to create files for.");
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(out.visible());
}

TEST_F(GuiOutputSelections, TheCloseBoxLeadsBackToTheRawDataForm) {
    OutputForm& out = showForm();
    host.window(out)->close();
    settle();
    EXPECT_EQ(session->loaded<OutputForm>(), nullptr);
    ASSERT_NE(session->loaded<SpecForm>(), nullptr);
    EXPECT_TRUE(session->loaded<SpecForm>()->visible());
}

TEST_F(GuiOutputSelections, TheDestinationDialogWritesTheFolderItWasLeftIn) {
    OutputForm& out = showForm();
    const fs::path start = folder() / "results" / "run1";
    setWithTooltip(out.txtFolder, start.string());
    withDialog(out, [&](DestinationDialog& d) {
        EXPECT_EQ(d.Dir1.path(), start.string());
        click(d, d.cmdUp);
        EXPECT_EQ(d.Dir1.path(), (folder() / "results").string());
        EXPECT_EQ(d.Dir1.highlightedPath(), start.string());  // the folder left stays highlighted
        click(d, d.cmdFileName);
    });
    EXPECT_EQ(session->loaded<DestinationDialog>(), nullptr);
    EXPECT_EQ(out.txtFolder.text(), (folder() / "results").string());
    EXPECT_EQ(widget<QLineEdit>(out, out.txtFolder)->text().toStdString(), (folder() / "results").string());
    EXPECT_EQ(widget<QLineEdit>(out, out.txtFolder)->toolTip().toStdString(), (folder() / "results").string());
}

TEST_F(GuiOutputSelections, NewAndDeleteShowAPictureBesideTheirCaptions) {
    OutputForm& out = showForm();
    setWithTooltip(out.txtFolder, folder().string());
    withDialog(out, [&](DestinationDialog& d) {
        for (const ui::Button* button : {&d.cmdNew, &d.cmdDelete}) {
            auto* shown = widget<QPushButton>(d, *button);
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->icon().isNull()) << button->id();
            EXPECT_EQ(test::shownCaption(shown).toStdString(), button->caption());
        }
        EXPECT_TRUE(widget<QPushButton>(d, d.cmdFileName)->icon().isNull());
        click(d, d.cmdCancel);
    });
}

TEST_F(GuiOutputSelections, NewOnAnExistingFolderAsksBeforeReplacingAndCancelWritesNothing) {
    OutputForm& out = showForm();
    setWithTooltip(out.txtFolder, (folder() / "results").string());
    BoxAnswerer boxes;
    boxes.enter(QString("run1"));
    boxes.press(QMessageBox::No);
    withDialog(out, [&](DestinationDialog& d) {
        click(d, d.cmdNew);
        EXPECT_EQ(d.Dir1.path(), (folder() / "results").string());
        click(d, d.cmdCancel);
    });
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[0].title, "New Folder Name");
    EXPECT_EQ(boxes.seen()[0].text, "Name of new Folder");
    EXPECT_EQ(boxes.seen()[0].defaultText, "New Folder");
    EXPECT_EQ(boxes.seen()[1].title, "Folder Already Exists");
    EXPECT_EQ(boxes.seen()[1].text,
              "This folder already exists, do you want to replace it and all of its contents?");
    EXPECT_EQ(boxes.seen()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen()[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boxes.seen()[1].defaultButton, QMessageBox::No);
    EXPECT_TRUE(fs::is_directory(folder() / "results" / "run1"));
    EXPECT_EQ(out.txtFolder.text(), (folder() / "results").string());
}

// The two questions whose Yes removes a folder: Enter, the default answer,
// keeps it.
TEST_F(GuiOutputSelections, EnterOnDeleteOrReplaceRemovesNothing) {
    OutputForm& out = showForm();
    std::ofstream(folder() / "results" / "run1" / "keep.txt") << "kept";
    setWithTooltip(out.txtFolder, (folder() / "results").string());
    BoxAnswerer boxes;
    boxes.enter(QString("run1"));
    boxes.pressEnter();
    boxes.pressEnter();
    withDialog(out, [&](DestinationDialog& d) {
        click(d, d.cmdNew);
        d.Dir1.setListIndex(0);
        click(d, d.cmdDelete);
        click(d, d.cmdCancel);
    });
    ASSERT_EQ(boxes.seen().size(), 3u);
    EXPECT_EQ(boxes.seen()[1].title, "Folder Already Exists");
    EXPECT_EQ(boxes.seen()[2].title, "Folder Delete");
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(boxes.seen()[i].defaultButton, QMessageBox::No) << i;
    EXPECT_TRUE(boxes.allUsed());
    EXPECT_TRUE(fs::is_regular_file(folder() / "results" / "run1" / "keep.txt"));
}

// Yes sends the folder to the desktop's trash (the freedesktop.org trash of
// a home and data folder private to the test), whence it can be restored.
TEST_F(GuiOutputSelections, DeleteOnYesPutsTheFolderInTheTrash) {
    const fs::path data = folder() / "data-home";
    std::optional<std::string> oldData, oldHome;
    if (const char* v = std::getenv("XDG_DATA_HOME")) oldData = v;
    if (const char* v = std::getenv("HOME")) oldHome = v;
    fs::create_directories(folder() / "home");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The trash of the home's filesystem, not that of the test folder's.
    setenv("HOME", (folder() / "home").c_str(), 1);
    OutputForm& out = showForm();
    std::ofstream(folder() / "results" / "run1" / "keep.txt") << "kept";
    setWithTooltip(out.txtFolder, (folder() / "results" / "run1").string());
    BoxAnswerer boxes;
    boxes.press(QMessageBox::Yes);
    withDialog(out, [&](DestinationDialog& d) {
        click(d, d.cmdDelete);
        EXPECT_EQ(d.Dir1.path(), (folder() / "results").string());
        click(d, d.cmdCancel);
    });
    oldData ? setenv("XDG_DATA_HOME", oldData->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", oldHome->c_str(), 1) : unsetenv("HOME");
    EXPECT_EQ(boxes.seen().size(), 1u);
    EXPECT_FALSE(fs::exists(folder() / "results" / "run1"));
    // Not a trash of Qt's making in the current folder.
    EXPECT_FALSE(fs::exists(folder() / "files"));
    EXPECT_FALSE(fs::exists(folder() / "info"));
    std::ifstream kept(data / "Trash" / "files" / "run1" / "keep.txt");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "kept");
    std::ifstream info(data / "Trash" / "info" / "run1.trashinfo");
    std::string all((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("[Trash Info]"), std::string::npos) << all;
    EXPECT_NE(all.find("Path="), std::string::npos) << all;
}

// The dialog is a child of the window it was opened from and opens centred
// on it, whole on the screen even when its caller stands at the screen's
// edge; Enter presses OK and Escape presses Cancel.
TEST_F(GuiOutputSelections, TheDialogOpensCentredOnItsCallerAndAnswersEnterAndEscape) {
    OutputForm& out = showForm();
    FormWindow* caller = host.window(out);
    ASSERT_NE(caller, nullptr);
    const QRect screen = caller->screen()->availableGeometry();
    setWithTooltip(out.txtFolder, (folder() / "results").string());
    for (QPoint at : {QPoint(300, 200), QPoint(screen.right() - 40, screen.bottom() - 40), QPoint(-200, -100)}) {
        caller->move(at);
        settle();
        withDialog(out, [&](DestinationDialog& d) {
            FormWindow* window = host.window(d);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->parentWidget(), caller);
            EXPECT_TRUE(window->isWindow());
            const QRect placed = window->frameGeometry();
            EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                                 << placed.height();
            if (screen.contains(caller->frameGeometry())) {
                const QPoint offset = placed.center() - caller->frameGeometry().center();
                EXPECT_LE(offset.manhattanLength(), 30) << offset.x() << "," << offset.y();
            }
            click(d, d.cmdCancel);
        });
    }
    // Enter on the drive list presses OK; Escape presses Cancel.
    auto key = [&](DestinationDialog& d, int which) {
        QWidget* drive = widget<QWidget>(d, d.Drive1);
        ASSERT_NE(drive, nullptr);
        drive->setFocus();
        QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier);
        QApplication::sendEvent(drive, &press);
        settle();
    };
    withDialog(out, [&](DestinationDialog& d) {
        click(d, d.cmdUp);
        key(d, Qt::Key_Escape);
    });
    EXPECT_EQ(out.txtFolder.text(), (folder() / "results").string());
    withDialog(out, [&](DestinationDialog& d) {
        click(d, d.cmdUp);
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(out.txtFolder.text(), folder().string());
}

}  // namespace
}  // namespace moltra::gui
