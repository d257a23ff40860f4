#include "support/scripted_host.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/golden.h"
#include "ui/file_lists.h"
#include "ui/form.h"

namespace fs = std::filesystem;

namespace moltra::test {

namespace {

std::string readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::size_t lineStart = a.rfind('\n', i == 0 ? 0 : i - 1);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = static_cast<int>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n')) + 1;
    auto lineOf = [&](const std::string& s) {
        std::size_t e = s.find('\n', lineStart);
        return lineStart >= s.size() ? std::string("<end of file>")
                                     : "\"" + visible(s.substr(lineStart, e == std::string::npos ? e : e - lineStart + 1)) + "\"";
    };
    return "first difference at byte " + std::to_string(i) + ", line " + std::to_string(line) + "\n  actual: " +
           lineOf(a) + "\n  golden: " + lineOf(b);
}

std::string joinItems(const ui::ItemList& list) {
    std::string out;
    for (int i = 0; i < list.listCount(); ++i) out += (i ? "|" : "") + list.item(i);
    return out;
}

std::optional<ui::MsgAnswer> answerOf(const std::string& word) {
    for (auto a : {ui::MsgAnswer::OK, ui::MsgAnswer::Cancel, ui::MsgAnswer::Yes, ui::MsgAnswer::No,
                   ui::MsgAnswer::Retry})
        if (word == ui::toString(a)) return a;
    return std::nullopt;
}

bool answerAllowed(ui::MsgButtons buttons, ui::MsgAnswer a) {
    using B = ui::MsgButtons;
    using A = ui::MsgAnswer;
    switch (buttons) {
        case B::OK: return a == A::OK;
        case B::OKCancel: return a == A::OK || a == A::Cancel;
        case B::YesNo: return a == A::Yes || a == A::No;
        case B::YesNoCancel: return a == A::Yes || a == A::No || a == A::Cancel;
        case B::RetryCancel: return a == A::Retry || a == A::Cancel;
        case B::YesNoDefaultNo: return a == A::Yes || a == A::No;
    }
    return false;
}

}  // namespace

ScriptedHost::ScriptedHost() = default;
ScriptedHost::~ScriptedHost() = default;

void ScriptedHost::log(const std::string& line) { transcript_ += line + "\n"; }

void ScriptedHost::fail(const std::string& why, const Step* step) {
    if (!failed_) {
        failed_ = true;
        failure_ = (step ? "line " + std::to_string(step->line) + " (" + step->source + "): " : std::string()) + why;
        log("!! " + failure_);
    }
    throw ScriptAbort{};
}

const Step* ScriptedHost::next() {
    if (!steps_ || cursor_ >= steps_->size()) return nullptr;
    return &(*steps_)[cursor_++];
}

bool ScriptedHost::play(Session& session, const std::vector<Step>& steps) {
    session_ = &session;
    steps_ = &steps;
    cursor_ = 0;
    failed_ = false;
    failure_.clear();
    try {
        while (const Step* step = next()) {
            if (step->isExpectation())
                fail("the program did not show what this line expects", step);
            perform(*step);
            session.collectGarbage();
        }
    } catch (const ScriptAbort&) {
        return false;
    } catch (const std::exception& e) {
        if (!failed_) {
            failed_ = true;
            failure_ = std::string("the program let an exception escape: ") + e.what();
            log("!! " + failure_);
        }
        return false;
    }
    return !failed_;
}

ui::MsgAnswer ScriptedHost::msgBox(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon icon,
                                   std::string_view title) {
    if (failed_) throw ScriptAbort{};
    std::string shown = "msgbox \"" + visible(std::string(title)) + "\" \"" + visible(std::string(text)) + "\" " +
                        std::string(ui::toString(icon)) + " " + std::string(ui::toString(buttons));
    const Step* step = next();
    if (!step) fail("unexpected " + shown + " after the end of the script");
    if (step->verb != "msgbox") fail("expected this line, but the program showed " + shown, step);
    if (step->args.empty() || step->args[0] != title) fail("the program showed " + shown, step);
    std::size_t a = 1;
    if (a < step->args.size() && !ui::toString(icon).empty()) {
        // The optional text, then optional icon and buttons words.
        bool isWord = false;
        for (auto i : {ui::MsgIcon::None, ui::MsgIcon::Critical, ui::MsgIcon::Question, ui::MsgIcon::Exclamation,
                       ui::MsgIcon::Information})
            if (step->args[a] == ui::toString(i)) isWord = true;
        for (auto b : {ui::MsgButtons::OK, ui::MsgButtons::OKCancel, ui::MsgButtons::YesNo, ui::MsgButtons::YesNoCancel,
                       ui::MsgButtons::RetryCancel, ui::MsgButtons::YesNoDefaultNo})
            if (step->args[a] == ui::toString(b)) isWord = true;
        if (!isWord) {
            if (step->args[a] != text) fail("the program showed " + shown, step);
            ++a;
        }
    }
    for (; a < step->args.size(); ++a) {
        const std::string& w = step->args[a];
        if (w != ui::toString(icon) && w != ui::toString(buttons)) fail("the program showed " + shown, step);
    }
    if (step->reply.size() != 1) fail("a msgbox line needs \"-> Answer\"", step);
    auto answer = answerOf(step->reply[0]);
    if (!answer || !answerAllowed(buttons, *answer))
        fail("answer " + step->reply[0] + " is not a button of " + shown, step);
    log("< " + shown + " -> " + step->reply[0]);
    return *answer;
}

