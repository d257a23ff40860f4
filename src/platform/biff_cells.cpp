#include "platform/biff_cells.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/number_format.h"
#include "core/utf16.h"

namespace moltra::platform {

namespace {

// Files beyond this are left to freexl alone.
constexpr std::size_t kLargestFile = std::size_t{512} << 20;

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

std::uint16_t u16(std::string_view b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(std::string_view b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// The "Workbook" stream of a compound file, or nothing.
class CompoundFile {
public:
    explicit CompoundFile(std::string bytes) : file_(std::move(bytes)) {}

    std::optional<std::string> workbookStream() {
        static const char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
        if (file_.size() < 512 || std::memcmp(file_.data(), kSignature, 8) != 0) return std::nullopt;
        const std::uint16_t shift = u16(file_, 0x1E);
        const std::uint16_t miniShift = u16(file_, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) return std::nullopt;
        sectorSize_ = std::size_t{1} << shift;
        if (!readFat()) return std::nullopt;

        const std::string directory = chain(u32(file_, 0x30));
        std::optional<std::string> root;
        for (std::size_t at = 0; at + 128 <= directory.size(); at += 128) {
            const std::string_view entry(directory.data() + at, 128);
            const std::uint8_t type = static_cast<std::uint8_t>(entry[0x42]);
            const std::uint32_t start = u32(entry, 0x74);
            const std::uint32_t size = u32(entry, 0x78);
            if (type == 5 && !root) root = chain(start);
            if (type != 2 || !(nameIs(entry, "Workbook") || nameIs(entry, "Book"))) continue;
            if (size >= u32(file_, 0x38)) {
                std::string stream = chain(start);
                if (stream.size() < size) return std::nullopt;
                stream.resize(size);
                return stream;
            }
            if (!root) return std::nullopt;
            return miniStream(*root, start, size);
        }
        return std::nullopt;
    }

private:
    static bool nameIs(std::string_view entry, std::string_view name) {
        const std::uint16_t bytes = u16(entry, 0x40);
        if (bytes != 2 * (name.size() + 1)) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (u16(entry, 2 * i) != static_cast<unsigned char>(name[i])) return false;
        return true;
    }

    std::string_view sector(std::uint32_t id) const {
        const std::size_t at = (static_cast<std::size_t>(id) + 1) * sectorSize_;
        if (at + sectorSize_ > file_.size()) return {};
        return std::string_view(file_).substr(at, sectorSize_);
    }

    bool readFat() {
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < 109; ++i) fatSectors.push_back(u32(file_, 0x4C + 4 * i));
        std::uint32_t next = u32(file_, 0x44);
        const std::size_t perDifat = sectorSize_ / 4 - 1;
        for (std::size_t guard = 0; next < kEndOfChain && guard < file_.size() / sectorSize_; ++guard) {
            const std::string_view s = sector(next);
            if (s.empty()) return false;
            for (std::size_t i = 0; i < perDifat; ++i) fatSectors.push_back(u32(s, 4 * i));
            next = u32(s, 4 * perDifat);
        }
        for (std::uint32_t id : fatSectors) {
            if (id >= kEndOfChain - 2) continue;  // free or special
            const std::string_view s = sector(id);
            if (s.empty()) return false;
            for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(u32(s, 4 * i));
        }
        return !fat_.empty();
    }

    // The sectors of a chain, joined; a loop or a bad link ends it.
    std::string chain(std::uint32_t id) const {
        std::string out;
        for (std::size_t guard = 0; id < fat_.size() && guard <= fat_.size(); ++guard) {
            const std::string_view s = sector(id);
            if (s.empty()) break;
            out.append(s);
            id = fat_[id];
        }
        return out;
    }

    std::optional<std::string> miniStream(const std::string& root, std::uint32_t id, std::uint32_t size) const {
        const std::string miniFat = chain(u32(file_, 0x3C));
        const std::size_t entries = miniFat.size() / 4;
        std::string out;
        for (std::size_t guard = 0; id < entries && guard <= entries && out.size() < size; ++guard) {
            const std::size_t at = static_cast<std::size_t>(id) * 64;
            if (at + 64 > root.size()) return std::nullopt;
            out.append(root, at, 64);
            id = u32(miniFat, 4 * id);
        }
        if (out.size() < size) return std::nullopt;
        out.resize(size);
        return out;
    }

    std::string file_;
    std::size_t sectorSize_ = 512;
    std::vector<std::uint32_t> fat_;
};

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kBiff8 = 0x0600;

struct Record {
    std::uint16_t type;
    std::string_view data;
};

// The record at `at`, moving `at` past it; nothing at the end of the stream.
std::optional<Record> nextRecord(std::string_view stream, std::size_t& at) {
    if (at + 4 > stream.size()) return std::nullopt;
    const std::uint16_t type = u16(stream, at);
    const std::uint16_t length = u16(stream, at + 2);
    if (at + 4 + length > stream.size()) return std::nullopt;
    Record r{type, stream.substr(at + 4, length)};
    at += 4 + length;
    return r;
}

// A BIFF8 string of `chars` characters whose option byte is at `at`: one
// byte per character, or UTF-16 when the option's low bit is set. Rich-text
// and phonetic parts that follow the characters are not needed.
std::string biffText(std::string_view data, std::size_t at, std::size_t chars) {
    const std::uint8_t options = at < data.size() ? static_cast<std::uint8_t>(data[at]) : 0;
    std::size_t p = at + 1;
    if (options & 0x08) p += 2;  // rich-text run count
    if (options & 0x04) p += 4;  // phonetic block size
    std::string out;
    const std::size_t bytes = p < data.size() ? data.size() - p : 0;
    if (options & 0x01) {
        appendUtf16(out, std::min(chars, bytes / 2), [&](std::size_t i) { return u16(data, p + 2 * i); });
    } else {
        for (std::size_t i = 0; i < std::min(chars, bytes); ++i)
            appendUtf8(out, static_cast<unsigned char>(data[p + i]));
    }
    return out;
}

std::string errorText(std::uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        case 0x2A: return "#N/A";
        default: return "#VALUE!";
    }
}

std::string boolErrText(std::uint8_t value, bool isError) {
    if (isError) return errorText(value);
    return value ? "TRUE" : "FALSE";
}

double readDouble(std::string_view b, std::size_t at) {
    double value = 0;
    if (at + sizeof value <= b.size()) std::memcpy(&value, b.data() + at, sizeof value);
    return value;
}

// An RK number: the top 30 bits of a double or a signed 30-bit integer,
// either of them possibly a hundredth of what it stands for.
double rkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// What the workbook globals say about one worksheet: where it starts and
// how the workbook's numbers show.
struct Globals {
    std::optional<std::size_t> sheetAt;
    WorkbookFormats formats;
};

// The globals' sheet list, number formats, cell formats (XF records, style
// XFs included: cells count them too) and date system.
std::optional<Globals> readGlobals(std::string_view stream, const std::string& sheetName) {
    std::size_t at = 0;
    auto bof = nextRecord(stream, at);
    if (!bof || bof->type != kBof || u16(bof->data, 0) != kBiff8) return std::nullopt;
    Globals globals;
    while (auto r = nextRecord(stream, at)) {
        const std::string_view d = r->data;
        if (r->type == kEof) break;
        switch (r->type) {
            case kBoundSheet:
                if (d.size() >= 8 && !globals.sheetAt && static_cast<std::uint8_t>(d[5]) == 0 &&
                    biffText(d, 7, static_cast<std::uint8_t>(d[6])) == sheetName)
                    globals.sheetAt = u32(d, 0);
                break;
            case kFormat:
                if (d.size() >= 5) globals.formats.addFormatCode(u16(d, 0), biffText(d, 4, u16(d, 2)));
                break;
            case kXf:
                if (d.size() >= 4) globals.formats.addCellFormat(u16(d, 2));
                break;
            case kDateMode:
                if (d.size() >= 2) globals.formats.setDate1904(u16(d, 0) != 0);
                break;
            default: break;
        }
    }
    return globals;
}

std::vector<BiffCell> valueCells(std::string_view stream, std::size_t at, const WorkbookFormats& formats) {
    std::vector<BiffCell> cells;
    auto bof = nextRecord(stream, at);
    if (!bof || bof->type != kBof) return cells;
    int depth = 1;  // an embedded chart brings its own BOF ... EOF
    // The formula cell whose text comes next, or none. A plain index rather
    // than an optional: GCC 12 reports a false maybe-uninitialized on the
    // optional at -O2.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t pendingString = kNone;
    while (depth > 0) {
        auto r = nextRecord(stream, at);
        if (!r) break;
        const std::string_view d = r->data;
        switch (r->type) {
            case kBof: ++depth; break;
            case kEof: --depth; break;
            case kBoolErr:
                if (depth == 1 && d.size() >= 8)
                    cells.push_back({u16(d, 0), u16(d, 2),
                                     boolErrText(static_cast<std::uint8_t>(d[6]), d[7] != 0)});
                break;
            case kNumber:
                if (depth == 1 && d.size() >= 14)
                    cells.push_back({u16(d, 0), u16(d, 2), formats.text(readDouble(d, 6), u16(d, 4))});
                break;
            case kRk:
                if (depth == 1 && d.size() >= 10)
                    cells.push_back({u16(d, 0), u16(d, 2), formats.text(rkValue(u32(d, 6)), u16(d, 4))});
                break;
            case kMulRk: {
                // Row, first column, (XF, RK) per cell, last column.
                if (depth != 1 || d.size() < 12 || (d.size() - 6) % 6 != 0) break;
                const std::size_t count = (d.size() - 6) / 6;
                const std::size_t first = u16(d, 2);
                if (u16(d, d.size() - 2) != first + count - 1) break;
                for (std::size_t i = 0; i < count; ++i) {
                    const double value = rkValue(u32(d, 6 + 6 * i));
                    cells.push_back({u16(d, 0), first + i, formats.text(value, u16(d, 4 + 6 * i))});
                }
                break;
            }
            case kFormula: {
                pendingString = kNone;
                if (depth != 1 || d.size() < 14) break;
                BiffCell cell{u16(d, 0), u16(d, 2), {}};
                if (u16(d, 12) != 0xFFFF) {
                    cell.text = formats.text(readDouble(d, 6), u16(d, 4));
                } else {
                    const auto kind = static_cast<std::uint8_t>(d[6]);
                    const auto value = static_cast<std::uint8_t>(d[8]);
                    if (kind == 0) {
                        pendingString = cells.size();
                    } else if (kind == 1 || kind == 2) {
                        cell.text = boolErrText(value, kind == 2);
                    }
                }
                cells.push_back(std::move(cell));
                break;
            }
            case kString:
                if (pendingString != kNone && d.size() >= 3) cells[pendingString].text = biffText(d, 2, u16(d, 0));
                pendingString = kNone;
                break;
            default: break;
        }
    }
    return cells;
}

}  // namespace

std::vector<BiffCell> biffValueCells(const std::filesystem::path& path, const std::string& sheetName) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile) return {};
    std::ifstream in(path, std::ios::binary);
    CompoundFile file{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    const std::optional<std::string> stream = file.workbookStream();
    if (!stream) return {};
    const std::optional<Globals> globals = readGlobals(*stream, sheetName);
    if (!globals || !globals->sheetAt) return {};
    return valueCells(*stream, *globals->sheetAt, globals->formats);
}

}  // namespace moltra::platform
