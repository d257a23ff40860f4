#pragma once

#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/zip_archive.h"

// Helpers for the XML parts of an Office Open XML package (.xlsx).
namespace moltra::platform::ooxml {

// An element's or attribute's name without its namespace prefix. Producers
// differ in prefixes ("x:row", "row"), so parts are matched by local name.
std::string_view localName(const char* name);
pugi::xml_node child(pugi::xml_node node, std::string_view local);
pugi::xml_attribute attribute(pugi::xml_node node, std::string_view local);
// The relationship id attribute (r:id), whatever its prefix.
pugi::xml_attribute relationshipId(pugi::xml_node node);

// Parses a part into `doc`. Throws AutomationError when the part is absent
// and `required`, or not well-formed XML. Returns false for an absent part.
bool load(const ZipArchive& zip, const std::string& part, pugi::xml_document& doc, bool required);

struct Relationship {
    std::string type;    // full type URI
    std::string target;  // part name resolved against the source part
};

// The relationships of `part` by id; empty when it has none.
std::map<std::string, Relationship> relationships(const ZipArchive& zip, const std::string& part);

// True when a relationship type URI names the given kind ("worksheet",
// "officeDocument"), in either the transitional or the strict namespace.
bool isType(const std::string& typeUri, std::string_view kind);

// Text with its _xHHHH_ escapes (characters XML cannot carry, as UTF-16 code
// units) decoded.
std::string decodeEscapes(std::string_view text);

}  // namespace moltra::platform::ooxml
