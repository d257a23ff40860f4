#include "platform/xlsx_reader.h"

#include <charconv>

#include "core/number_format.h"
#include "platform/ooxml.h"
#include "platform/row_scanner.h"
#include "platform/sheet_builder.h"
#include "platform/zip_archive.h"

namespace moltra::platform {

namespace {

using ooxml::attribute;
using ooxml::child;
using ooxml::localName;

struct SheetEntry {
    std::string name;
    std::string part;
};

struct WorkbookInfo {
    std::string part;  // e.g. xl/workbook.xml
    std::vector<SheetEntry> worksheets;
    bool date1904 = false;
    std::string sharedStringsPart, stylesPart;
};

WorkbookInfo readWorkbookInfo(const ZipArchive& zip) {
    WorkbookInfo info;
    for (const auto& [id, rel] : ooxml::relationships(zip, ""))
        if (ooxml::isType(rel.type, "officeDocument")) info.part = rel.target;
    if (info.part.empty()) info.part = "xl/workbook.xml";

    pugi::xml_document doc;
    ooxml::load(zip, info.part, doc, true);
    auto workbook = child(doc, "workbook");
    if (!workbook) throw AutomationError(info.part + " is not a workbook part");
    std::string_view d1904 = attribute(child(workbook, "workbookPr"), "date1904").value();
    info.date1904 = d1904 == "1" || d1904 == "true";

    auto rels = ooxml::relationships(zip, info.part);
    for (const auto& [id, rel] : rels) {
        if (ooxml::isType(rel.type, "sharedStrings")) info.sharedStringsPart = rel.target;
        if (ooxml::isType(rel.type, "styles")) info.stylesPart = rel.target;
    }
    for (auto sheet : child(workbook, "sheets").children()) {
        if (localName(sheet.name()) != "sheet") continue;
        auto rel = rels.find(ooxml::relationshipId(sheet).value());
        if (rel == rels.end()) throw AutomationError("sheet " + std::string(sheet.attribute("name").value()) +
                                                     " has no part in " + info.part);
        // Chart sheets, dialog sheets and macro sheets are not worksheets.
        if (ooxml::isType(rel->second.type, "worksheet"))
            info.worksheets.push_back({sheet.attribute("name").value(), rel->second.target});
    }
    return info;
}

// The text of a string item (<si> or <is>): plain text or the runs of rich
// text; phonetic guides (<rPh>) are not part of what the cell shows.
std::string stringItemText(pugi::xml_node item) {
    std::string text;
    for (auto c : item.children()) {
        auto name = localName(c.name());
        if (name == "t") {
            text += c.child_value();
        } else if (name == "r") {
            if (auto t = child(c, "t")) text += t.child_value();
        }
    }
    return ooxml::decodeEscapes(text);
}

std::vector<std::string> readSharedStrings(const ZipArchive& zip, const std::string& part) {
    std::vector<std::string> strings;
    if (part.empty()) return strings;
    pugi::xml_document doc;
    if (!ooxml::load(zip, part, doc, false)) return strings;
    for (auto si : child(doc, "sst").children())
        if (localName(si.name()) == "si") strings.push_back(stringItemText(si));
    return strings;
}

// The number formats of the cell styles, in the workbook's date system.
WorkbookFormats readCellFormats(const ZipArchive& zip, const std::string& part, bool date1904) {
    WorkbookFormats formats;
    formats.setDate1904(date1904);
    if (part.empty()) return formats;
    pugi::xml_document doc;
    if (!ooxml::load(zip, part, doc, false)) return formats;
    auto styleSheet = child(doc, "styleSheet");
    for (auto f : child(styleSheet, "numFmts").children())
        if (localName(f.name()) == "numFmt")
            formats.addFormatCode(f.attribute("numFmtId").as_uint(), f.attribute("formatCode").value());
    for (auto xf : child(styleSheet, "cellXfs").children())
        if (localName(xf.name()) == "xf") formats.addCellFormat(xf.attribute("numFmtId").as_uint());
    return formats;
}

// "BC12" -> column 54 (0-based), row 11 (0-based). Either part may be absent.
bool parseReference(std::string_view ref, std::size_t& column, std::size_t& row, bool& hasRow) {
    std::size_t i = 0, col = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        col = col * 26 + static_cast<std::size_t>((ref[i] | 0x20) - 'a' + 1);
        if (col > SheetBuilder::kMaxColumns) return false;
        ++i;
    }
    if (col == 0) return false;
    column = col - 1;
    hasRow = i < ref.size();
    if (hasRow) {
        std::size_t r = 0;
        auto res = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
        if (res.ec != std::errc() || res.ptr != ref.data() + ref.size() || r == 0) return false;
        row = r - 1;
    }
    return true;
}

struct CellContext {
    const std::vector<std::string>& sharedStrings;
    const WorkbookFormats& formats;
};

std::string cellText(pugi::xml_node c, const CellContext& ctx) {
    std::string_view type = c.attribute("t").value();
    auto v = child(c, "v");
    std::string_view value = v.child_value();
    if (type == "inlineStr") return stringItemText(child(c, "is"));
    if (!v) return {};
    if (type == "s") {
        std::size_t index = 0;
        auto res = std::from_chars(value.data(), value.data() + value.size(), index);
        if (res.ec != std::errc() || index >= ctx.sharedStrings.size())
            throw AutomationError("a cell refers to a shared string that does not exist");
        return ctx.sharedStrings[index];
    }
    if (type == "b") return value == "1" || value == "true" ? "TRUE" : "FALSE";
    if (type == "str" || type == "e" || type == "d") return ooxml::decodeEscapes(value);
    // A number; its style decides how it shows.
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    double number = 0;
    auto res = std::from_chars(value.data(), value.data() + value.size(), number);
    if (res.ec != std::errc() || res.ptr != value.data() + value.size()) return std::string(value);
    return ctx.formats.text(number, c.attribute("s").as_uint());
}

void readRow(pugi::xml_node row, const std::string& part, const CellContext& ctx, SheetBuilder& builder,
             std::size_t& nextRow) {
    std::size_t rowIndex = nextRow;
    if (auto r = row.attribute("r")) {
        unsigned long long n = r.as_ullong();
        if (n == 0 || n > SheetBuilder::kMaxRows) throw AutomationError(part + ": bad row number");
        rowIndex = static_cast<std::size_t>(n - 1);
    }
    std::size_t nextColumn = 0;
    for (auto c : row.children()) {
        if (localName(c.name()) != "c") continue;
        std::size_t column = nextColumn, cellRow = rowIndex;
        if (auto ref = c.attribute("r")) {
            bool hasRow = false;
            if (!parseReference(ref.value(), column, cellRow, hasRow))
                throw AutomationError(part + ": bad cell reference " + ref.value());
            if (!hasRow) cellRow = rowIndex;
        }
        builder.set(cellRow, column, cellText(c, ctx));
        nextColumn = column + 1;
    }
    nextRow = rowIndex + 1;
}

SheetBuilder readSheetPart(const ZipArchive& zip, const std::string& part, const CellContext& ctx) {
    auto data = zip.read(part);
    if (!data) throw AutomationError("the workbook has no part " + part);
    SheetBuilder builder;
    std::size_t nextRow = 0;
    pugi::xml_document doc;
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // Row by row where the part allows it, to keep memory to one row's tree.
    bool scanned = forEachRowElement(*data, [&](std::string_view text) {
        auto result = doc.load_buffer(text.data(), text.size(), options | pugi::parse_fragment, pugi::encoding_utf8);
        if (!result) throw AutomationError("part " + part + " is not well-formed: " + result.description());
        for (auto row : doc.children())
            if (row.type() == pugi::node_element) readRow(row, part, ctx, builder, nextRow);
    });
    if (!scanned) {
        auto result = doc.load_buffer(data->data(), data->size(), options, pugi::encoding_auto);
        if (!result) throw AutomationError("part " + part + " is not well-formed: " + result.description());
        auto worksheet = child(doc, "worksheet");
        if (!worksheet) throw AutomationError(part + " is not a worksheet part");
        for (auto row : child(worksheet, "sheetData").children())
            if (localName(row.name()) == "row") readRow(row, part, ctx, builder, nextRow);
    }
    return builder;
}

}  // namespace

std::vector<std::string> listXlsxWorksheets(const std::filesystem::path& path) {
    ZipArchive zip(path);
    std::vector<std::string> names;
    for (auto& sheet : readWorkbookInfo(zip).worksheets) names.push_back(std::move(sheet.name));
    return names;
}

Sheet readXlsxWorksheet(const std::filesystem::path& path, const std::string& sheetName) {
    return readXlsxCells(path, sheetName).finish();
}

SheetBuilder readXlsxCells(const std::filesystem::path& path, const std::string& sheetName) {
    ZipArchive zip(path);
    WorkbookInfo info = readWorkbookInfo(zip);
    for (const auto& sheet : info.worksheets) {
        if (sheet.name != sheetName) continue;
        auto strings = readSharedStrings(zip, info.sharedStringsPart);
        auto formats = readCellFormats(zip, info.stylesPart, info.date1904);
        return readSheetPart(zip, sheet.part, {strings, formats});
    }
    throw AutomationError("the workbook has no worksheet named " + sheetName);
}

}  // namespace moltra::platform
