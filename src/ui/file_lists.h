#pragma once
// Drive, folder and file lists over std::filesystem. "Drives" are the roots
// a user can reach here: "/" and the home folder.
#include <filesystem>
#include <string>
#include <vector>

#include "ui/control.h"

namespace moltra::ui {

// The drives a user can reach, in list order.
std::vector<std::string> availableDrives();

// A name inside a folder of the lists: folder, "/", name.
std::string joinPath(const std::string& folder, const std::string& name);
// Whether a file name matches one of ";"-separated patterns ("*.txt;*.dat"),
// without regard to case; "*" and "?" are wildcards.
bool matchesPattern(const std::string& fileName, const std::string& patterns);

class DriveList : public ItemList {
public:
    DriveList(Form& form, std::string name);
    ControlKind kind() const override { return ControlKind::DriveList; }
    const std::string& drive() const { return drive_; }
    // Runs onChange when the drive changes; the handler finds out whether
    // the drive can be reached.
    void setDrive(std::string drive);
    std::function<void()> onChange;

private:
    std::string drive_;
};

class DirList : public Control {
public:
    DirList(Form& form, std::string name);
    ControlKind kind() const override { return ControlKind::DirList; }
    // The current folder; setting it rereads the subfolders and runs onChange.
    const std::string& path() const { return path_; }
    void setPath(const std::string& path);
    void refresh();
    // Rereads the subfolders, the highlighted one staying highlighted while
    // it is there; runs no handler.
    void refreshKeepingHighlight();
    // Subfolders of the current folder, full paths, sorted without regard to case.
    const std::vector<std::string>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // The highlighted subfolder (-1: the current folder itself).
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    // The highlighted folder's path (the current folder when none is highlighted).
    std::string highlightedPath() const;
    // A user's double-click on a subfolder opens it.
    void open(int i);
    std::function<void()> onChange;
    std::function<void()> onClick;

protected:
    // Enter opens the highlighted folder, as a double click does.
    bool enterAction() override {
        open(listIndex_);
        return true;
    }

private:
    std::string path_;
    std::vector<std::string> entries_;
    int listIndex_ = -1;
};

class FileList : public ItemList {
public:
    FileList(Form& form, std::string name);
    ControlKind kind() const override { return ControlKind::FileList; }
    const std::string& path() const { return path_; }
    void setPath(const std::string& path);
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& pattern);
    // Rereads the folder: regular files matching the pattern, not hidden, sorted.
    void refresh();
    // Rereads the folder, the current file staying current while it is
    // there; runs no handler (the user has not chosen anything).
    void refreshKeepingChoice();
    // The current file's name, or "".
    std::string fileName() const { return text(); }
    // A user's click on item i: makes it current. A click on the current
    // file is a click all the same (it runs onClick), so that the user can
    // open a workbook's or database's chooser again.
    void userClick(int i);
    std::function<void()> onDblClick;

private:
    std::string path_;
    std::string pattern_ = "*.*";
};

// A folder or drive that cannot be read.
struct FileSystemError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace moltra::ui
