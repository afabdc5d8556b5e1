#pragma once
// Reading and writing an XML part with the flags every part of a workbook needs.
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/sheet/file_error.h"

namespace platform::sheet {

// Keeps the declaration and a text that is only blanks ("<t> </t>"). Empty on success, else BadXml
// in the part named `partName` at the offset where the XML breaks.
FileError parsePart(pugi::xml_document& document, std::string_view xml, const std::string& partName);
std::string savePart(const pugi::xml_document& document);

// A new child `name` of `parent` where the schema's order of the parent's children (`order`, which
// names it) puts it: after the last child present that comes before it, else first.
pugi::xml_node insertInOrder(pugi::xml_node parent, const char* name, std::span<const char* const> order);

}  // namespace platform::sheet
