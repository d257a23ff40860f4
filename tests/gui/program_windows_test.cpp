// The program's own forms on the offscreen screen: the start form leads to
// the specification form through its real button, and every form is drawn
// to a PNG under the build folder for a person to look at.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include <unistd.h>

#include <QAction>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/session.h"
#include "app/spec_form.h"
#include "app/start_form.h"
#include "gui/box_answerer.h"
#include "gui/program_text.h"
#include "gui/qt_app.h"
#include "gui/qt_host.h"

namespace moltra::gui {
namespace {

namespace fs = std::filesystem;
using test::BoxAnswerer;
using test::settle;

// Every form of the program, each drawn to screenshots/<name>.png.
struct FormShot {
    const char* name;
    std::function<ui::Form&(Session&)> load;
};
const FormShot kForms[] = {
    {"StartForm", [](Session& s) -> ui::Form& { return s.form<StartForm>(); }},
    {"SpecForm", [](Session& s) -> ui::Form& { return s.form<SpecForm>(); }},
};

class GuiProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A small folder of its own, so the folder and file lists show the same every time.
        oldCwd_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("moltra_gui_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "samples");
        std::ofstream(dir_ / "genotypes.txt") << "Pop\tInd\n";
        fs::current_path(dir_);
        host.setQuitOnStartFormUnload(false);
        session = std::make_unique<Session>(host);
        host.setSession(session.get());
    }
    void TearDown() override {
        host.closeAllWindows();
        host.setSession(nullptr);
        session.reset();
        settle();
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
    }

    QtHost host;
    std::unique_ptr<Session> session;

private:
    fs::path oldCwd_;
    fs::path dir_;
};

QPushButton* buttonWithText(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

QAction* menuAction(QMainWindow* window, const QString& text) {
    for (QAction* a : window->menuBar()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(GuiProgram, StartFormLeadsToTheSpecificationForm) {
    auto& start = session->form<StartForm>();
    start.show();
    settle();
    FormWindow* startWindow = host.window(start);
    ASSERT_NE(startWindow, nullptr);
    EXPECT_TRUE(startWindow->isVisible());
    EXPECT_EQ(startWindow->windowTitle(), "File Creation/Conversion");

    QPushButton* create = buttonWithText(startWindow, "Create From Raw Data");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->toolTip(), "Click to create a file from raw data");
    create->click();
    settle();

    SpecForm* spec = session->loaded<SpecForm>();
    ASSERT_NE(spec, nullptr);
    FormWindow* specWindow = host.window(*spec);
    ASSERT_NE(specWindow, nullptr);
    EXPECT_TRUE(specWindow->isVisible());
    EXPECT_EQ(specWindow->windowTitle(), "Raw Data Specifications");
    EXPECT_FALSE(startWindow->isVisible());
}

TEST_F(GuiProgram, AboutMenuShowsTheVersionBox) {
    auto& start = session->form<StartForm>();
    start.show();
    settle();
    QAction* about = menuAction(host.window(start), "&About");
    ASSERT_NE(about, nullptr);
    BoxAnswerer boxes;
    boxes.press(QMessageBox::Ok);
    about->trigger();
    settle();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].title, "Version");
    EXPECT_EQ(boxes.seen()[0].text, "MOLTRA v1.38\nLast Updated 02/22/2012");
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
}

TEST_F(GuiProgram, ClosingTheStartFormUnloadsEveryForm) {
    session->form<StartForm>().show();
    session->form<SpecForm>().show();
    settle();
    host.window(*session->loaded<StartForm>())->close();
    settle();
    EXPECT_EQ(session->loaded<StartForm>(), nullptr);
    EXPECT_EQ(session->loaded<SpecForm>(), nullptr);
    EXPECT_TRUE(session->loadedForms().empty());
}

// Widgets that overlap one another, other than a frame and what it holds.
std::vector<std::string> overlaps(FormWindow& window, const ui::Form& form) {
    struct Placed {
        const ui::Control* control;
        QWidget* widget;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (const ui::Control* c : form.controls()) {
        QWidget* w = window.widgetOf(*c);
        if (w && w->isVisible()) placed.push_back({c, w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    }
    std::vector<std::string> found;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            if (a.rect.intersects(b.rect)) found.push_back(a.control->id() + " / " + b.control->id());
        }
    return found;
}

TEST_F(GuiProgram, EveryFormDrawsToAPicture) {
    const fs::path folder = fs::path(MOLTRA_BUILD_DIR) / "screenshots";
    fs::create_directories(folder);
    for (const FormShot& shot : kForms) {
        SCOPED_TRACE(shot.name);
        ui::Form& form = shot.load(*session);
        form.show();
        settle();
        FormWindow* window = host.window(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(overlaps(*window, form), std::vector<std::string>{});
        // Captions must fit their widgets.
        for (const ui::Control* c : form.controls()) {
            QWidget* w = window->widgetOf(*c);
            if (!w || !w->isVisible()) continue;
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) text = withoutAccessKeys(b->text());
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            for (const QString& line : text.split(u'\n'))
                EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(line)) << c->id();
        }

        QImage image = window->grab().toImage();
        EXPECT_GT(image.width(), 100);
        EXPECT_GT(image.height(), 60);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 3u) << "a blank picture";
        fs::path file = folder / (std::string(shot.name) + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << file;
        form.hide();
        settle();
    }
}

}  // namespace
}  // namespace moltra::gui
