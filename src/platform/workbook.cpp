#include "platform/workbook.h"

#include <array>
#include <cstring>
#include <fstream>

#include "platform/isolation.h"
#include "platform/xls_reader.h"
#include "platform/xlsx_reader.h"

namespace moltra::platform {

namespace {

// Compound: a compound-file .xls (BIFF5, BIFF8) or a bare BIFF2-4 stream.
enum class Container { Zip, Compound };

// Workbooks are told apart by their first bytes: a user may well have named
// an .xls file ".xlsx" or the other way round.
Container containerOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AutomationError("cannot open " + path.string());
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    if (in.gcount() >= 4 && std::memcmp(head.data(), "PK\x03\x04", 4) == 0) return Container::Zip;
    static const char kCompound[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    if (in.gcount() == 8 && std::memcmp(head.data(), kCompound, 8) == 0) return Container::Compound;
    // Excel 2.x to 4.0 wrote the BIFF stream bare, starting with its BOF record.
    if (in.gcount() >= 2 && head[0] == '\x09' && (head[1] == '\x00' || head[1] == '\x02' || head[1] == '\x04'))
        return Container::Compound;
    throw AutomationError(path.string() + " is not a workbook");
}

template <typename F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const AutomationError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw AutomationError("the workbook is too large to read");
    } catch (const std::exception& e) {
        throw AutomationError(std::string("the workbook cannot be read: ") + e.what());
    }
}

std::string encodeSheet(const Sheet& sheet) {
    WireWriter w;
    w.count(sheet.size());
    w.count(sheet.empty() ? 0 : sheet.front().size());
    for (const auto& row : sheet)
        for (const auto& cell : row) w.text(cell);
    return w.take();
}

Sheet decodeSheet(const std::string& wire) {
    WireReader r(wire);
    std::uint64_t rows = r.count(), width = r.count();
    Sheet sheet;
    for (std::uint64_t i = 0; i < rows; ++i) {
        SheetRow& row = sheet.emplace_back();
        for (std::uint64_t j = 0; j < width; ++j) row.push_back(r.text());
    }
    return sheet;
}

}  // namespace

std::vector<std::string> listWorksheets(const std::filesystem::path& workbook) {
    const std::string wire = runIsolated(
        [&] {
            WireWriter w;
            w.texts(guarded([&] {
                return containerOf(workbook) == Container::Zip ? listXlsxWorksheets(workbook)
                                                               : listXlsWorksheets(workbook);
            }));
            return w.take();
        },
        "workbook " + workbook.string());
    return WireReader(wire).texts();
}

Sheet readWorksheet(const std::filesystem::path& workbook, const std::string& sheetName) {
    return decodeSheet(runIsolated(
        [&] {
            return encodeSheet(guarded([&] {
                return containerOf(workbook) == Container::Zip ? readXlsxWorksheet(workbook, sheetName)
                                                               : readXlsWorksheet(workbook, sheetName);
            }));
        },
        "workbook " + workbook.string()));
}

}  // namespace moltra::platform