std::optional<std::string> ScriptedHost::inputBox(std::string_view prompt, std::string_view title,
                                                  std::string_view defaultText) {
    if (failed_) throw ScriptAbort{};
    std::string shown = "input \"" + visible(std::string(title)) + "\" \"" + visible(std::string(prompt)) +
                        "\" default \"" + visible(std::string(defaultText)) + "\"";
    const Step* step = next();
    if (!step) fail("unexpected " + shown + " after the end of the script");
    if (step->verb != "input" || step->args.empty() || step->args[0] != title)
        fail("expected this line, but the program showed " + shown, step);
    std::size_t a = 1;
    if (a < step->args.size() && step->args[a] != "default") {
        if (step->args[a] != prompt) fail("the program showed " + shown, step);
        ++a;
    }
    if (a < step->args.size() && step->args[a] == "default") {
        if (a + 1 >= step->args.size() || step->args[a + 1] != defaultText) fail("the program showed " + shown, step);
    }
    if (step->reply.size() != 1) fail("an input line needs \"-> \\\"text\\\"\" or \"-> cancel\"", step);
    if (step->reply[0] == "cancel" && !step->replyQuoted) {
        log("< " + shown + " -> cancel");
        return std::nullopt;
    }
    log("< " + shown + " -> \"" + visible(step->reply[0]) + "\"");
    return step->reply[0];
}

void ScriptedHost::runModal(ui::Form& form) {
    if (failed_) throw ScriptAbort{};
    const Step* step = next();
    std::string shown = "dialog \"" + visible(form.caption()) + "\" (" + form.name() + ")";
    if (!step) fail("unexpected " + shown + " after the end of the script");
    if (step->verb != "dialog" || step->args.empty() ||
        (step->args[0] != form.caption() && step->args[0] != form.name()))
        fail("expected this line, but the program showed " + shown, step);
    log("< " + shown);
    modalStack_.push_back(&form);
    while (form.visible() && !form.unloaded()) {
        const Step* action = next();
        if (!action) fail("the script ended while " + shown + " was open");
        if (action->isExpectation())
            fail("the program did not show what this line expects while " + shown + " was open", action);
        perform(*action);
    }
    modalStack_.pop_back();
    log("< end of dialog \"" + visible(form.caption()) + "\"");
}

void ScriptedHost::formShown(ui::Form&) {}

void ScriptedHost::formHidden(ui::Form&) {}

void ScriptedHost::formUnloaded(ui::Form& form) {
    unloaded_.push_back(form.name());
    modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), &form), modalStack_.end());
}

void ScriptedHost::beep() {
    if (failed_) throw ScriptAbort{};
    const Step* step = next();
    if (!step || step->verb != "beep") fail("the program beeped", step);
    log("< beep");
}

void ScriptedHost::openDocument(const std::string& path, std::function<void()> notOpened) {
    if (failed_) throw ScriptAbort{};
    const Step* step = next();
    std::string name = fs::path(path).filename().string();
    // A path in the script names the folder too; a bare name the file alone.
    auto matches = [&](const std::string& wanted) {
        if (wanted.find('/') == std::string::npos) return wanted == name;
        return fs::path(wanted).lexically_normal() == fs::path(path).lexically_normal();
    };
    if (!step || step->verb != "open" || step->args.empty() || !matches(step->args[0]))
        fail("the program opened the document \"" + name + "\"", step);
    // "-> none": no application on this desktop takes the document.
    const bool taken = step->reply.empty() || step->reply[0] != "none";
    if (!step->reply.empty() && taken) fail("an open line takes no answer but \"-> none\"", step);
    opened_.push_back(path);
    log("< open \"" + name + "\"" + (taken ? "" : " -> none"));
    if (!taken) notOpened();
}

