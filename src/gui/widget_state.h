#pragma once
// Widget-level helpers of the renderer: they show a state on a widget and
// touch the widget only where it differs, so that pushing the same state
// twice costs nothing and moves no cursor.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace moltra::gui {

// Counts nested pushes of state into widgets.
class PushScope {
public:
    explicit PushScope(int& depth) : depth_(depth) { ++depth_; }
    ~PushScope() { --depth_; }
    PushScope(const PushScope&) = delete;
    PushScope& operator=(const PushScope&) = delete;

private:
    int& depth_;
};

void setText(QAbstractButton* button, const QString& text);

// (start, length) of the selection; the cursor position and 0 without one.
std::pair<int, int> lineSelection(const QLineEdit& edit);

// Shows `items`, appending when they only grew since `shown`.
void syncItems(QComboBox& combo, std::vector<std::string>& shown, const std::vector<std::string>& items);
void syncItems(QListWidget& list, std::vector<std::string>& shown, const std::vector<std::string>& items);

// The folders from the root down to `path`, as full paths: "/", "/home", "/home/ann".
std::vector<std::string> folderChain(const std::string& path);
// A folder list: the chain down to `path`, each one step further in, then
// the subfolders one step further still.
void syncFolders(QListWidget& list, std::string& shownPath, std::vector<std::string>& shownEntries,
                 const std::string& path, const std::vector<std::string>& entries);

// Single selection: `row` is current and highlighted (-1: none).
void selectRow(QListWidget& list, int row);
// Multiple selection: highlights as `highlighted` says, `current` apart.
void showHighlights(QListWidget& list, const std::function<bool(int)>& highlighted, int current);

}  // namespace moltra::gui
