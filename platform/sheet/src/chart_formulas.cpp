/*
 * Loads a chart part, moves the sheet references in its formulas and writes the part back. load
 * keeps the part's name and its parsed tree. plan walks the whole tree for elements named "f" in
 * any namespace, rewrites each through the mover and records the new text as an edit. The chart is
 * refused at the first formula that cannot be read, and save serializes the tree.
 */
#include "chart_formulas.h"

#include "xml_part.h"

namespace platform::sheet {
namespace {

void collectFormulas(pugi::xml_node parent, std::vector<pugi::xml_node>& formulas)
{
    for (pugi::xml_node node : parent.children()) {
        const std::string_view name = node.name();
        if (name == "f" || name.ends_with(":f")) formulas.push_back(node);
        collectFormulas(node, formulas);
    }
}

}  // namespace

FileError ChartFormulas::load(const Part& part)
{
    partName_ = part.name;
    return parsePart(document_, part.bytes, part.name);
}

// A chart's formulas always name their sheet.
void ChartFormulas::plan(const ReferenceMover& mover, ReferenceEdits& edits)
{
    std::vector<pugi::xml_node> formulas;
    collectFormulas(document_, formulas);
    for (pugi::xml_node formula : formulas) {
        const auto moved = mover.moveFormula(formula.text().get(), false);
        if (!moved) {
            edits.refuse({Refusal::Reason::ChartUnreadable, {}, partName_});
            return;
        }
        edits.setText(formula, *moved, &modified_);
    }
}

std::string ChartFormulas::save() const
{
    return savePart(document_);
}

}  // namespace platform::sheet
