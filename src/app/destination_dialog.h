#pragma once
// "Output Destination" (Form11): browses drives and folders, makes and
// deletes folders, and writes the chosen folder into the output folder box
// of the form it serves (the Output Selections form or the conversion
// form, whichever opened it).
#include <optional>
#include <string>
#include <vector>

#include "ui/file_lists.h"
#include "ui/form.h"

namespace moltra {

class Session;

// What the form that opens the dialog hands it.
struct DestinationTarget {
    // The output folder box: "OK" writes the chosen folder into it.
    ui::TextBox& folderBox;
    // The conversion form's browser of the file being converted. With it,
    // the dialog opens on its drive and folder, "<" returns to that folder,
    // and the folder holding its chosen file is neither deleted nor
    // replaced. Without it, the dialog opens on the folder the box names,
    // or else on the raw-data browser's folder, and "<" returns there.
    const ui::DriveList* sourceDrive = nullptr;
    const ui::DirList* sourceDir = nullptr;
    const ui::FileList* sourceFiles = nullptr;
};

class DestinationDialog : public ui::Form {
public:
    explicit DestinationDialog(Session& session);

    // Serves `target`: shows its starting drive and folder.
    void openFor(const DestinationTarget& target);
    // The close box closes the dialog without a change.
    bool queryClose() override;

    // One folder up, highlighting the folder left ("^").
    void upOneFolder();
    // Asks for a name and makes that folder inside the current one ("New").
    void addFolder();

    ui::DriveList Drive1{*this, "Drive1"};
    ui::DirList Dir1{*this, "Dir1"};
    ui::Button cmdUp{*this, "cmdUp", "^"};
    ui::Button cmdReturn{*this, "cmdReturn", "<"};
    ui::Button cmdNew{*this, "cmdNew", "New"};
    ui::Button cmdDelete{*this, "cmdDelete", "Delete"};
    ui::Button cmdFileName{*this, "cmdFileName", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

private:
    void changeDrive();
    void deleteFolder();
    void returnToStart();
    void accept();
    // Makes the folder current; false when it cannot be opened.
    bool showFolder(const std::string& path);
    // The same, with the drive list following.
    bool openFolder(const std::string& path);
    void openBrowserFolder();
    // Why a folder may not go ("" when it may): it holds the raw-data file
    // or the file being converted. `verb` is "deleted" or "replaced".
    std::string heldFileNotice(const std::string& target, const std::string& verb) const;
    // Removes a folder the user said Yes to: into the trash, or, where
    // there is none, for good after a second question. False when it stays.
    bool removeAfterYes(const std::string& target, const std::string& title);

    Session& session_;
    // The form served; none until openFor.
    std::optional<DestinationTarget> target_;
};

// Opens the dialog afresh for `target` and waits until the user closes it;
// the dialog is unloaded then, so nothing of one opening survives into the
// next.
void openDestinationDialog(Session& session, const DestinationTarget& target);

// The drive (see ui::availableDrives) a folder lies on: the longest one
// that holds it, "/" when none does.
std::string driveOf(const std::string& folder);

// Whether "Delete" or replacing a folder may remove the folder at `path`:
// never a filesystem root, a drive, the home folder, a folder where another
// filesystem is mounted, or a folder holding one of them. A symbolic link
// may always go, since only the link is removed.
bool mayRemoveFolder(const std::string& path);
// The same with the mount points given instead of read from the system.
bool mayRemoveFolder(const std::string& path, const std::vector<std::string>& mountPoints);

// The folders where filesystems are mounted, as the system lists them.
std::vector<std::string> mountPoints();

}  // namespace moltra
