#pragma once
// Where the parts of a workbook are: relationship targets resolved to part names.
#include <map>
#include <string>

#include "platform/sheet/package.h"

namespace platform::sheet {

// "xl/workbook.xml" + "worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml"; "/x" is absolute.
std::string resolveTarget(const std::string& sourcePart, const std::string& target);
// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
std::string relationshipsPart(const std::string& sourcePart);

struct Relationship {
    std::string type;    // the last segment of the type URI, e.g. "worksheet"
    std::string target;  // the part name, resolved
    bool external = false;
};

// Relationships of a part by id; a missing relationships part gives none. Empty error on success.
std::map<std::string, Relationship> readRelationships(const Package& package, const std::string& sourcePart,
                                                      FileError& error);

}  // namespace platform::sheet
