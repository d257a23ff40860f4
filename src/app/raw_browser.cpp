#include "app/raw_browser.h"

#include <system_error>

#include "core/output_file.h"
#include "core/run_failure.h"
#include "core/text_reader.h"
#include "platform/program_path.h"

namespace fs = std::filesystem;

namespace moltra {

namespace {

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

RawBrowser::RawBrowser(ui::Host& host, ui::DriveList& drive, ui::DirList& dir, ui::FileList& files, ui::Button& up,
                       ui::Button& back, std::string recordFile)
    : host_(host), drive_(drive), dir_(dir), files_(files), recordFile_(std::move(recordFile)) {
    drive_.onChange = [this] { driveChanged(); };
    dir_.onChange = [this] { folderChanged(); };
    dir_.onClick = [this] { dir_.setTooltip(dir_.highlightedPath()); };
    files_.onDblClick = [this] { refreshFilesKeepingChoice(); };
    up.onClick = [this] { this->up(); };
    back.onClick = [this] { returnToRecorded(); };
}

std::string RawBrowser::driveOf(const std::string& path) const {
    std::string best;
    for (const std::string& d : drive_.items()) {
        bool holds = d == "/" || path == d || path.compare(0, d.size() + 1, d + "/") == 0;
        if (holds && d.size() > best.size()) best = d;
    }
    return best;
}

void RawBrowser::start() {
    std::string d = driveOf(dir_.path());
    if (d.empty()) return;
    lastFolder_[d] = dir_.path();
    drive_.setDrive(d);
    files_.setPath(dir_.path());
}

void RawBrowser::driveChanged() {
    const std::string& d = drive_.drive();
    auto it = lastFolder_.find(d);
    for (const std::string& target : {it != lastFolder_.end() ? it->second : d, d}) {
        if (!isFolder(target)) continue;
        try {
            dir_.setPath(target);
            return;
        } catch (const ui::FileSystemError&) {
            // unreadable after all: try the drive's root, then give up
        }
    }
    host_.msgBox("The selected drive is not avialable, please choose another drive.", ui::MsgButtons::OK,
                 ui::MsgIcon::Information, "Drive Unavailable");
}

void RawBrowser::folderChanged() {
    try {
        files_.setPath(dir_.path());
    } catch (const ui::FileSystemError&) {
        // The folder vanished between the two lists' reads; the file list
        // keeps its old folder until the next change.
    }
    dir_.setTooltip(dir_.highlightedPath());
    files_.setTooltip("");
    std::string d = driveOf(dir_.path());
    if (d == drive_.drive()) lastFolder_[d] = dir_.path();
}

void RawBrowser::up() {
    std::string current = dir_.path();
    // The top of the drive in use is its root: one folder up from there
    // would leave the drive (the home folder's parent lies on "/").
    if (current == drive_.drive()) return;
    std::size_t slash = current.rfind('/');
    if (slash == std::string::npos) return;
    try {
        dir_.setPath(current.substr(0, slash + 1));
    } catch (const ui::FileSystemError&) {
        return;
    }
    for (int i = 0; i < dir_.count(); ++i) {
        if (dir_.entries()[static_cast<std::size_t>(i)] == current) {
            dir_.setListIndex(i);
            return;
        }
    }
}

void RawBrowser::returnToRecorded() {
    std::string drive, folder;
    try {
        const std::string path = recordPath();
        if (path.empty()) return;
        LineReader reader(path);
        std::string_view line;
        if (reader.next(line)) drive = line;
        if (reader.next(line)) folder = line;
    } catch (const RunFailure&) {
        // No record, or one that cannot be read: nothing to return to.
        return;
    }
    if (drive_.findItem(drive) >= 0 && isFolder(drive)) drive_.setDrive(drive);
    if (!isFolder(folder)) return;
    try {
        dir_.setPath(folder);
    } catch (const ui::FileSystemError&) {
        // gone or unreadable: stay where the drive change led
    }
}

std::string RawBrowser::recordPath() const {
    fs::path folder = platform::userConfigFolder();
    return folder.empty() ? std::string() : (folder / recordFile_).string();
}

bool RawBrowser::record() const {
    const std::string path = recordPath();
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return false;
    try {
        // The folder's own bytes, so that any folder name reads back whole.
        LineWriter out(path, LineWriter::Mode::Truncate, LineWriter::Encoding::Bytes);
        out.line(drive_.drive());
        out.line(files_.path());
        out.close();
    } catch (const RunFailure&) {
        return false;
    }
    return true;
}

std::string RawBrowser::chosenPath() const { return ui::joinPath(files_.path(), files_.fileName()); }

void RawBrowser::refreshFilesKeepingChoice() {
    // Choosing the file again is not a new click on it.
    files_.refreshKeepingChoice();
}

}  // namespace moltra
