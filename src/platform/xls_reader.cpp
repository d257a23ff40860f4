#include "platform/xls_reader.h"

#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/number_text.h"
#include "platform/biff_cells.h"
#include "platform/sheet_builder.h"

namespace moltra::platform {

namespace {

// A bare Excel 2.x to 4.0 stream holds one worksheet, which gives its
// dimensions once. freexl makes room for every cell a DIMENSION record
// announces each time it meets one there, keeping the earlier room: a file
// of a few hundred bytes that repeats the record takes gigabytes. Such a
// stream is refused before freexl reads it.
void refuseRepeatedDimensions(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return;  // freexl says so
    unsigned char header[4];
    if (std::fread(header, 1, 4, file.get()) != 4 || header[0] != 0x09 ||
        (header[1] != 0x00 && header[1] != 0x02 && header[1] != 0x04))
        return;
    // Excel 2.x numbers its DIMENSION record 0x0000, Excel 3.0 and 4.0 0x0200.
    const unsigned dimension = header[1] == 0x00 ? 0x0000 : 0x0200;
    constexpr unsigned kEof = 0x000A;
    int dimensions = 0;
    for (;;) {
        const long size = header[2] | header[3] << 8;
        if (std::fseek(file.get(), size, SEEK_CUR) != 0 || std::fread(header, 1, 4, file.get()) != 4) return;
        const unsigned type = header[0] | header[1] << 8;
        if (type == kEof) return;
        if (type == dimension && ++dimensions > 1)
            throw AutomationError(path + " gives the dimensions of its worksheet more than once");
    }
}

// freexl finds the workbook stream by the names of the entries of the
// compound file's first directory sector, and converts as many bytes of a
// name as the entry's length field says, though the name field holds 64: a
// larger length makes it read past the entry and past its buffer of one
// sector, and whether those bytes happen to convert decides whether the
// file opens at all. A valid file never gives such a length (an unused
// entry gives 0), so a sector that does is refused before freexl reads it.
void refuseOverlongDirectoryNames(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return;  // freexl says so
    unsigned char header[512];
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        std::memcmp(header, kSignature, sizeof kSignature) != 0)
        return;
    const unsigned shift = header[0x1E] | header[0x1F] << 8;
    if (shift != 9 && shift != 12) return;
    const std::uint32_t sectorSize = std::uint32_t{1} << shift;
    const std::uint32_t start = static_cast<std::uint32_t>(header[0x30] | header[0x31] << 8 | header[0x32] << 16) |
                                static_cast<std::uint32_t>(header[0x33]) << 24;
    // freexl finds the sector in 32-bit arithmetic, wrapping as it does.
    const std::uint32_t where = (start + 1) * sectorSize;
    std::vector<unsigned char> sector(sectorSize);
    if (std::fseek(file.get(), static_cast<long>(where), SEEK_SET) != 0 ||
        std::fread(sector.data(), 1, sector.size(), file.get()) != sector.size())
        return;
    constexpr std::size_t kEntry = 128, kNameField = 64;
    for (std::size_t at = 0; at + kEntry <= sector.size(); at += kEntry) {
        const std::size_t nameBytes = sector[at + kNameField] | sector[at + kNameField + 1] << 8;
        if (nameBytes > kNameField)
            throw AutomationError(path + " has a damaged directory: an entry's name is longer than its field");
    }
}

class XlsFile {
public:
    explicit XlsFile(const std::filesystem::path& path) : path_(path.string()) {
        refuseRepeatedDimensions(path_);
        refuseOverlongDirectoryNames(path_);
        int rc = freexl_open(path_.c_str(), &handle_);
        // freexl hands out its half-built handle even when the open fails,
        // and a destructor does not run for a constructor that throws.
        try {
            if (rc != FREEXL_OK) fail("cannot be opened", rc);
            unsigned int password = 0;
            if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
                password == FREEXL_BIFF_OBFUSCATED)
                fail("is protected by a password", FREEXL_OK);
        } catch (...) {
            freexl_close(handle_);
            throw;
        }
    }
    ~XlsFile() { freexl_close(handle_); }
    XlsFile(const XlsFile&) = delete;
    XlsFile& operator=(const XlsFile&) = delete;

    std::vector<std::string> sheetNames() const {
        unsigned int count = 0;
        check(freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count), "has no readable sheet list");
        std::vector<std::string> names;
        for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name),
                  "has an unreadable sheet name");
            names.emplace_back(name ? name : "");
        }
        return names;
    }

    SheetBuilder read(unsigned short index, const std::vector<BiffCell>& valueCells) const {
        check(freexl_select_active_worksheet(handle_, index), "has an unreadable sheet");
        unsigned int rows = 0;
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(handle_, &rows, &columns), "has an unreadable sheet");
        SheetBuilder builder;
        for (unsigned int r = 0; r < rows && r < SheetBuilder::kMaxRows; ++r) {
            for (unsigned int c = 0; c < columns && c < SheetBuilder::kMaxColumns; ++c) {
                FreeXL_CellValue cell;
                int rc = freexl_get_cell_value(handle_, r, static_cast<unsigned short>(c), &cell);
                if (rc == FREEXL_ILLEGAL_CELL_ROW_COL) break;
                check(rc, "has an unreadable cell");
                builder.set(r, c, text(cell));
            }
        }
        // freexl shows numbers without their formats, gives booleans as 1
        // and 0 and drops errors and formulas: the record scan has them all.
        for (const BiffCell& cell : valueCells) builder.set(cell.row, cell.column, cell.text);
        return builder;
    }

private:
    static std::string text(const FreeXL_CellValue& cell) {
        switch (cell.type) {
        case FREEXL_CELL_INT:
            return std::to_string(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return generalNumberText(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return cell.value.text_value ? cell.value.text_value : "";
        default:
            return {};
        }
    }

    void check(int rc, const char* what) const {
        if (rc != FREEXL_OK) fail(what, rc);
    }
    [[noreturn]] void fail(const char* what, int rc) const {
        std::string message = path_ + " " + what;
        if (rc != FREEXL_OK) message += " (freexl error " + std::to_string(rc) + ")";
        throw AutomationError(message);
    }

    std::string path_;
    const void* handle_ = nullptr;
};

}  // namespace

std::vector<std::string> listXlsWorksheets(const std::filesystem::path& path) {
    return XlsFile(path).sheetNames();
}

Sheet readXlsWorksheet(const std::filesystem::path& path, const std::string& sheetName) {
    return readXlsCells(path, sheetName).finish();
}

SheetBuilder readXlsCells(const std::filesystem::path& path, const std::string& sheetName) {
    XlsFile file(path);
    auto names = file.sheetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == sheetName)
            return file.read(static_cast<unsigned short>(i), biffValueCells(path, sheetName));
    throw AutomationError("the workbook has no worksheet named " + sheetName);
}

}  // namespace moltra::platform
