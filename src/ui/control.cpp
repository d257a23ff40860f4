#include "ui/control.h"

#include <algorithm>
#include <stdexcept>

#include "ui/form.h"

namespace moltra::ui {

Control::Control(Form& form, std::string name, int index) : form_(&form), name_(std::move(name)), index_(index) {
    form.registerControl(this);
}

Control::~Control() = default;

std::string Control::id() const { return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")"; }

void Control::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void Control::setTooltip(std::string tooltip) {
    if (tooltip_ == tooltip) return;
    tooltip_ = std::move(tooltip);
    changed();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
}

bool Control::usable() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_ || !c->visible_) return false;
    return true;
}

std::string withoutAccessKeys(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out.push_back(caption[i]);
    }
    return out;
}

void Control::setFocus() { form_->moveFocus(this); }
bool Control::hasFocus() const { return form_->focused() == this; }
void Control::changed() { form_->notifyChanged(this); }

void Control::pressEnter() {
    if (onKeyPress) onKeyPress(kKeyEnter);
    if (form_->unloaded()) return;
    if (enterAction()) return;
    if (Button* button = form_->defaultButton(); button && form_->visible()) button->click();
}

Button::Button(Form& form, std::string name, std::string caption, int index) : Control(form, std::move(name), index) {
    setCaption(std::move(caption));
}

void Button::click() {
    if (!usable()) return;
    if (!form().moveFocus(this)) return;
    if (onClick) onClick();
}

void Button::mouseUp(MouseButton button) {
    if (!usable()) return;
    if (!form().moveFocus(this)) return;
    if (onMouseUp) onMouseUp(button);
}

CheckBox::CheckBox(Form& form, std::string name, std::string caption, int index)
    : Control(form, std::move(name), index) {
    setCaption(std::move(caption));
}

void CheckBox::setValue(int value) {
    if (value_ == value) return;
    value_ = value;
    changed();
    if (onClick) onClick();
}

void CheckBox::click() {
    if (!usable()) return;
    if (!form().moveFocus(this)) return;
    setValue(value_ == 1 ? 0 : 1);
}

OptionButton::OptionButton(Form& form, std::string name, std::string caption, std::string group, int index)
    : Control(form, std::move(name), index), group_(std::move(group)) {
    setCaption(std::move(caption));
}

void OptionButton::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    if (value) {
        for (Control* c : form().controls()) {
            if (c == this || c->kind() != ControlKind::OptionButton) continue;
            auto* other = static_cast<OptionButton*>(c);
            if (other->group_ == group_ && other->value_) {
                other->value_ = false;
                other->changed();
            }
        }
    }
    changed();
    if (value && onClick) onClick();
}

void OptionButton::click() {
    if (!usable()) return;
    if (!form().moveFocus(this)) return;
    setValue(true);
}

TextBox::TextBox(Form& form, std::string name, std::string text, int index)
    : Control(form, std::move(name), index), text_(std::move(text)) {}

void TextBox::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
    changed();
    if (onChange) onChange();
}

void TextBox::type(std::string text) {
    if (!usable() || locked_) return;
    if (!form().moveFocus(this)) return;
    setText(std::move(text));
}

void TextBox::setLocked(bool locked) {
    if (locked_ == locked) return;
    locked_ = locked;
    changed();
}

void TextBox::selectAll() { setSelection(0, static_cast<int>(text_.size())); }

void TextBox::setSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    changed();
}

Label::Label(Form& form, std::string name, std::string caption, int index) : Control(form, std::move(name), index) {
    setCaption(std::move(caption));
}

Frame::Frame(Form& form, std::string name, std::string caption, int index) : Control(form, std::move(name), index) {
    setCaption(std::move(caption));
}

Image::Image(Form& form, std::string name, std::string resource)
    : Control(form, std::move(name)), resource_(std::move(resource)) {}

const std::string& ItemList::item(int i) const {
    if (i < 0 || i >= listCount()) throw std::out_of_range(id() + ": no item " + std::to_string(i));
    return items_[static_cast<std::size_t>(i)];
}

void ItemList::addItem(std::string text) { addItem(std::move(text), listCount()); }

void ItemList::addItem(std::string text, int at) {
    at = std::clamp(at, 0, listCount());
    items_.insert(items_.begin() + at, std::move(text));
    if (listIndex_ >= at) ++listIndex_;
    itemsChanged();
    changed();
}

void ItemList::removeItem(int i) {
    if (i < 0 || i >= listCount()) return;
    items_.erase(items_.begin() + i);
    if (listIndex_ == i)
        listIndex_ = -1;
    else if (listIndex_ > i)
        --listIndex_;
    itemsChanged();
    changed();
}

void ItemList::clear() {
    items_.clear();
    listIndex_ = -1;
    itemsChanged();
    changed();
}

int ItemList::findItem(const std::string& text) const {
    auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ItemList::setListIndex(int i) {
    if (i < -1 || i >= listCount()) throw std::out_of_range(id() + ": no item " + std::to_string(i));
    if (listIndex_ == i) return;
    listIndex_ = i;
    changed();
    if (onClick) onClick();
}

std::string ItemList::text() const { return listIndex_ < 0 ? std::string() : items_[static_cast<std::size_t>(listIndex_)]; }

ListBox::ListBox(Form& form, std::string name, int index) : ItemList(form, std::move(name), index) {}

void ListBox::itemsChanged() { selected_.assign(items_.size(), 0); }

bool ListBox::selected(int i) const {
    if (multi_ == Multi::None) return i == listIndex_ && i >= 0;
    return i >= 0 && i < static_cast<int>(selected_.size()) && selected_[static_cast<std::size_t>(i)];
}

void ListBox::setSelected(int i, bool on) {
    if (i < 0 || i >= listCount()) return;
    if (multi_ == Multi::None) {
        setListIndex(on ? i : -1);
        return;
    }
    selected_.resize(items_.size(), 0);
    selected_[static_cast<std::size_t>(i)] = on ? 1 : 0;
    changed();
}

int ListBox::selCount() const {
    if (multi_ == Multi::None) return listIndex_ >= 0 ? 1 : 0;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

void ListBox::userClick(int i) {
    if (!usable() || i < 0 || i >= listCount()) return;
    if (!form().moveFocus(this)) return;
    if (multi_ == Multi::Simple) {
        selected_.resize(items_.size(), 0);
        selected_[static_cast<std::size_t>(i)] ^= 1;
    } else if (multi_ == Multi::Extended) {
        selected_.assign(items_.size(), 0);
        selected_[static_cast<std::size_t>(i)] = 1;
    }
    changed();
    if (listIndex_ != i) {
        setListIndex(i);
    } else if (onClick) {
        onClick();
    }
}

void ListBox::userDoubleClick(int i) {
    userClick(i);
    if (usable() && onDblClick) onDblClick();
}

ComboBox::ComboBox(Form& form, std::string name, int index) : ItemList(form, std::move(name), index) {}

void ComboBox::setLocked(bool locked) {
    if (locked_ == locked) return;
    locked_ = locked;
    changed();
}

void ComboBox::choose(int i) {
    if (!usable() || locked_) return;
    if (!form().moveFocus(this)) return;
    if (i == listIndex_) {
        // Choosing the shown item again still counts as a click.
        if (onClick) onClick();
        return;
    }
    setListIndex(i);
}

MenuItem::MenuItem(Form& form, std::string itemName, std::string itemCaption)
    : name(std::move(itemName)), caption(std::move(itemCaption)) {
    form.registerMenu(this);
}

void MenuItem::click() {
    if (!enabled || !visible) return;
    if (onClick) onClick();
}

}  // namespace moltra::ui