ui::TrashResult ScriptedHost::moveToTrash(const std::string& path) {
    if (failed_) throw ScriptAbort{};
    const Step* step = next();
    const std::string shown = "trash \"" + visible(path) + "\"";
    if (!step || step->verb != "trash" || step->args.empty() ||
        fs::path(step->args[0]).lexically_normal() != fs::path(path).lexically_normal())
        fail("the program sent to the trash: " + shown, step);
    if (step->reply.size() != 1) fail("a trash line needs \"-> moved\" or \"-> \"why not\"\"", step);
    if (step->replyQuoted || step->reply[0] != "moved") {
        log("< " + shown + " -> \"" + visible(step->reply[0]) + "\"");
        return {false, step->reply[0]};
    }
    // Moved aside, where no folder list of a test looks, as a trash would.
    std::error_code ec;
    fs::create_directories(trash_, ec);
    fs::path inTrash = trash_ / (std::to_string(++trashed_) + "-" + fs::path(path).filename().string());
    fs::rename(path, inTrash, ec);
    if (ec) fail("the test could not move " + path + " aside: " + ec.message(), step);
    log("< " + shown + " -> moved");
    return {true, {}};
}

ui::Form* ScriptedHost::findForm(const std::string& name) const {
    for (ui::Form* f : session_->loadedForms())
        if (f->name() == name || f->caption() == name) return f;
    return nullptr;
}

ui::Control* ScriptedHost::resolve(const std::string& ref) const {
    std::string formName, id = ref;
    // "Form6.txtPopID" names the form; a plain id or caption is looked up in
    // the open dialog, else in the visible forms.
    if (auto dot = ref.find('.'); dot != std::string::npos && dot > 0 && ref.find(' ') == std::string::npos &&
                                  ref.compare(0, 4, "Form") == 0) {
        formName = ref.substr(0, dot);
        id = ref.substr(dot + 1);
    }
    if (!formName.empty()) {
        ui::Form* f = findForm(formName);
        return f ? f->findById(id) : nullptr;
    }
    if (!modalStack_.empty()) return modalStack_.back()->findById(id);
    for (ui::Form* f : session_->loadedForms())
        if (f->visible())
            if (ui::Control* c = f->findById(id)) return c;
    return nullptr;
}

ui::Control& ScriptedHost::control(const Step& step, const std::string& ref) {
    ui::Control* c = resolve(ref);
    if (!c) fail("no control \"" + ref + "\" on the open forms", &step);
    return *c;
}

