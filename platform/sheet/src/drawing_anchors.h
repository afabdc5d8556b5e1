#pragma once
// The pictures and shapes of a sheet's drawing part, anchored to its cells: an anchor moves and
// grows with the cells it spans, as a spreadsheet moves them; one fixed to the page stays. The
// part is written anew only when an anchor changed.
#include <string>

#include <pugixml.hpp>

#include "platform/sheet/package.h"
#include "reference_edits.h"
#include "reference_mover.h"

namespace platform::sheet {

class DrawingAnchors {
public:
    // Empty on success.
    FileError load(const Part& part);
    const std::string& partName() const { return partName_; }
    // `mover` moves cells of the sheet that the drawing belongs to. An anchor whose cells are all
    // removed goes with its picture.
    void plan(const ReferenceMover& mover, ReferenceEdits& edits);
    bool modified() const { return modified_; }
    std::string save() const;

private:
    void planAnchor(pugi::xml_node anchor, const ReferenceMover& mover, ReferenceEdits& edits);

    std::string partName_;
    pugi::xml_document document_;
    bool modified_ = false;
};

}  // namespace platform::sheet
