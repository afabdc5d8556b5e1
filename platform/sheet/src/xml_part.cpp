/*
 * Parses and serializes workbook XML parts with pugixml, and adds child elements at the position
 * the schema's child order requires.
 */
#include "xml_part.h"

#include <sstream>

namespace platform::sheet {

FileError parsePart(pugi::xml_document& document, std::string_view xml, const std::string& partName)
{
    // parse_declaration keeps the declaration node so savePart writes it back unchanged, and
    // parse_ws_pcdata_single keeps blank-only text that is an element's only child.
    pugi::xml_parse_result result = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!result) return {FileError::Reason::BadXml, {}, partName, std::to_string(result.offset), 0};
    return {};
}

std::string savePart(const pugi::xml_document& document)
{
    std::ostringstream out;
    unsigned flags = pugi::format_raw;
    // A document without a declaration gets the standard one with standalone="yes" written here,
    // and pugixml is told not to add its own.
    if (!document.first_child() || document.first_child().type() != pugi::node_declaration) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
        flags |= pugi::format_no_declaration;
    }
    document.save(out, "", flags, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_node insertInOrder(pugi::xml_node parent, const char* name, std::span<const char* const> order)
{
    pugi::xml_node after;
    for (const char* earlier : order) {
        if (std::string_view(earlier) == name) break;
        // A name that is not in `order` matches no entry, so it lands after the last listed child
        // that is present.
        if (pugi::xml_node found = parent.child(earlier)) after = found;
    }
    return after ? parent.insert_child_after(name, after) : parent.prepend_child(name);
}

}  // namespace platform::sheet
