#include "ui/form.h"

#include <algorithm>

#include "ui/file_lists.h"

namespace moltra::ui {

Form::Form(Host& host, std::string name, std::string caption)
    : host_(&host), name_(std::move(name)), caption_(std::move(caption)) {}

Form::~Form() = default;

void Form::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notifyChanged(nullptr);
}

void Form::refreshFileLists() {
    // Files and folders may have come or gone while the form was hidden.
    for (Control* control : controls_) {
        if (control->kind() == ControlKind::DirList) static_cast<DirList*>(control)->refreshKeepingHighlight();
        if (control->kind() == ControlKind::FileList) static_cast<FileList*>(control)->refreshKeepingChoice();
    }
}

void Form::show() {
    if (unloaded_) return;
    if (!visible_ && shownBefore_) refreshFileLists();
    visible_ = true;
    shownBefore_ = true;
    host_->formShown(*this);
}

void Form::showModal() {
    if (unloaded_) return;
    if (!visible_ && shownBefore_) refreshFileLists();
    visible_ = true;
    shownBefore_ = true;
    modal_ = true;
    left_ = false;
    host_->runModal(*this);
    modal_ = false;
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    host_->formHidden(*this);
}

void Form::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    formUnload();
    if (visible_) {
        visible_ = false;
        host_->formHidden(*this);
    }
    host_->formUnloaded(*this);
    if (onUnloaded) onUnloaded(*this);
}

void Form::requestClose() {
    if (unloaded_) return;
    if (leavable_ && visible_) {
        left_ = true;
        hide();
        return;
    }
    if (!queryClose()) return;
    unload();
}

void Form::pressEscape() {
    if (!unloaded_) escapePressed();
}

void Form::escapePressed() {
    if (cancelButton_) {
        cancelButton_->click();
        return;
    }
    if (leavable_ && visible_) {
        left_ = true;
        hide();
    }
}

Control* Form::find(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->name() == name && c->index() == index) return c;
    return nullptr;
}

Control* Form::findById(const std::string& idOrCaption) const {
    for (Control* c : controls_)
        if (c->id() == idOrCaption) return c;
    // A script may name a control by the text shown or by the caption with
    // its access-key marks.
    const std::string asCaption = withoutAccessKeys(idOrCaption);
    Control* found = nullptr;
    for (Control* c : controls_) {
        if (c->caption().empty()) continue;
        const std::string shown = withoutAccessKeys(c->caption());
        if (shown == idOrCaption || shown == asCaption) {
            if (found) return nullptr;  // ambiguous caption: ask for the name
            found = c;
        }
    }
    return found;
}


MenuItem* Form::findMenu(const std::string& nameOrCaption) const {
    for (MenuItem* m : menus_)
        if (m->name == nameOrCaption) return m;
    for (MenuItem* m : menus_)
        if (withoutAccessKeys(m->caption) == withoutAccessKeys(nameOrCaption)) return m;
    return nullptr;
}

bool Form::moveFocus(Control* to) {
    if (to == focused_) return true;
    Control* from = focused_;
    focused_ = to;
    if (focusDepth_ > 0) {
        // A focus handler moving the focus (a lost-focus check keeping it):
        // the control gains it without the losing side running again.
        ++focusDepth_;
        if (to && to->onGotFocus) to->onGotFocus();
        --focusDepth_;
        notifyChanged(to);
        return true;
    }
    ++focusDepth_;
    if (from && from->onLostFocus) from->onLostFocus();
    if (focused_ == to && to && to->onGotFocus) to->onGotFocus();
    --focusDepth_;
    notifyChanged(focused_);
    return focused_ == to;
}

void Form::notifyChanged(Control* control) {
    if (observer) observer(control);
}

void Form::registerControl(Control* control) { controls_.push_back(control); }
void Form::registerMenu(MenuItem* item) { menus_.push_back(item); }

void Form::setLayout(Layout layout) {
    layout_ = std::move(layout);
    assignContainers(layout_, nullptr);
}

void Form::assignContainers(Layout& layout, Control* frame) {
    if (layout.kind == Layout::Kind::Widget && layout.control && frame && layout.control != frame)
        layout.control->setContainer(frame);
    Control* inner = layout.kind == Layout::Kind::Group ? layout.control : frame;
    if (layout.kind == Layout::Kind::Group && layout.control && frame) layout.control->setContainer(frame);
    for (Layout& child : layout.items) assignContainers(child, inner);
}

}  // namespace moltra::ui
