#pragma once
// The series formulas of a chart part, which name the sheets whose cells the chart shows: they
// follow the moved cells. The part is written anew only when a formula changed.
#include <string>

#include <pugixml.hpp>

#include "platform/sheet/package.h"
#include "reference_edits.h"
#include "reference_mover.h"

namespace platform::sheet {

class ChartFormulas {
public:
    // Empty on success.
    FileError load(const Part& part);
    const std::string& partName() const { return partName_; }
    void plan(const ReferenceMover& mover, ReferenceEdits& edits);
    bool modified() const { return modified_; }
    std::string save() const;

private:
    std::string partName_;
    pugi::xml_document document_;
    bool modified_ = false;
};

}  // namespace platform::sheet
