#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ui/control.h"
#include "ui/file_lists.h"
#include "ui/form.h"
#include "ui/host.h"

namespace moltra::ui {
namespace {

struct NullHost : Host {
    int modalRuns = 0;
    MsgAnswer msgBox(std::string_view, MsgButtons, MsgIcon, std::string_view) override { return MsgAnswer::OK; }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    void runModal(Form& f) override {
        ++modalRuns;
        f.hide();
    }
    void formShown(Form&) override {}
    void formHidden(Form&) override {}
    void formUnloaded(Form&) override {}
    void beep() override {}
    void openDocument(const std::string&, std::function<void()>) override {}
};

struct TestForm : Form {
    explicit TestForm(Host& h) : Form(h, "FormT", "Test") {
        setLayout(column({group(frame, {widget(box), widget(chk)}), widget(ok)}));
    }
    Frame frame{*this, "frm", "Frame"};
    TextBox box{*this, "txtBox", "1"};
    TextBox other{*this, "txtOther", ""};
    CheckBox chk{*this, "chk", "Tick"};
    Button ok{*this, "cmdOK", "OK"};
    OptionButton a{*this, "opt", "A", "g", 0};
    OptionButton b{*this, "opt", "B", "g", 1};
    ComboBox cmb{*this, "cmb"};
    ListBox list{*this, "lst"};
};

TEST(UiFormLayer, SettingFromCodeRunsTheHandlerAtOnce) {
    NullHost h;
    TestForm f(h);
    int clicks = 0;
    f.chk.onClick = [&] { ++clicks; };
    f.chk.setValue(1);
    EXPECT_EQ(clicks, 1);
    f.chk.setValue(1);  // no change, no event
    EXPECT_EQ(clicks, 1);
    f.chk.setValue(0);
    EXPECT_EQ(clicks, 2);
    int changes = 0;
    f.cmb.addItem("x");
    f.cmb.addItem("y");
    f.cmb.onClick = [&] { ++changes; };
    f.cmb.setListIndex(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.cmb.text(), "y");
}

TEST(UiFormLayer, LostFocusCheckCanKeepTheFocusAndDropsTheClick) {
    NullHost h;
    TestForm f(h);
    int clicks = 0, gotFocus = 0;
    f.ok.onClick = [&] { ++clicks; };
    f.box.onGotFocus = [&] { ++gotFocus; f.box.selectAll(); };
    f.box.onLostFocus = [&] {
        if (f.box.text() == "bad") f.box.setFocus();
    };
    f.box.type("bad");
    EXPECT_EQ(gotFocus, 1);
    f.ok.click();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.box.hasFocus());
    EXPECT_EQ(gotFocus, 2);
    EXPECT_EQ(f.box.selLength(), 3);
    f.box.type("2");
    f.ok.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.ok.hasFocus());
}

TEST(UiFormLayer, DisabledFrameMakesItsControlsUnusable) {
    NullHost h;
    TestForm f(h);
    int clicks = 0;
    f.chk.onClick = [&] { ++clicks; };
    f.frame.setEnabled(false);
    EXPECT_FALSE(f.chk.usable());
    f.chk.click();
    EXPECT_EQ(clicks, 0);
    f.frame.setEnabled(true);
    f.chk.click();
    EXPECT_EQ(clicks, 1);
    f.box.setLocked(true);
    f.box.type("x");
    EXPECT_EQ(f.box.text(), "1");
}

TEST(UiFormLayer, OptionButtonsOfAGroupExcludeEachOther) {
    NullHost h;
    TestForm f(h);
    f.a.setValue(true);
    f.b.click();
    EXPECT_FALSE(f.a.value());
    EXPECT_TRUE(f.b.value());
}

TEST(UiFormLayer, MultiSelectHighlightIsDistinctFromCurrentItem) {
    NullHost h;
    TestForm f(h);
    f.list.setMultiSelect(ListBox::Multi::Simple);
    for (const char* s : {"a", "b", "c"}) f.list.addItem(s);
    f.list.userClick(0);
    f.list.userClick(2);
    f.list.userClick(0);  // toggles a off, a stays current
    EXPECT_EQ(f.list.listIndex(), 0);
    EXPECT_FALSE(f.list.selected(0));
    EXPECT_TRUE(f.list.selected(2));
    EXPECT_EQ(f.list.selCount(), 1);
    f.list.removeItem(0);
    EXPECT_EQ(f.list.listIndex(), -1);
    EXPECT_EQ(f.list.listCount(), 2);
}

