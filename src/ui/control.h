#pragma once
// Controls of the form layer: plain objects with the state the program reads
// and writes. Setting a value from code runs its change handler at once,
// inside the setting code, exactly as a user's click does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace moltra::ui {

class Form;

enum class ControlKind {
    Button, CheckBox, OptionButton, TextBox, Label, Frame, Image,
    ListBox, ComboBox, DriveList, DirList, FileList,
};

enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };
constexpr int kKeyEnter = 13;

class Control {
public:
    Control(Form& form, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    virtual bool canTakeFocus() const { return true; }

    Form& form() const { return *form_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    // "chkOpt(3)" for a member of a control array, the name otherwise.
    std::string id() const;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& tooltip() const { return tooltip_; }
    void setTooltip(std::string tooltip);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Visible and enabled, and so are the frames around it.
    bool usable() const;
    void setContainer(Control* frame) { container_ = frame; }

    // Moves the focus here (the control that loses it runs its lost-focus handler).
    void setFocus();
    bool hasFocus() const;

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int key)> onKeyPress;

    // A user's Enter on the focused control: the key handler runs, then the
    // control does what Enter does to it (a button clicks, a folder list
    // opens its highlighted folder), or the form's default button is
    // clicked, unless the handler unloaded or hid the form.
    void pressEnter();

    // Tells the form's observer (the renderer) that the state changed.
    void changed();

protected:
    // What Enter does to the control itself, after the key handler: false
    // when Enter means nothing to it (the form's default button takes it).
    virtual bool enterAction() { return false; }

private:
    Form* form_;
    std::string name_;
    int index_;
    std::string caption_;
    std::string tooltip_;
    bool enabled_ = true;
    bool visible_ = true;
    Control* container_ = nullptr;
};

class Button : public Control {
public:
    Button(Form& form, std::string name, std::string caption, int index = -1);
    ControlKind kind() const override { return ControlKind::Button; }
    // A user's click: ignored while the button is not usable. The click is
    // dropped when a lost-focus check keeps the focus elsewhere.
    void click();
    // Release of a mouse button over the control (left, then right buttons).
    void mouseUp(MouseButton button);
    std::function<void()> onClick;
    std::function<void(MouseButton)> onMouseUp;
    // A picture shown beside the caption, named as the front end knows it
    // ("newFolder", "delete"); set before the form is first shown.
    void setPicture(std::string resource) { picture_ = std::move(resource); }
    const std::string& picture() const { return picture_; }

protected:
    bool enterAction() override {
        click();
        return true;
    }

private:
    std::string picture_;
};

class CheckBox : public Control {
public:
    CheckBox(Form& form, std::string name, std::string caption = {}, int index = -1);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    int value() const { return value_; }
    bool checked() const { return value_ == 1; }
    // Runs onClick when the value changes.
    void setValue(int value);
    // A user's click toggles the value (ignored while not usable).
    void click();
    std::function<void()> onClick;

private:
    int value_ = 0;
};

class OptionButton : public Control {
public:
    // Option buttons with the same group name exclude one another.
    OptionButton(Form& form, std::string name, std::string caption, std::string group, int index = -1);
    ControlKind kind() const override { return ControlKind::OptionButton; }
    bool value() const { return value_; }
    // Setting true clears the others of its group and runs onClick.
    void setValue(bool value);
    void click();
    const std::string& group() const { return group_; }
    std::function<void()> onClick;

private:
    bool value_ = false;
    std::string group_;
};

class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, std::string text = {}, int index = -1);
    ControlKind kind() const override { return ControlKind::TextBox; }
    const std::string& text() const { return text_; }
    // Runs onChange when the text changes.
    void setText(std::string text);
    // A user typing: replaces the text (ignored when locked or not usable).
    void type(std::string text);
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine) { multiLine_ = multiLine; }
    void selectAll();
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    std::function<void()> onChange;

private:
    std::string text_;
    bool locked_ = false;
    bool multiLine_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
};

class Label : public Control {
public:
    Label(Form& form, std::string name, std::string caption, int index = -1);
    ControlKind kind() const override { return ControlKind::Label; }
    bool canTakeFocus() const override { return false; }
};

// A frame groups controls; hiding or disabling it hides or disables them.
class Frame : public Control {
public:
    Frame(Form& form, std::string name, std::string caption, int index = -1);
    ControlKind kind() const override { return ControlKind::Frame; }
    bool canTakeFocus() const override { return false; }
};

class Image : public Control {
public:
    Image(Form& form, std::string name, std::string resource = {});
    ControlKind kind() const override { return ControlKind::Image; }
    bool canTakeFocus() const override { return false; }
    const std::string& resource() const { return resource_; }

private:
    std::string resource_;
};

// Shared item handling of list and combo boxes.
class ItemList : public Control {
public:
    using Control::Control;
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int i) const;
    const std::vector<std::string>& items() const { return items_; }
    void addItem(std::string text);
    void addItem(std::string text, int at);
    void removeItem(int i);
    void clear();
    int findItem(const std::string& text) const;  // -1 when absent
    int listIndex() const { return listIndex_; }
    // Runs onClick when the current item changes (-1: none).
    void setListIndex(int i);
    // The current item's text, or "" with none.
    std::string text() const;
    std::function<void()> onClick;

protected:
    virtual void itemsChanged() {}
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class ListBox : public ItemList {
public:
    enum class Multi { None, Simple, Extended };
    ListBox(Form& form, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ListBox; }
    Multi multiSelect() const { return multi_; }
    void setMultiSelect(Multi multi) { multi_ = multi; }
    // Highlighted items, distinct from the current item in multi-select lists.
    bool selected(int i) const;
    void setSelected(int i, bool on);
    int selCount() const;
    // A user's click on item i: makes it current; in a multi-select list it
    // also toggles (Simple) or becomes the only highlight (Extended).
    void userClick(int i);
    void userDoubleClick(int i);
    std::function<void()> onDblClick;

protected:
    void itemsChanged() override;

private:
    Multi multi_ = Multi::None;
    std::vector<char> selected_;
};

class ComboBox : public ItemList {
public:
    ComboBox(Form& form, std::string name, int index = -1);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    // Locked: the list shows its item but the user cannot change it.
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    // A user's choice (ignored when locked or not usable).
    void choose(int i);

private:
    bool locked_ = false;
};

// A caption without its "&" access-key marks: "&&" is a literal "&", and a
// lone "&" at the end stays.
std::string withoutAccessKeys(const std::string& caption);

struct MenuItem {
    MenuItem(Form& form, std::string name, std::string caption);
    std::string name;
    std::string caption;  // "&" marks the access key
    bool enabled = true;
    bool visible = true;
    std::vector<MenuItem*> children;
    std::function<void()> onClick;
    // A user's choice of the entry.
    void click();
};

// Several controls of one name, indexed from 0, as a control array.
template <class T>
class ControlArray {
public:
    T& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const T& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    T& operator()(int i) { return (*this)[i]; }
    int size() const { return static_cast<int>(items_.size()); }
    template <class... Args>
    T& add(Args&&... args) {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return *items_.back();
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace moltra::ui
