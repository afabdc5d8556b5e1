#pragma once
// The workbook's defined names, the print area among them: their references to a sheet follow
// the sheet's moved cells. The workbook part is written anew only when a name changed.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/sheet/file_error.h"
#include "reference_edits.h"
#include "reference_mover.h"

namespace platform::sheet {

class DefinedNames {
public:
    // The workbook part; empty on success.
    FileError load(std::string_view xml, const std::string& partName);
    void plan(const ReferenceMover& mover, ReferenceEdits& edits);
    bool modified() const { return modified_; }
    std::string save() const;

private:
    pugi::xml_document document_;
    bool modified_ = false;
};

}  // namespace platform::sheet