TEST(UiFormLayer, LookupByIdAndCaption) {
    NullHost h;
    TestForm f(h);
    EXPECT_EQ(f.findById("opt(1)"), &f.b);
    EXPECT_EQ(f.findById("OK"), &f.ok);
    EXPECT_EQ(f.findById("nothing"), nullptr);
}

TEST(UiFormLayer, AccessKeyMarksAreDroppedAndDoubledOnesAreLiteral) {
    const std::pair<const char*, const char*> cases[] = {
        {"&About", "About"}, {"Salt && Pepper", "Salt & Pepper"}, {"&&&x", "&x"}, {"a&&", "a&"},
        {"Trailing &", "Trailing &"}, {"&&&&", "&&"}, {"", ""},
    };
    for (const auto& [caption, shown] : cases) EXPECT_EQ(withoutAccessKeys(caption), shown) << caption;

    // Lookup by caption goes by the text shown.
    NullHost h;
    TestForm f(h);
    f.ok.setCaption("Salt && &Pepper");
    EXPECT_EQ(f.findById("Salt & Pepper"), &f.ok);
}

TEST(UiFormLayer, ModalShowReturnsWhenHidden) {
    NullHost h;
    TestForm f(h);
    f.showModal();
    EXPECT_EQ(h.modalRuns, 1);
    EXPECT_FALSE(f.visible());
}

TEST(UiFormLayer, CloseBoxCanBeRefused) {
    NullHost h;
    struct Refusing : TestForm {
        using TestForm::TestForm;
        bool queryClose() override { return false; }
    } f(h);
    f.show();
    f.requestClose();
    EXPECT_FALSE(f.unloaded());
    EXPECT_TRUE(f.visible());
}

TEST(UiFormLayer, EnterRunsTheKeyHandlerThenWhatEnterDoesToTheControl) {
    NullHost h;
    TestForm f(h);
    std::vector<std::string> log;
    for (Control* c : std::initializer_list<Control*>{&f.box, &f.chk, &f.ok})
        c->onKeyPress = [&log, c](int key) { log.push_back(c->id() + " key " + std::to_string(key)); };
    f.ok.onClick = [&] { log.push_back("cmdOK click"); };
    f.chk.onClick = [&] { log.push_back("chk click"); };
    f.box.pressEnter();
    f.chk.pressEnter();  // a box keeps its value: ticking on Enter is the form's choice
    f.ok.pressEnter();
    EXPECT_EQ(log, (std::vector<std::string>{"txtBox key 13", "chk key 13", "cmdOK key 13", "cmdOK click"}));

    // A key handler that unloads the form ends the gesture.
    log.clear();
    f.ok.onKeyPress = [&](int) { f.unload(); };
    f.ok.pressEnter();
    EXPECT_TRUE(log.empty());
}

// Enter on a control for which it means nothing presses the form's default
// button; a button presses itself; Escape presses the cancel button.
TEST(UiFormLayer, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    NullHost h;
    TestForm f(h);
    Button cancel{f, "cmdCancel", "Cancel"};
    std::vector<std::string> log;
    f.ok.onClick = [&] { log.push_back("OK"); };
    cancel.onClick = [&] { log.push_back("Cancel"); };
    f.show();
    f.box.pressEnter();
    f.pressEscape();
    EXPECT_TRUE(log.empty()) << "no default or cancel button yet";
    f.setDefaultButton(&f.ok);
    f.setCancelButton(&cancel);
    f.box.pressEnter();
    f.chk.pressEnter();
    f.list.pressEnter();
    cancel.pressEnter();
    f.pressEscape();
    EXPECT_EQ(log, (std::vector<std::string>{"OK", "OK", "OK", "Cancel", "Cancel"}));
    // A hidden form's default button is not pressed; a disabled one cannot be.
    log.clear();
    f.ok.setEnabled(false);
    f.box.pressEnter();
    f.ok.setEnabled(true);
    f.hide();
    f.box.pressEnter();
    EXPECT_TRUE(log.empty());
}

