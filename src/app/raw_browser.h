#pragma once
// The raw-file browser of the raw-data form: a drive list, a folder list
// and a file list that follow one another, "^" (one folder up) and "<" (back
// to the drive and folder recorded in path.txt of the user's configuration
// folder).
//
// Each drive remembers the folder last opened on it, which is where a change
// of drive leads, the way each drive of the original platform has its own
// current folder.
#include <filesystem>
#include <map>
#include <string>

#include "ui/control.h"
#include "ui/file_lists.h"
#include "ui/host.h"

namespace moltra {

// The recorded drive and folder file, in the user's configuration folder.
inline constexpr const char* kPathFile = "path.txt";

class RawBrowser {
public:
    // `recordFile` names the record in the user's configuration folder that
    // "<" returns to and record() writes: path.txt unless the browser keeps
    // its own.
    RawBrowser(ui::Host& host, ui::DriveList& drive, ui::DirList& dir, ui::FileList& files, ui::Button& up,
               ui::Button& back, std::string recordFile = kPathFile);

    // Shows the drive that holds the folder list's folder.
    void start();
    // Goes to the drive and folder recorded in the record file, as far as
    // they can be reached; a missing or unreadable record changes nothing.
    void returnToRecorded();
    // Records the drive and the file list's folder in the record file, each line
    // ended by CR LF, making the configuration folder when missing. A record
    // is a convenience: one that cannot be written is left out (false).
    bool record() const;
    // Where the record file lies (empty when there is no configuration folder).
    std::string recordPath() const;

    // The file list's folder, and the chosen file in it (the folder followed
    // by a separator when no file is chosen).
    std::string folder() const { return files_.path(); }
    std::string chosenPath() const;

private:
    void driveChanged();
    void folderChanged();
    void up();
    // The drive of the list that holds `path` ("" when none does).
    std::string driveOf(const std::string& path) const;
    void refreshFilesKeepingChoice();

    ui::Host& host_;
    ui::DriveList& drive_;
    ui::DirList& dir_;
    ui::FileList& files_;
    std::map<std::string, std::string> lastFolder_;
    std::string recordFile_;
};

}  // namespace moltra
