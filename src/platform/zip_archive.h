#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct zip;

namespace moltra::platform {

// A zip file opened read-only (the container of an .xlsx workbook).
class ZipArchive {
public:
    // Throws AutomationError when the file is missing or not a sound zip.
    explicit ZipArchive(const std::filesystem::path& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The whole entry, or nothing when the archive has no entry of that name.
    // Throws AutomationError when the entry cannot be read (corrupt data,
    // encryption, an entry larger than any sheet could be).
    std::optional<std::string> read(const std::string& name) const;

private:
    zip* archive_ = nullptr;
    std::string path_;
};

}  // namespace moltra::platform
