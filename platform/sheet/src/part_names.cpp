/*
 * Turns a part's relationship targets into part names within the package, and reads a part's
 * relationships file into a map by id. Each internal target is resolved against the part the
 * relationships belong to.
 */
#include "part_names.h"

#include <vector>

#include "xml_part.h"

namespace platform::sheet {

std::string resolveTarget(const std::string& sourcePart, const std::string& target)
{
    std::string joined;
    // A leading slash names the target from the package root; any other target is relative to the
    // source part's folder.
    if (!target.empty() && target.front() == '/') {
        joined = target.substr(1);
    } else {
        std::size_t slash = sourcePart.rfind('/');
        joined = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Normalises segment by segment: ".." drops the previous segment, or nothing at the root, and
    // "." and empty segments from doubled or trailing slashes are skipped. E.g.
    // "xl/worksheets/sheet1.xml" with "../drawings/d1.xml" gives "xl/drawings/d1.xml". The <= lets
    // the text after the last slash be read as a segment.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& segment : segments)
        name += (name.empty() ? "" : "/") + segment;
    return name;
}

std::string relationshipsPart(const std::string& sourcePart)
{
    std::size_t slash = sourcePart.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? sourcePart : sourcePart.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

std::map<std::string, Relationship> readRelationships(const Package& package, const std::string& sourcePart,
                                                      FileError& error)
{
    std::map<std::string, Relationship> relationships;
    const Part* part = package.find(relationshipsPart(sourcePart));
    if (part == nullptr) return relationships;
    pugi::xml_document document;
    // On a parse failure the error is passed out and the map is empty.
    if (FileError parseError = parsePart(document, part->bytes, part->name); !parseError.empty()) {
        error = parseError;
        return relationships;
    }
    for (pugi::xml_node node : document.child("Relationships").children("Relationship")) {
        std::string type = node.attribute("Type").value();
        Relationship relationship;
        // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole type is kept.
        relationship.type = type.substr(type.rfind('/') + 1);
        relationship.external = std::string(node.attribute("TargetMode").value()) == "External";
        relationship.target = relationship.external ? node.attribute("Target").value()
                                                    : resolveTarget(sourcePart, node.attribute("Target").value());
        // A repeated Id keeps its last relationship.
        relationships[node.attribute("Id").value()] = relationship;
    }
    return relationships;
}

}  // namespace platform::sheet
