#pragma once
// What a worksheet holds that refers to cells: its cells' formulas (shared and array ones
// included), conditional formats, data validations, hyperlinks and its filter. A move of cells,
// on this sheet or another, plans their changes.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/sheet/cell_address.h"
#include "reference_edits.h"
#include "reference_mover.h"

namespace platform::sheet {

struct FormulaCell {
    CellRef cell;
    pugi::xml_node node;  // the <c> element
};

class SheetReferences {
public:
    // `worksheet` is the part's <worksheet> element; `cells` the cells that hold a formula.
    SheetReferences(std::string sheetName, pugi::xml_node worksheet, std::vector<FormulaCell> cells)
        : sheetName_(std::move(sheetName)), worksheet_(worksheet), cells_(std::move(cells))
    {
    }

    // The changes of the move to the references. On the moved sheet itself the ranges of the
    // formats, validations, hyperlinks and filter move too, and those whose cells are all removed go.
    void plan(const ReferenceMover& mover, ReferenceEdits& edits) const;
    // A copy (`copy`, outside the sheet) of the cell `source` made for `target`, where `insertion`
    // makes room for it: its formula moved with the sheet and then adjusted as a copy adjusts it,
    // no longer shared. False when the formula cannot be read or its array would leave the sheet.
    bool adjustCopy(CellRef source, pugi::xml_node copy, CellRef target, const ReferenceMover& insertion) const;

private:
    // The cell's formula as its own: a shared one written out from its group's first cell.
    std::optional<std::string> formulaOf(const FormulaCell& cell) const;
    bool onSheet(const ReferenceMover& mover) const { return mover.sheetName() == sheetName_; }
    void planCells(const ReferenceMover& mover, ReferenceEdits& edits) const;
    void planArray(const ReferenceMover& mover, const FormulaCell& cell, ReferenceEdits& edits) const;
    void planConditionalFormats(const ReferenceMover& mover, ReferenceEdits& edits) const;
    void planValidations(const ReferenceMover& mover, ReferenceEdits& edits) const;
    void planHyperlinks(const ReferenceMover& mover, ReferenceEdits& edits) const;
    void planFilter(const ReferenceMover& mover, ReferenceEdits& edits) const;
    void planExtensions(const ReferenceMover& mover, ReferenceEdits& edits) const;
    // The ranges' formulas, written for the first cell of the ranges, moved with them. False when
    // one cannot be read. `formulas` are the elements whose text is a formula.
    bool planRangeFormulas(const ReferenceMover& mover, const std::vector<Range>& ranges,
                           const std::vector<Range>& movedRanges, const std::vector<pugi::xml_node>& formulas,
                           ReferenceEdits& edits) const;

    std::string sheetName_;
    pugi::xml_node worksheet_;
    std::vector<FormulaCell> cells_;
};

// "B24:G47 H1" as ranges; none when one of them is no range.
std::optional<std::vector<Range>> readRangeList(std::string_view list);
std::string rangeListText(const std::vector<Range>& ranges);

}  // namespace platform::sheet
