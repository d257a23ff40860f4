/*
 * Finds and reads the XML parts of a zipped workbook package. Elements and attributes are matched
 * by the name after the prefix, and an empty pugixml handle stands for "not found", so lookups can
 * be chained without checks. relationships loads the .rels part that belongs to a given part and
 * maps each id to a type and a resolved part name. decodeEscapes is independent of these and works
 * on text alone.
 */
#include "platform/ooxml.h"

#include <cstring>
#include <vector>

#include "core/utf16.h"
#include "platform/automation_error.h"

namespace moltra::platform::ooxml {

// The view points into the string passed in, so it must not outlive the document that owns the
// name.
std::string_view localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

pugi::xml_node child(pugi::xml_node node, std::string_view local) {
    for (auto c : node.children())
        if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
    return {};
}

pugi::xml_attribute attribute(pugi::xml_node node, std::string_view local) {
    for (auto a : node.attributes())
        if (localName(a.name()) == local) return a;
    return {};
}

pugi::xml_attribute relationshipId(pugi::xml_node node) {
    for (auto a : node.attributes()) {
        std::string_view name = a.name();
        // A prefix is required: "r:id" matches, but a plain "id" does not, being a different
        // attribute.
        if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return a;
    }
    return {};
}

bool load(const ZipArchive& zip, const std::string& part, pugi::xml_document& doc, bool required) {
    auto data = zip.read(part);
    if (!data) {
        if (required) throw AutomationError("the workbook has no part " + part);
        return false;
    }
    // Default parsing drops text made only of whitespace; the added flag keeps it where it is an
    // element's sole child, so a string of one blank survives. load_buffer copies the bytes, so
    // doc may outlive data.
    auto result = doc.load_buffer(data->data(), data->size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!result) throw AutomationError("part " + part + " is not well-formed: " + result.description());
    return true;
}

namespace {

// Keeps the trailing slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and
// a name without a folder gives an empty string.
std::string directoryOf(const std::string& part) {
    auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Joins a relative target to a folder and removes "." and ".." segments.
std::string resolve(const std::string& base, const std::string& target) {
    // A leading slash means the package root, so the base is ignored. Otherwise "xl/worksheets/"
    // with "../media/a.png" resolves to "xl/media/a.png".
    std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : base + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        auto end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string seg = joined.substr(start, end - start);
        // A ".." with no folder left to remove is ignored, so the result cannot climb above the
        // root.
        if (seg == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

}  // namespace

std::map<std::string, Relationship> relationships(const ZipArchive& zip, const std::string& part) {
    std::string dir = directoryOf(part);
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels", and an empty part name to
    // "_rels/.rels", which holds the package's own relationships.
    std::string relsPart = dir + "_rels/" + part.substr(dir.size()) + ".rels";
    pugi::xml_document doc;
    std::map<std::string, Relationship> out;
    if (!load(zip, relsPart, doc, false)) return out;
    for (auto rel : child(doc, "Relationships").children()) {
        if (localName(rel.name()) != "Relationship") continue;
        // An external target is not a part of the package, so resolving it against the folder
        // would give a meaningless name.
        if (std::string_view(rel.attribute("TargetMode").value()) == "External") continue;
        out[rel.attribute("Id").value()] = {rel.attribute("Type").value(),
                                            resolve(dir, rel.attribute("Target").value())};
    }
    return out;
}

bool isType(const std::string& typeUri, std::string_view kind) {
    auto slash = typeUri.rfind('/');
    return slash != std::string::npos && std::string_view(typeUri).substr(slash + 1) == kind;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of an escape starting at text[i], or -1.
long escapeAt(std::string_view text, std::size_t i) {
    // An escape is seven characters long, and testing the length first keeps the later indexing in
    // range. "_x000D_" gives 13; fewer than four hex digits, or a capital X, leaves the text
    // literal.
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return -1;
    long v = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        int h = hexValue(text[k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

}  // namespace

std::string decodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::u32string units;
    for (std::size_t i = 0; i < text.size();) {
        // A run of escapes is a run of UTF-16 code units: a character beyond
        // U+FFFF takes two.
        units.clear();
        // "_xD83D__xDE00_" is collected as one run, so the two halves join into U+1F600. In
        // "_x005F_x000D_" the first escape uses up its closing underscore, so the rest is copied
        // as it stands and the result is the literal "_x000D_".
        for (long unit; (unit = escapeAt(text, i)) >= 0; i += 7) units.push_back(static_cast<char32_t>(unit));
        if (units.empty())
            out += text[i++];
        else
            appendUtf16(out, units.size(), [&units](std::size_t k) { return units[k]; });
    }
    return out;
}

}  // namespace moltra::platform::ooxml