// Shown again, a form's lists reread their folder: the chosen file and the
// highlighted folder stay chosen while they are there.
TEST(UiFileLists, ListsRereadTheirFolderWhenTheFormIsShownAgain) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("moltra_ui_reshow_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a");
    std::ofstream(dir / "x.txt") << "x";
    NullHost h;
    Form f(h, "FormL", "Lists");
    DirList dirs(f, "Dir1");
    FileList files(f, "File1");
    dirs.setPath(dir.string());
    files.setPath(dir.string());
    files.setListIndex(0);
    dirs.setListIndex(0);
    int clicks = 0;
    files.onClick = [&] { ++clicks; };
    dirs.onClick = [&] { ++clicks; };
    f.show();
    f.hide();
    std::ofstream(dir / "w.txt") << "w";
    fs::create_directories(dir / "0");
    EXPECT_EQ(files.items(), (std::vector<std::string>{"x.txt"}));  // drawn before
    f.show();
    EXPECT_EQ(files.items(), (std::vector<std::string>{"w.txt", "x.txt"}));
    EXPECT_EQ(files.fileName(), "x.txt");
    EXPECT_EQ(dirs.count(), 2);
    EXPECT_EQ(dirs.highlightedPath(), (dir / "a").string());
    f.hide();
    fs::remove(dir / "x.txt");
    f.showModal();
    EXPECT_EQ(files.items(), (std::vector<std::string>{"w.txt"}));
    EXPECT_EQ(files.fileName(), "");
    EXPECT_EQ(clicks, 0) << "rereading is not a user's choice";
    fs::remove_all(dir);
}

TEST(UiFileLists, EnterOpensTheHighlightedFolderOnly) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("moltra-enter-" + std::to_string(::getpid()));
    fs::create_directories(dir / "inner" / "deeper");
    NullHost h;
    TestForm f(h);
    DirList d(f, "Dir1");
    d.setPath(dir.string());
    d.pressEnter();  // nothing highlighted: the folder stays
    EXPECT_EQ(d.path(), dir.string());
    d.setListIndex(0);
    d.pressEnter();
    EXPECT_EQ(d.path(), (dir / "inner").string());
    EXPECT_EQ(d.listIndex(), -1);
    fs::remove_all(dir);
}

TEST(UiFileLists, PatternsAreSemicolonSeparatedAndCaseBlind) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"data.txt", "*.txt;*.dat", true}, {"DATA.TXT", "*.txt;*.dat", true}, {"a.dat", "*.txt;*.dat", true},
        {"a.csv", "*.txt;*.dat", false},   {"a.txt.bak", "*.txt", false},     {"noext", "*.*", true},
        {"book.XLSX", "*.xls;*.xlsx", true}, {"a.prn", "*.prn", true},        {"x.txt", "?.txt", true},
        {"xy.txt", "?.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(UiFileLists, FolderAndFileListsFollowTheFileSystem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("moltra-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Run1");
    fs::create_directories(dir / "alpha");
    fs::create_directories(dir / ".hidden");
    std::ofstream(dir / "b.TXT") << "x";
    std::ofstream(dir / "a.dat") << "x";
    std::ofstream(dir / "c.csv") << "x";
    std::ofstream(dir / ".secret.txt") << "x";
    NullHost h;
    TestForm f(h);
    DirList d(f, "Dir1");
    FileList files(f, "File1");
    int changes = 0;
    d.onChange = [&] { ++changes; };
    d.setPath(dir.string());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(fs::path(d.entries()[0]).filename(), "alpha");
    EXPECT_EQ(fs::path(d.entries()[1]).filename(), "Run1");
    files.setPath(d.path());
    files.setPattern("*.txt;*.dat");
    EXPECT_EQ(files.items(), (std::vector<std::string>{"a.dat", "b.TXT"}));
    EXPECT_THROW(d.setPath((dir / "missing").string()), FileSystemError);
    EXPECT_EQ(d.path(), dir.string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace moltra::ui
