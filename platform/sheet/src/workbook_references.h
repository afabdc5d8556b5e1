#pragma once
// What refers to a sheet's cells from outside the sheet: the workbook's defined names, the other
// sheets' formulas, the sheet's drawing and the charts. A move of the sheet's cells plans their
// changes, or is refused for what cannot follow it: a table, a pivot table or its source, a
// comment on a moved cell.
#include <memory>
#include <string>
#include <vector>

#include "chart_formulas.h"
#include "defined_names.h"
#include "drawing_anchors.h"
#include "platform/sheet/package.h"
#include "reference_edits.h"
#include "reference_mover.h"

namespace platform::sheet {

class Worksheet;

class WorkbookReferences {
public:
    // Empty on success.
    FileError load(const Package& package, const std::string& workbookPart, std::vector<Worksheet*> sheets);
    void plan(const ReferenceMover& mover, ReferenceEdits& edits);
    // The parts a move changed, written into the package.
    void save(Package& out) const;

private:
    struct Obstacle {
        std::string sheet;
        Refusal::Reason reason;
        Range cells;
        std::string part;
    };

    FileError loadSheetParts(const Package& package, const Worksheet& sheet);
    FileError loadCharts(const Package& package);
    FileError loadPivotSources(const Package& package);
    void addObstacle(const std::string& sheet, Refusal::Reason reason, std::string_view cells, const std::string& part);

    DefinedNames names_;
    std::string workbookPart_;
    std::vector<Worksheet*> sheets_;
    std::vector<std::pair<std::string, std::unique_ptr<DrawingAnchors>>> drawings_;  // by sheet name
    std::vector<std::unique_ptr<ChartFormulas>> charts_;
    std::vector<Obstacle> obstacles_;
};

}  // namespace platform::sheet
