#include "platform/zip_archive.h"

#include <zip.h>

#include <memory>

#include "platform/automation_error.h"

namespace moltra::platform {

namespace {

// Far beyond a sheet of 10,000 rows by 1,000 columns; refusing more keeps a
// hostile archive (a "zip bomb") from exhausting memory.
constexpr zip_uint64_t kMaxEntrySize = zip_uint64_t{2} << 30;

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) : path_(path.string()) {
    int error = 0;
    archive_ = zip_open(path_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string message = "cannot open " + path_ + " as a workbook: " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw AutomationError(message);
    }
}

ZipArchive::~ZipArchive() {
    if (archive_) zip_discard(archive_);
}

std::optional<std::string> ZipArchive::read(const std::string& name) const {
    zip_stat_t st;
    zip_stat_init(&st);
    // Part names of a package compare without regard to case.
    if (zip_stat(archive_, name.c_str(), ZIP_FL_NOCASE, &st) != 0) return std::nullopt;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntrySize)
        throw AutomationError(path_ + ": part " + name + " is too large or of unknown size");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_, st.index, 0), &zip_fclose);
    if (!file) throw AutomationError(path_ + ": cannot read part " + name + ": " + zip_strerror(archive_));
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_uint64_t done = 0;
    while (done < st.size) {
        zip_int64_t n = zip_fread(file.get(), data.data() + done, st.size - done);
        if (n < 0) throw AutomationError(path_ + ": part " + name + " is corrupt: " + zip_file_strerror(file.get()));
        if (n == 0) break;
        done += static_cast<zip_uint64_t>(n);
    }
    if (done != st.size) throw AutomationError(path_ + ": part " + name + " is truncated");
    // zip_fread reports a CRC mismatch only on the read after the last byte.
    char extra;
    if (zip_fread(file.get(), &extra, 1) != 0)
        throw AutomationError(path_ + ": part " + name + " is corrupt");
    return data;
}

}  // namespace moltra::platform
