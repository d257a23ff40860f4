#pragma once
// The one door to the screen. The Qt front end shows real windows; tests
// use a scripted host that answers from a session script.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace moltra::ui {

class Form;

// What became of a folder or file sent to the desktop's trash: moved there
// (and so restorable), or left where it was, with the reason.
struct TrashResult {
    bool moved = false;
    std::string reason;
};

// YesNoDefaultNo: Yes and No with No the default (Enter answers No), for
// every question whose Yes removes or replaces something the user has.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry };

std::string_view toString(MsgAnswer answer);
std::string_view toString(MsgIcon icon);
std::string_view toString(MsgButtons buttons);

class Host {
public:
    virtual ~Host() = default;

    // A lone CR in `text` is a line break.
    virtual MsgAnswer msgBox(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view title) = 0;
    // Nothing when the user cancels; the typed text (maybe empty) otherwise.
    virtual std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultText) = 0;
    // Shows the form modally; returns once the form is hidden or unloaded.
    virtual void runModal(Form& form) = 0;
    // A form became visible, hidden, or was unloaded.
    virtual void formShown(Form& form) = 0;
    virtual void formHidden(Form& form) = 0;
    virtual void formUnloaded(Form& form) = 0;
    virtual void beep() = 0;
    // Opens a document with the desktop's default application, never waiting
    // for that application. `notOpened` runs if the desktop answers that no
    // application took the document: at once, or, when the answer is slow,
    // once the user's action of the moment is done.
    virtual void openDocument(const std::string& path, std::function<void()> notOpened) = 0;
    // Moves a file or folder to the desktop's trash. A host without a desktop
    // has no trash and leaves it where it is.
    virtual TrashResult moveToTrash(const std::string& path);
};

}  // namespace moltra::ui
