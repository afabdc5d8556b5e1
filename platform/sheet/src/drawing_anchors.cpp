/*
 * Moves the cell anchors of a drawing part along with the cells of its sheet. plan gathers every
 * two-cell and one-cell anchor in the tree, matching element names without their namespace prefix.
 * planAnchor turns each anchor into a range of cells numbered from 1 and asks the mover where that
 * range goes. It then records either the shifted row of each marker or the removal of the anchor
 * when its cells are gone. Only marker rows are rewritten; columns and offsets stay as read.
 */
#include "drawing_anchors.h"

#include <algorithm>

#include "xml_part.h"

namespace platform::sheet {
namespace {

std::string_view localName(pugi::xml_node node)
{
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node node : parent.children()) {
        if (localName(node) == name) return node;
    }
    return {};
}

// A marker of the drawing: the cell it lies in (from 0) and how far into it.
struct Marker {
    pugi::xml_node node;
    long long column = 0;
    long long columnOffset = 0;
    long long row = 0;
    long long rowOffset = 0;
};

Marker readMarker(pugi::xml_node node)
{
    // A missing child element reads as 0.
    return {node, child(node, "col").text().as_llong(), child(node, "colOff").text().as_llong(),
            child(node, "row").text().as_llong(), child(node, "rowOff").text().as_llong()};
}

bool inSheet(const Marker& marker)
{
    return marker.row >= 0 && marker.row < kMaxRow && marker.column >= 0 && marker.column < kMaxColumn;
}

// The cells a marker pair covers: one that ends at the very top of a row does not cover it.
Range covered(const Marker& from, const Marker& to)
{
    const int firstRow = static_cast<int>(from.row) + 1;
    const int firstColumn = static_cast<int>(from.column) + 1;
    // An end marker with no offset into its cell stops before that cell: "to" row 4 (from 0) with
    // offset 0 ends at row 4 from 1, while offset 5 ends at row 5.
    const int lastRow = static_cast<int>(to.row) + (to.rowOffset > 0 ? 1 : 0);
    const int lastColumn = static_cast<int>(to.column) + (to.columnOffset > 0 ? 1 : 0);
    // max keeps the range from running backward when the end marker sits at the very top of the
    // start row.
    return {firstRow, firstColumn, std::max(firstRow, lastRow), std::max(firstColumn, lastColumn)};
}

// The anchor as it stands among the drawing's children, alternatives included.
pugi::xml_node outermost(pugi::xml_node anchor)
{
    pugi::xml_node top = anchor;
    // Climbs until the grandparent is the document, so the result is a child of the root element.
    // An anchor nested in an element that offers alternatives yields that element, so the picture
    // goes in every alternative.
    while (top.parent() && top.parent().parent() && top.parent().parent().type() != pugi::node_document)
        top = top.parent();
    return top;
}

}  // namespace

FileError DrawingAnchors::load(const Part& part)
{
    partName_ = part.name;
    return parsePart(document_, part.bytes, part.name);
}

void DrawingAnchors::plan(const ReferenceMover& mover, ReferenceEdits& edits)
{
    std::vector<pugi::xml_node> anchors;
    const auto collect = [&](auto&& self, pugi::xml_node parent) -> void {
        for (pugi::xml_node node : parent.children()) {
            if (localName(node) == "twoCellAnchor" || localName(node) == "oneCellAnchor") {
                anchors.push_back(node);
            } else {
                // The walk does not descend into an anchor once it is found.
                self(self, node);
            }
        }
    };
    // Anchors are gathered before any edit is planned.
    collect(collect, document_.document_element());
    for (pugi::xml_node anchor : anchors)
        planAnchor(anchor, mover, edits);
}

void DrawingAnchors::planAnchor(pugi::xml_node anchor, const ReferenceMover& mover, ReferenceEdits& edits)
{
    const std::string_view editAs = anchor.attribute("editAs").value();
    if (editAs == "absolute") return;
    const Marker from = readMarker(child(anchor, "from"));
    const bool twoCells = localName(anchor) == "twoCellAnchor";
    // A one-cell anchor uses its "from" marker for both ends.
    const Marker to = twoCells ? readMarker(child(anchor, "to")) : from;
    // Markers outside the sheet's grid leave the anchor untouched.
    if (!inSheet(from) || !inSheet(to)) return;
    // A picture that moves with its first cell but keeps its size follows that cell alone.
    const bool sized = twoCells && editAs != "oneCell";
    const Range cells = sized ? covered(from, to)
                              : Range{int(from.row) + 1, int(from.column) + 1, int(from.row) + 1, int(from.column) + 1};
    const auto moved = mover.moveRange(cells);
    if (!moved) {
        edits.remove(outermost(anchor), &modified_);
        return;
    }
    // The row shift of the first cell: a first row of 5 moved to 8 gives 3, which is added to the
    // marker's row counted from 0.
    const long long down = moved->firstRow - cells.firstRow;
    edits.setText(child(from.node, "row"), std::to_string(from.row + down), &modified_);
    if (twoCells) {
        // A sized anchor's end follows the range's last row, so it grows or shrinks with inserted
        // or removed rows; otherwise the end shifts with the start and the size stays.
        const long long toDown = sized ? moved->lastRow - cells.lastRow : down;
        edits.setText(child(to.node, "row"), std::to_string(to.row + toDown), &modified_);
    }
}

std::string DrawingAnchors::save() const
{
    return savePart(document_);
}

}  // namespace platform::sheet
