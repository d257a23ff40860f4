#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/database.h"

namespace moltra::platform {

// An Access file opened through libmdb in this process; Database runs one of
// these in an isolated child for each operation.
class MdbReader {
public:
    // Throws AutomationError when the file cannot be opened or its
    // catalogue cannot be read (an encrypted database among them).
    explicit MdbReader(const std::filesystem::path& path);
    ~MdbReader();
    MdbReader(const MdbReader&) = delete;
    MdbReader& operator=(const MdbReader&) = delete;

    std::vector<std::string> tableNames() const;
    std::vector<std::string> queryNames() const;
    Source read(const std::string& name, bool isQuery) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace moltra::platform