void ScriptedHost::perform(const Step& step) {
    log("> " + step.source.substr(step.source.find_first_not_of(" \t")));
    const std::string& v = step.verb;
    auto arg = [&](std::size_t i) -> const std::string& {
        if (i >= step.args.size()) fail("missing argument " + std::to_string(i + 1), &step);
        return step.args[i];
    };
    auto needUsable = [&](ui::Control& c) {
        if (!c.usable()) fail(c.id() + " cannot be used: it is disabled or hidden", &step);
    };
    auto itemIndex = [&](ui::ItemList& list, const std::string& text) {
        int i = list.findItem(text);
        if (i < 0) fail(list.id() + " has no item \"" + visible(text) + "\" (items: " + joinItems(list) + ")", &step);
        return i;
    };

    if (v == "expect" || v == "cell" || v == "table") return check(step);
    if (v == "cd" || v == "file" || v == "mkdir" || v == "remove" || v == "compare" || v == "contains" ||
        v == "exists" || v == "absent" || v == "chmod")
        return fileStep(step);
    if (v == "menu") {
        std::vector<ui::Form*> forms;
        if (!modalStack_.empty()) forms.push_back(modalStack_.back());
        for (ui::Form* f : session_->loadedForms())
            if (f->visible()) forms.push_back(f);
        for (ui::Form* f : forms)
            if (ui::MenuItem* m = f->findMenu(arg(0))) {
                if (!m->enabled || !m->visible) fail("menu entry \"" + arg(0) + "\" is disabled", &step);
                m->click();
                return;
            }
        fail("no menu entry \"" + arg(0) + "\" on the open forms", &step);
    }
    if (v == "close") {
        ui::Form* f = step.args.empty() ? (modalStack_.empty() ? nullptr : modalStack_.back()) : findForm(arg(0));
        if (!f) fail("no such form to close", &step);
        f->requestClose();
        return;
    }
    if (v == "escape") {
        ui::Form* f = step.args.empty() ? (modalStack_.empty() ? nullptr : modalStack_.back()) : findForm(arg(0));
        if (!f) fail("no such form to press Escape on", &step);
        f->pressEscape();
        return;
    }
    if (v == "show") {
        ui::Form* f = findForm(arg(0));
        if (!f) fail("form " + arg(0) + " is not loaded", &step);
        f->show();
        return;
    }

    ui::Control& c = control(step, arg(0));
    if (v == "focus") {
        needUsable(c);
        c.setFocus();
    } else if (v == "click" || v == "leftclick" || v == "rightclick") {
        needUsable(c);
        switch (c.kind()) {
            case ui::ControlKind::Button: {
                auto& b = static_cast<ui::Button&>(c);
                if (v == "rightclick") {
                    b.mouseUp(ui::MouseButton::Right);
                } else if (v == "leftclick") {
                    b.mouseUp(ui::MouseButton::Left);
                    if (b.onClick) b.click();
                } else {
                    b.click();
                }
                break;
            }
            case ui::ControlKind::CheckBox: static_cast<ui::CheckBox&>(c).click(); break;
            case ui::ControlKind::OptionButton: static_cast<ui::OptionButton&>(c).click(); break;
            default: fail(c.id() + " is not a button, check box or option button", &step);
        }
    } else if (v == "tick" || v == "untick") {
        needUsable(c);
        if (c.kind() != ui::ControlKind::CheckBox) fail(c.id() + " is not a check box", &step);
        auto& chk = static_cast<ui::CheckBox&>(c);
        if (chk.checked() != (v == "tick")) chk.click();
    } else if (v == "type") {
        needUsable(c);
        if (c.kind() != ui::ControlKind::TextBox) fail(c.id() + " is not a text box", &step);
        auto& t = static_cast<ui::TextBox&>(c);
        if (t.locked()) fail(c.id() + " is locked", &step);
        t.type(arg(1));
    } else if (v == "choose") {
        needUsable(c);
        if (c.kind() != ui::ControlKind::ComboBox) fail(c.id() + " is not a combo box", &step);
        auto& cmb = static_cast<ui::ComboBox&>(c);
        if (cmb.locked()) fail(c.id() + " is locked", &step);
        cmb.choose(itemIndex(cmb, arg(1)));
    } else if (v == "select" || v == "pick" || v == "dblclick" || v == "highlight") {
        needUsable(c);
        if (c.kind() == ui::ControlKind::DirList) {
            auto& d = static_cast<ui::DirList&>(c);
            const std::string& want = arg(1);
            int found = -1;
            for (int i = 0; i < d.count(); ++i)
                if (d.entries()[static_cast<std::size_t>(i)] == want ||
                    fs::path(d.entries()[static_cast<std::size_t>(i)]).filename() == want)
                    found = i;
            if (found < 0) fail(d.id() + " has no folder \"" + want + "\"", &step);
            d.setFocus();
            if (v == "dblclick")
                d.open(found);
            else
                d.setListIndex(found);
        } else if (c.kind() == ui::ControlKind::ListBox || c.kind() == ui::ControlKind::FileList) {
            auto& list = static_cast<ui::ItemList&>(c);
            for (std::size_t i = 1; i < step.args.size(); ++i) {
                int idx = itemIndex(list, step.args[i]);
                if (c.kind() == ui::ControlKind::ListBox) {
                    auto& lb = static_cast<ui::ListBox&>(c);
                    if (v == "dblclick") {
                        lb.userDoubleClick(idx);
                    } else if (v == "highlight" && i > 1 && lb.multiSelect() == ui::ListBox::Multi::Extended) {
                        // The items after the first are Ctrl-clicked: each is added to the highlight.
                        if (!lb.form().moveFocus(&lb)) continue;
                        lb.setSelected(idx, !lb.selected(idx));
                        if (lb.listIndex() != idx)
                            lb.setListIndex(idx);
                        else if (lb.onClick)
                            lb.onClick();
                    } else {
                        lb.userClick(idx);
                    }
                } else {
                    auto& fl = static_cast<ui::FileList&>(c);
                    fl.setFocus();
                    fl.userClick(idx);
                    if (v == "dblclick" && fl.onDblClick) fl.onDblClick();
                }
            }
        } else {
            fail(c.id() + " is not a list", &step);
        }
    } else if (v == "enter") {
        needUsable(c);
        if (!c.form().moveFocus(&c)) return;
        c.pressEnter();
    } else if (v == "folder") {
        needUsable(c);
        if (c.kind() != ui::ControlKind::DirList) fail(c.id() + " is not a folder list", &step);
        c.setFocus();
        try {
            static_cast<ui::DirList&>(c).setPath(arg(1));
        } catch (const ui::FileSystemError& e) {
            fail(e.what(), &step);
        }
    } else if (v == "drive") {
        needUsable(c);
        if (c.kind() != ui::ControlKind::DriveList) fail(c.id() + " is not a drive list", &step);
        c.setFocus();
        static_cast<ui::DriveList&>(c).setDrive(arg(1));
    } else {
        fail("unknown action \"" + v + "\"", &step);
    }
}

