#pragma once
// A form: caption, controls, menus, layout, focus and its life cycle. The
// owner (the session) creates a form when it is loaded and discards it when
// it is unloaded, so a loaded form always starts in its design state.
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/host.h"
#include "ui/layout.h"

namespace moltra::ui {

class Form {
public:
    Form(Host& host, std::string name, std::string caption);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Host& host() const { return *host_; }
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    bool visible() const { return visible_; }
    bool unloaded() const { return unloaded_; }
    bool modal() const { return modal_; }
    // Shows the form and returns at once.
    void show();
    // Shows the form modally: returns once it is hidden or unloaded.
    void showModal();
    void hide();
    // Unloads the form: its unload handler runs, it is hidden, and its owner
    // discards it once the current event is over.
    void unload();
    // The user pressed the close box: the query handler may refuse.
    void requestClose();
    // The user pressed Escape: runs escapePressed().
    void pressEscape();
    // Whether the user left the form by its close box or Escape since it was
    // last shown modally (leavable forms only).
    bool left() const { return left_; }
    bool leavable() const { return leavable_; }

    // The button Enter presses when the focused control has no Enter of its
    // own (a button clicks itself, a folder list opens a folder), and the
    // button Escape presses; none by default.
    void setDefaultButton(Button* button) { defaultButton_ = button; }
    void setCancelButton(Button* button) { cancelButton_ = button; }
    Button* defaultButton() const { return defaultButton_; }
    Button* cancelButton() const { return cancelButton_; }
    // Event handlers a form overrides.
    virtual void formLoad() {}                   // runs once, when the form is first used
    virtual bool queryClose() { return true; }  // false keeps the form open
    virtual void formUnload() {}
    // Escape clicks the cancel button of a form that has one and leaves a
    // leavable form (see setLeavable); other forms ignore it unless they say
    // otherwise.
    virtual void escapePressed();

    // Controls in creation order; lookup by name and array index.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name, int index = -1) const;
    // Lookup by id ("chkOpt(3)") or by caption without the "&" marks.
    Control* findById(const std::string& idOrCaption) const;
    const std::vector<MenuItem*>& menuBar() const { return menuBar_; }
    MenuItem* findMenu(const std::string& nameOrCaption) const;

    const Layout& layout() const { return layout_; }

    Control* focused() const { return focused_; }
    // Moves the focus: the control losing it runs its lost-focus handler,
    // which may take the focus back; then the gaining control runs its
    // got-focus handler. Returns whether `to` holds the focus afterwards.
    bool moveFocus(Control* to);

    // The renderer watches state changes of controls and of the form.
    std::function<void(Control*)> observer;
    void notifyChanged(Control* control);
    // Set by the owner: called when the form is unloaded.
    std::function<void(Form&)> onUnloaded;

    // Called by Control's constructor.
    void registerControl(Control* control);
    void registerMenu(MenuItem* item);

protected:
    // Declares the form's layout; widgets inside a group get the group's
    // frame as container.
    void setLayout(Layout layout);
    // A dialog the user may always leave: while it is shown its close box
    // and Escape hide it, marked left(), instead of closing it, and the
    // caller of showModal() ends what it asked the dialog for.
    void setLeavable() { leavable_ = true; }
    void addMenu(MenuItem& item) { menuBar_.push_back(&item); }

private:
    void assignContainers(Layout& layout, Control* frame);
    void refreshFileLists();

    Host* host_;
    std::string name_;
    std::string caption_;
    bool visible_ = false;
    bool modal_ = false;
    bool unloaded_ = false;
    bool shownBefore_ = false;
    bool leavable_ = false;
    bool left_ = false;
    int focusDepth_ = 0;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menus_;
    std::vector<MenuItem*> menuBar_;
    Layout layout_;
    Control* focused_ = nullptr;
    Button* defaultButton_ = nullptr;
    Button* cancelButton_ = nullptr;
};

}  // namespace moltra::ui
