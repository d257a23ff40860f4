/*
 * Cuts the row elements out of a worksheet's XML by scanning for tags, without building a tree.
 * nextTag yields one tag at a time, and forEachRowElement follows them to the end of sheetData,
 * noting where each row begins and ends. The callback runs only after that end tag is found, so a
 * false result means that it was not called.
 */
#include "platform/row_scanner.h"

#include <vector>

namespace moltra::platform {

namespace {

struct Tag {
    std::size_t begin = 0, end = 0;  // '<' and one past '>'
    // Points into the scanned text, which must outlive the tag.
    std::string_view name;           // with any prefix
    bool closing = false, selfClosing = false;
};

bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

std::string_view localOf(std::string_view name) {
    auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The next element tag at or after `from`, stepping over comments and
// processing instructions; CDATA and document types are unscannable.
bool nextTag(std::string_view xml, std::size_t from, Tag& tag, bool& unscannable) {
    std::size_t lt;
    for (;;) {
        lt = xml.find('<', from);
        // Plain end of input leaves unscannable unset; the caller notices a missing sheetData end
        // tag by its own flag.
        if (lt == std::string_view::npos || lt + 1 >= xml.size()) return false;
        std::string_view rest = xml.substr(lt);
        std::size_t skipTo = std::string_view::npos;
        if (rest.substr(0, 2) == "<?") {
            skipTo = xml.find("?>", lt + 2);
        } else if (rest.substr(0, 4) == "<!--") {
            skipTo = xml.find("-->", lt + 4);
        } else if (rest[1] == '!') {
            unscannable = true;
            return false;
        } else {
            break;
        }
        if (skipTo == std::string_view::npos) {
            unscannable = true;
            return false;
        }
        // After "-->" this lands on the '>', which does no harm because the next search is for
        // '<'.
        from = skipTo + 2;
    }
    char c = xml[lt + 1];
    tag.begin = lt;
    tag.closing = c == '/';
    std::size_t nameStart = lt + (tag.closing ? 2 : 1), i = nameStart;
    while (i < xml.size() && !isNameEnd(xml[i])) ++i;
    tag.name = xml.substr(nameStart, i - nameStart);
    // XML allows a bare '>' inside a quoted attribute value, so only one outside quotes ends the
    // tag.
    char quote = 0;
    for (; i < xml.size(); ++i) {
        char x = xml[i];
        if (quote) {
            if (x == quote) quote = 0;
        } else if (x == '"' || x == '\'') {
            quote = x;
        } else if (x == '>') {
            break;
        }
    }
    if (i >= xml.size()) {
        unscannable = true;
        return false;
    }
    tag.selfClosing = !tag.closing && xml[i - 1] == '/';
    tag.end = i + 1;
    return true;
}

}  // namespace

bool forEachRowElement(std::string_view xml, const std::function<void(std::string_view)>& row) {
    // The scan compares single bytes, so it needs an encoding that keeps ASCII characters to one
    // byte each. A byte order mark or an early zero byte shows that this one does not.
    if (xml.size() >= 2 && (static_cast<unsigned char>(xml[0]) == 0xFF || static_cast<unsigned char>(xml[0]) == 0xFE ||
                            xml[0] == '\0' || xml[1] == '\0'))
        return false;  // UTF-16 or UTF-32
    // First pass: find the rows' bounds; only then hand them out, so that a
    // part that cannot be scanned calls nothing.
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    bool unscannable = false;
    Tag tag;
    std::size_t pos = 0;
    bool inSheetData = false, closed = false;
    while (nextTag(xml, pos, tag, unscannable)) {
        pos = tag.end;
        std::string_view local = localOf(tag.name);
        if (!inSheetData) {
            if (local == "sheetData" && !tag.closing) {
                // An empty sheet is a success with no rows, unlike a text that has no sheetData at
                // all, which ends in false.
                if (tag.selfClosing) return true;
                inSheetData = true;
            }
            continue;
        }
        if (tag.closing) {
            if (local == "sheetData") {
                closed = true;
                break;
            }
            return false;  // a stray end tag
        }
        if (local != "row") return false;
        std::size_t begin = tag.begin;
        if (!tag.selfClosing) {
            // Everything up to the row's own end tag; rows do not nest.
            Tag inner;
            for (;;) {
                if (!nextTag(xml, pos, inner, unscannable)) return false;
                pos = inner.end;
                // The full name is compared, prefix included, so "x:row" is closed by "x:row"
                // only; the cells between are passed over unexamined.
                if (inner.closing && inner.name == tag.name) break;
            }
        }
        // pos is now one past the row's last '>', whether the row closed itself or had an end tag.
        rows.emplace_back(begin, pos);
    }
    if (unscannable || !closed) return false;
    // Each view covers the whole element with its tags and refers to xml itself, so it is valid
    // only while that text is.
    for (auto [b, e] : rows) row(xml.substr(b, e - b));
    return true;
}

}  // namespace moltra::platform
