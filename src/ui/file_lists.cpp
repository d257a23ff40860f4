#include "ui/file_lists.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "ui/form.h"

namespace fs = std::filesystem;

namespace moltra::ui {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool wildcardMatch(const char* p, const char* s) {
    // Iterative matcher with one backtrack point: linear enough for file names.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '?' || *p == *s) {
            ++p, ++s;
        } else if (*p == '*') {
            star = p++;
            resume = s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

bool lessNoCase(const std::string& a, const std::string& b) {
    std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

bool hidden(const fs::path& p) {
    std::string name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<std::string> availableDrives() {
    std::vector<std::string> drives{"/"};
    if (const char* home = std::getenv("HOME"); home && *home && std::string(home) != "/") drives.emplace_back(home);
    return drives;
}

bool matchesPattern(const std::string& fileName, const std::string& patterns) {
    std::string name = lower(fileName);
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string pat = lower(patterns.substr(start, end - start));
        // Trim blanks around each pattern: "*.txt; *.dat" is common.
        while (!pat.empty() && pat.front() == ' ') pat.erase(pat.begin());
        while (!pat.empty() && pat.back() == ' ') pat.pop_back();
        if (pat == "*.*") pat = "*";  // matches names without a dot too
        if (!pat.empty() && wildcardMatch(pat.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

DriveList::DriveList(Form& form, std::string name) : ItemList(form, std::move(name)) {
    for (auto& d : availableDrives()) addItem(d);
    drive_ = items().front();
    listIndex_ = 0;
}

void DriveList::setDrive(std::string drive) {
    int i = findItem(drive);
    if (i < 0) {
        addItem(drive);
        i = listCount() - 1;
    }
    listIndex_ = i;
    if (drive_ == drive) {
        changed();
        return;
    }
    drive_ = std::move(drive);
    changed();
    if (onChange) onChange();
}

DirList::DirList(Form& form, std::string name) : Control(form, std::move(name)) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    path_ = ec ? std::string("/") : cwd.string();
    refresh();
}

void DirList::setPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
    std::string s = p.string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    if (ec || !fs::is_directory(s, ec)) throw FileSystemError("Path not found: '" + path + "'.");
    bool differs = s != path_;
    path_ = s;
    refresh();
    if (differs && onChange) onChange();
}

void DirList::refresh() {
    entries_.clear();
    std::error_code ec;
    for (fs::directory_iterator it(path_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2) && !hidden(it->path())) entries_.push_back(it->path().string());
    }
    std::sort(entries_.begin(), entries_.end(), lessNoCase);
    listIndex_ = -1;
    changed();
}

void DirList::refreshKeepingHighlight() {
    const std::string highlighted = listIndex_ < 0 ? std::string() : entries_[static_cast<std::size_t>(listIndex_)];
    refresh();
    auto it = std::find(entries_.begin(), entries_.end(), highlighted);
    if (highlighted.empty() || it == entries_.end()) return;
    listIndex_ = static_cast<int>(it - entries_.begin());
    changed();
}

void DirList::setListIndex(int i) {
    if (i < -1 || i >= count()) return;
    if (listIndex_ == i) return;
    listIndex_ = i;
    changed();
    if (onClick) onClick();
}

std::string DirList::highlightedPath() const {
    return listIndex_ < 0 ? path_ : entries_[static_cast<std::size_t>(listIndex_)];
}

void DirList::open(int i) {
    if (!usable() || i < 0 || i >= count()) return;
    setPath(entries_[static_cast<std::size_t>(i)]);
}

FileList::FileList(Form& form, std::string name) : ItemList(form, std::move(name)) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    path_ = ec ? std::string("/") : cwd.string();
    refresh();
}

void FileList::userClick(int i) {
    if (!usable() || i < 0 || i >= listCount()) return;
    if (!form().moveFocus(this)) return;
    if (listIndex_ != i)
        setListIndex(i);
    else if (onClick)
        onClick();
}

void FileList::setPath(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) throw FileSystemError("Path not found: '" + path + "'.");
    path_ = path;
    refresh();
}

void FileList::setPattern(const std::string& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileList::refresh() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2) || hidden(it->path())) continue;
        std::string name = it->path().filename().string();
        if (matchesPattern(name, pattern_)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    items_ = std::move(names);
    listIndex_ = -1;
    itemsChanged();
    changed();
}

void FileList::refreshKeepingChoice() {
    const std::string chosen = fileName();
    refresh();
    auto it = std::find(items_.begin(), items_.end(), chosen);
    if (chosen.empty() || it == items_.end()) return;
    listIndex_ = static_cast<int>(it - items_.begin());
    changed();
}

}  // namespace moltra::ui
