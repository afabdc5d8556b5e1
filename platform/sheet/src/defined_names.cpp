#include "defined_names.h"

#include "xml_part.h"

namespace platform::sheet {

FileError DefinedNames::load(std::string_view xml, const std::string& partName)
{
    return parsePart(document_, xml, partName);
}

// A name's reference always names its sheet; one without a sheet is not taken as this sheet's.
// The printed area keeps covering what it covered, so that no moved line falls off the paper.
void DefinedNames::plan(const ReferenceMover& mover, ReferenceEdits& edits)
{
    for (pugi::xml_node name : document_.child("workbook").child("definedNames").children("definedName")) {
        const bool printArea = std::string_view(name.attribute("name").value()) == "_xlnm.Print_Area";
        const auto moved =
            printArea ? mover.coverFormula(name.text().get(), false) : mover.moveFormula(name.text().get(), false);
        if (!moved) {
            edits.refuse({Refusal::Reason::NameUnreadable, {}, name.attribute("name").value()});
            return;
        }
        edits.setText(name, *moved, &modified_);
    }
}

std::string DefinedNames::save() const
{
    return savePart(document_);
}

}  // namespace platform::sheet