void ScriptedHost::check(const Step& step) {
    auto arg = [&](std::size_t i) -> const std::string& {
        if (i >= step.args.size()) fail("missing argument " + std::to_string(i + 1), &step);
        return step.args[i];
    };
    if (step.verb == "table") {
        std::string actual = std::to_string(session_->table.lastRow()) + " " + std::to_string(session_->table.colCount());
        if (actual != arg(0) + " " + arg(1)) fail("the table has lastRow, colCount " + actual, &step);
        return;
    }
    if (step.verb == "cell") {
        int r = std::stoi(arg(0)), c = std::stoi(arg(1));
        if (r > session_->table.lastRow() || c > session_->table.colCount() || r < 0 || c < 0)
            fail("the cell lies outside the table", &step);
        std::string actual(session_->table.text(r, c));
        if (actual != arg(2)) fail("the cell holds \"" + visible(actual) + "\"", &step);
        return;
    }
    // expect form <Form> visible|hidden|loaded|unloaded
    if (arg(0) == "form") {
        ui::Form* f = findForm(arg(1));
        const std::string& what = arg(2);
        bool ok = what == "unloaded" ? f == nullptr
                  : what == "loaded" ? f != nullptr
                  : what == "visible" ? f && f->visible()
                  : what == "hidden" ? f && !f->visible()
                                       : (fail("unknown form state " + what, &step), false);
        if (!ok) fail("form " + arg(1) + " is not " + what, &step);
        return;
    }
    ui::Control& c = control(step, arg(0));
    const std::string& prop = arg(1);
    auto is = [&](bool ok, const std::string& actual) {
        if (!ok) fail(c.id() + " " + prop + " is " + actual, &step);
    };
    auto textOf = [&]() -> std::string {
        switch (c.kind()) {
            case ui::ControlKind::TextBox: return static_cast<ui::TextBox&>(c).text();
            case ui::ControlKind::ComboBox:
            case ui::ControlKind::ListBox:
            case ui::ControlKind::FileList:
            case ui::ControlKind::DriveList: return static_cast<ui::ItemList&>(c).text();
            case ui::ControlKind::DirList: return static_cast<ui::DirList&>(c).path();
            default: return c.caption();
        }
    };
    if (prop == "text") {
        is(textOf() == arg(2), "\"" + visible(textOf()) + "\"");
    } else if (prop == "caption") {
        is(c.caption() == arg(2), "\"" + visible(c.caption()) + "\"");
    } else if (prop == "tooltip") {
        is(c.tooltip() == arg(2), "\"" + visible(c.tooltip()) + "\"");
    } else if (prop == "enabled" || prop == "disabled") {
        is(c.enabled() == (prop == "enabled"), c.enabled() ? "enabled" : "disabled");
    } else if (prop == "visible" || prop == "hidden") {
        is(c.visible() == (prop == "visible"), c.visible() ? "visible" : "hidden");
    } else if (prop == "usable" || prop == "unusable") {
        is(c.usable() == (prop == "usable"), c.usable() ? "usable" : "unusable");
    } else if (prop == "checked" || prop == "unchecked") {
        bool on = c.kind() == ui::ControlKind::CheckBox       ? static_cast<ui::CheckBox&>(c).checked()
                  : c.kind() == ui::ControlKind::OptionButton ? static_cast<ui::OptionButton&>(c).value()
                                                              : (fail("not a check box", &step), false);
        is(on == (prop == "checked"), on ? "checked" : "unchecked");
    } else if (prop == "locked" || prop == "unlocked") {
        bool locked = c.kind() == ui::ControlKind::TextBox    ? static_cast<ui::TextBox&>(c).locked()
                      : c.kind() == ui::ControlKind::ComboBox ? static_cast<ui::ComboBox&>(c).locked()
                                                              : (fail("cannot be locked", &step), false);
        is(locked == (prop == "locked"), locked ? "locked" : "unlocked");
    } else if (prop == "focus") {
        is(c.hasFocus(), "without the focus");
    } else if (prop == "items") {
        if (c.kind() == ui::ControlKind::DirList) {
            std::string all;
            for (auto& e : static_cast<ui::DirList&>(c).entries()) all += (all.empty() ? "" : "|") + fs::path(e).filename().string();
            is(all == arg(2), "\"" + visible(all) + "\"");
        } else {
            auto* list = dynamic_cast<ui::ItemList*>(&c);
            if (!list) fail("not a list", &step);
            is(joinItems(*list) == arg(2), "\"" + visible(joinItems(*list)) + "\"");
        }
    } else if (prop == "highlighted") {
        auto* list = dynamic_cast<ui::ListBox*>(&c);
        if (!list) fail("not a list box", &step);
        std::string all;
        for (int i = 0; i < list->listCount(); ++i)
            if (list->selected(i)) all += (all.empty() ? "" : "|") + list->item(i);
        is(all == (step.args.size() > 2 ? arg(2) : std::string()), "\"" + visible(all) + "\"");
    } else if (prop == "listindex") {
        int idx = c.kind() == ui::ControlKind::DirList ? static_cast<ui::DirList&>(c).listIndex()
                                                       : dynamic_cast<ui::ItemList&>(c).listIndex();
        is(std::to_string(idx) == arg(2), std::to_string(idx));
    } else if (prop == "selection") {
        auto* t = dynamic_cast<ui::TextBox*>(&c);
        if (!t) fail("not a text box", &step);
        std::string sel = t->text().substr(static_cast<std::size_t>(t->selStart()), static_cast<std::size_t>(t->selLength()));
        is(sel == arg(2), "\"" + visible(sel) + "\"");
    } else {
        fail("unknown property " + prop, &step);
    }
}

