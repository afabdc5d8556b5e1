#pragma once
// Reading and writing an XML part with the flags every part of a workbook needs.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::sheet {

// Keeps the declaration and a text that is only blanks ("<t> </t>"). Empty on success.
std::string parsePart(pugi::xml_document& document, std::string_view xml);
std::string savePart(const pugi::xml_document& document);

}  // namespace platform::sheet