void ScriptedHost::fileStep(const Step& step) {
    auto arg = [&](std::size_t i) -> const std::string& {
        if (i >= step.args.size()) fail("missing argument " + std::to_string(i + 1), &step);
        return step.args[i];
    };
    std::error_code ec;
    const std::string& v = step.verb;
    if (v == "cd") {
        fs::current_path(arg(0), ec);
        if (ec) fail("cannot change to " + arg(0) + ": " + ec.message(), &step);
    } else if (v == "file") {
        fs::create_directories(fs::path(arg(0)).parent_path(), ec);
        std::ofstream out(arg(0), std::ios::binary);
        out << (step.args.size() > 1 ? step.args[1] : std::string());
        if (!out) fail("cannot write " + arg(0), &step);
    } else if (v == "mkdir") {
        fs::create_directories(arg(0), ec);
        if (ec) fail("cannot make " + arg(0) + ": " + ec.message(), &step);
    } else if (v == "remove") {
        fs::remove_all(arg(0), ec);
    } else if (v == "exists" || v == "absent") {
        bool there = fs::exists(arg(0), ec);
        if (there != (v == "exists")) fail(arg(0) + (there ? " exists" : " does not exist"), &step);
    } else if (v == "compare") {
        bool okA = false;
        std::string a = readAll(arg(0), okA);
        if (!okA) {
            fail("cannot read " + arg(0), &step);
        } else if (GoldenComparison c = compareGolden(a, arg(1)); !c.problem.empty()) {
            fail(c.problem, &step);
        } else if (!c.matches) {
            fail(arg(0) + " differs from " + arg(1) + ": " + firstDifference(a, *c.golden), &step);
        }
    } else if (v == "contains") {
        bool ok = false;
        std::string a = readAll(arg(0), ok);
        if (!ok) fail("cannot read " + arg(0), &step);
        if (step.args.size() > 2 && step.args[1] == "exactly") {
            if (a != step.args[2]) fail(arg(0) + " holds \"" + visible(a) + "\"", &step);
        } else if (a.find(arg(1)) == std::string::npos) {
            fail(arg(0) + " does not contain \"" + visible(arg(1)) + "\"", &step);
        }
    } else if (v == "chmod") {
        fs::permissions(arg(0), static_cast<fs::perms>(std::stoi(arg(1), nullptr, 8)), ec);
        if (ec) fail("cannot chmod " + arg(0), &step);
    }
}

}  // namespace moltra::test
