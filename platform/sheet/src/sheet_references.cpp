/*
 * Plans every edit that a ReferenceMover's move makes to one worksheet: its cell formulas,
 * conditional formats, data validations, hyperlinks, auto-filter, and the ranges and formulas in
 * its extensions. Each step reads the XML and queues changes and removals on a ReferenceEdits. A
 * step refuses at the first unreadable item or cut array formula, so nothing changes before the
 * edits are applied, and a refused plan is never applied. Ranges of the sheet's own parts move
 * only when onSheet(mover) holds, while formulas are always rewritten for their references to the
 * mover's sheet. Shared formulas are expanded per cell from their group's master, and adjustCopy
 * rewrites a copied cell's formula directly rather than through the queue.
 */
#include "sheet_references.h"

#include <cstring>
#include <map>
#include <set>

namespace platform::sheet {
namespace {

bool isShared(pugi::xml_node formula)
{
    return std::strcmp(formula.attribute("t").value(), "shared") == 0;
}

// Ranges that are wholly removed are dropped, so an empty result means every range went.
std::vector<Range> movedRanges(const ReferenceMover& mover, const std::vector<Range>& ranges)
{
    std::vector<Range> moved;
    for (const Range& range : ranges) {
        if (auto place = mover.moveRange(range)) moved.push_back(*place);
    }
    return moved;
}

std::string_view localName(pugi::xml_node node)
{
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    // Strips a namespace prefix, so prefixed extension elements match by their local name.
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void collect(pugi::xml_node parent, std::string_view name, std::vector<pugi::xml_node>& found)
{
    // Searches depth first in document order; the descendants of a match are searched as well.
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (localName(child) == name) found.push_back(child);
        collect(child, name, found);
    }
}

std::vector<pugi::xml_node> descendants(pugi::xml_node parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    collect(parent, name, found);
    return found;
}

// The formula no longer shared: its own text.
void ownFormula(pugi::xml_node formula, const std::string& text)
{
    // Removing t, ref and si leaves a plain formula that belongs to no group.
    for (const char* name : {"t", "ref", "si"})
        formula.remove_attribute(name);
    formula.text().set(text.c_str());
}

Refusal refusal(Refusal::Reason reason, Range where, const std::string& detail)
{
    return {reason, where, detail};
}

}  // namespace

std::optional<std::vector<Range>> readRangeList(std::string_view list)
{
    std::vector<Range> ranges;
    std::size_t start = 0;
    // Runs of spaces give empty items, which are skipped, so "A1:B2  C3" gives two ranges. Any
    // unreadable item, or no item at all, gives none.
    while (start < list.size()) {
        std::size_t end = list.find(' ', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) {
            auto range = parseRangeName(list.substr(start, end - start));
            if (!range) return std::nullopt;
            ranges.push_back(*range);
        }
        start = end + 1;
    }
    if (ranges.empty()) return std::nullopt;
    return ranges;
}

std::string rangeListText(const std::vector<Range>& ranges)
{
    std::string text;
    for (const Range& range : ranges)
        text += (text.empty() ? "" : " ") + rangeName(range);
    return text;
}

void SheetReferences::plan(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    // Every step runs even after an earlier one refuses. Because refuse keeps only the first
    // refusal, the earliest step's reason is the one that stands.
    planCells(mover, edits);
    planConditionalFormats(mover, edits);
    planValidations(mover, edits);
    planHyperlinks(mover, edits);
    planFilter(mover, edits);
    planExtensions(mover, edits);
}

// A shared formula is written once for its group; a move that reaches the group gives every cell
// its own formula, since the cells of the group may no longer move alike.
std::optional<std::string> SheetReferences::formulaOf(const FormulaCell& cell) const
{
    pugi::xml_node formula = cell.node.child("f");
    if (!isShared(formula)) return std::string(formula.text().get());
    const std::string_view group = formula.attribute("si").value();
    // The master is the group's cell whose f carries ref. Its text is shifted by this cell's
    // offset from the master, e.g. "A1+1" at B2 gives "A4+1" at B5. A group with no master gives
    // none.
    for (const FormulaCell& master : cells_) {
        pugi::xml_node first = master.node.child("f");
        if (isShared(first) && first.attribute("ref") && group == first.attribute("si").value()) {
            return copiedFormula(first.text().get(), cell.cell.row - master.cell.row,
                                 cell.cell.column - master.cell.column);
        }
    }
    return std::nullopt;
}

void SheetReferences::planCells(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    struct Planned {
        pugi::xml_node formula;
        std::string text;
        std::string group;
    };
    std::vector<Planned> planned;
    std::set<std::string> ungrouped;
    // The first pass works out every new text and which groups break, so that each group is either
    // left whole or broken for all its cells.
    for (const FormulaCell& cell : cells_) {
        pugi::xml_node formula = cell.node.child("f");
        const std::string group = isShared(formula) ? formula.attribute("si").value() : "";
        const auto own = formulaOf(cell);
        const auto moved = own ? mover.moveFormula(*own, onSheet(mover)) : std::nullopt;
        if (!moved) {
            // A single unreadable formula refuses the whole move.
            edits.refuse(refusal(Refusal::Reason::FormulaUnreadable, Range::of(cell.cell, cell.cell), sheetName_));
            return;
        }
        const bool cellMoves = onSheet(mover) && mover.moves(Range::of(cell.cell, cell.cell));
        // A group breaks when any of its cells moves or any of its formulas changes, because one
        // shared text no longer fits every cell.
        if (!group.empty() && (cellMoves || *moved != *own)) ungrouped.insert(group);
        if (std::strcmp(formula.attribute("t").value(), "array") == 0 && onSheet(mover)) planArray(mover, cell, edits);
        planned.push_back({formula, *moved, group});
    }
    // In the second pass, plain formulas take their new text and each cell of a broken group gets
    // its own formula. Cells of an intact group are left as they are.
    for (const Planned& p : planned) {
        if (p.group.empty()) {
            edits.setText(p.formula, p.text);
        } else if (ungrouped.count(p.group) != 0) {
            edits.add([formula = p.formula, text = p.text]() mutable { ownFormula(formula, text); });
        }
    }
}

bool SheetReferences::adjustCopy(CellRef source, pugi::xml_node copy, CellRef target,
                                 const ReferenceMover& insertion) const
{
    pugi::xml_node formula = copy.child("f");
    if (!formula) return true;
    // The source's formula, with a shared one expanded at the source's place, is moved for the
    // insertion. It is then shifted by the copy's offset from where the source stands afterwards:
    // with rows 5..7 inserted in its columns, a source at row 8 stands at row 11, so a target at
    // row 12 is one row down.
    const auto own = formulaOf({source, copy});
    const auto moved = own ? insertion.moveFormula(*own, true) : std::nullopt;
    // A source pushed off the sheet counts from its old place.
    const Range sourceAfter = insertion.moveRange(Range::of(source, source)).value_or(Range::of(source, source));
    const int down = target.row - sourceAfter.firstRow;
    const int right = target.column - sourceAfter.firstColumn;
    const auto text = moved ? copiedFormula(*moved, down, right) : std::nullopt;
    if (!text) return false;
    if (std::strcmp(formula.attribute("t").value(), "array") == 0) {
        const auto array = parseRangeName(formula.attribute("ref").value());
        // The array's ref shifts by the offset from the source's place before the insertion.
        const int arrayDown = target.row - source.row;
        const int arrayRight = target.column - source.column;
        // An array copy that would run past the sheet's last row or column is declined, and the
        // formula is left unchanged.
        if (!array || array->lastRow + arrayDown > kMaxRow || array->lastColumn + arrayRight > kMaxColumn) return false;
        formula.attribute("ref").set_value(rangeName({array->firstRow + arrayDown, array->firstColumn + arrayRight,
                                                      array->lastRow + arrayDown, array->lastColumn + arrayRight})
                                               .c_str());
        formula.text().set(text->c_str());
        return true;
    }
    // A copy that is not an array becomes a plain formula outside any shared group.
    ownFormula(formula, *text);
    return true;
}

// An array formula moves whole or not at all: a move that would cut it is refused.
void SheetReferences::planArray(const ReferenceMover& mover, const FormulaCell& cell, ReferenceEdits& edits) const
{
    pugi::xml_attribute attribute = cell.node.child("f").attribute("ref");
    const auto array = parseRangeName(attribute.value());
    if (!array) return;
    const Range& band = mover.move().band;
    // The array is apart when it ends above the band's first row or lies wholly beside the band's
    // columns; the move then leaves it alone.
    const bool apart =
        array->lastRow < band.firstRow || array->lastColumn < band.firstColumn || array->firstColumn > band.lastColumn;
    if (apart) return;
    const bool within = array->firstColumn >= band.firstColumn && array->lastColumn <= band.lastColumn;
    const auto moved = mover.moveRange(*array);
    if (within && !moved) return;  // removed with its cells
    // An array partly beside the band, or one whose height would change, would be cut. An
    // insertion inside it grows it and a deletion through it shrinks it: rows 3..6 within the
    // band's columns grow to 3..9 when rows 5..7 are inserted.
    if (!within || moved->height() != array->height()) {
        edits.refuse(refusal(Refusal::Reason::ArrayFormulaCut, *array, sheetName_));
        return;
    }
    edits.setAttribute(attribute, rangeName(*moved));
}

bool SheetReferences::planRangeFormulas(const ReferenceMover& mover, const std::vector<Range>& ranges,
                                        const std::vector<Range>& moved, const std::vector<pugi::xml_node>& formulas,
                                        ReferenceEdits& edits) const
{
    // The formulas of a range list are relative to the top-left cell of its first range. When the
    // move changes which cell that is, origin gives the new anchor's earlier place, and each
    // formula is first shifted there. Deleting rows 5..7 turns A5:A10 into A5:A7, whose A5 was A8,
    // so "A5>0" shifts to "A8>0" and is then moved to "A5>0". Both lists must hold a range.
    const CellRef base{ranges.front().firstRow, ranges.front().firstColumn};
    const CellRef from = onSheet(mover) ? mover.origin({moved.front().firstRow, moved.front().firstColumn}) : base;
    for (pugi::xml_node node : formulas) {
        std::optional<std::string> text = std::string(node.text().get());
        if (from != base) text = copiedFormula(*text, from.row - base.row, from.column - base.column);
        if (text) text = mover.moveFormula(*text, onSheet(mover));
        // One unreadable formula fails the whole list, and the caller's refusal keeps the edits
        // already queued from being applied.
        if (!text) return false;
        edits.setText(node, *text);
    }
    return true;
}

void SheetReferences::planConditionalFormats(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    for (pugi::xml_node format : worksheet_.children("conditionalFormatting")) {
        const auto ranges = readRangeList(format.attribute("sqref").value());
        // Ranges move only when onSheet(mover) holds; otherwise only references inside the
        // formulas change.
        const auto moved = ranges && onSheet(mover) ? movedRanges(mover, *ranges) : ranges;
        // A format whose ranges are all removed goes whole, with its rules.
        if (moved && moved->empty()) {
            edits.remove(format);
            continue;
        }
        std::vector<pugi::xml_node> formulas;
        for (pugi::xml_node rule : format.children("cfRule")) {
            for (pugi::xml_node formula : rule.children("formula"))
                formulas.push_back(formula);
        }
        // An unreadable sqref also leaves moved empty and refuses, with an empty range as the
        // refusal's place.
        if (!ranges || !planRangeFormulas(mover, *ranges, *moved, formulas, edits)) {
            edits.refuse(
                refusal(Refusal::Reason::ConditionalFormatUnreadable, ranges ? ranges->front() : Range{}, sheetName_));
            return;
        }
        // sqref is rewritten only when some range changed.
        if (*moved != *ranges) edits.setAttribute(format.attribute("sqref"), rangeListText(*moved));
    }
}

void SheetReferences::planValidations(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    pugi::xml_node validations = worksheet_.child("dataValidations");
    int kept = 0;
    for (pugi::xml_node validation : validations.children("dataValidation")) {
        const auto ranges = readRangeList(validation.attribute("sqref").value());
        const auto moved = ranges && onSheet(mover) ? movedRanges(mover, *ranges) : ranges;
        if (moved && moved->empty()) {
            edits.remove(validation);
            continue;
        }
        std::vector<pugi::xml_node> formulas;
        for (const char* name : {"formula1", "formula2"}) {
            if (pugi::xml_node formula = validation.child(name)) formulas.push_back(formula);
        }
        if (!ranges || !planRangeFormulas(mover, *ranges, *moved, formulas, edits)) {
            edits.refuse(
                refusal(Refusal::Reason::ValidationUnreadable, ranges ? ranges->front() : Range{}, sheetName_));
            return;
        }
        if (*moved != *ranges) edits.setAttribute(validation.attribute("sqref"), rangeListText(*moved));
        ++kept;
    }
    // A container with no validation left, including one that held none, is removed. When the
    // count attribute is present, it is set to the number kept.
    if (!validations) return;
    if (kept == 0) {
        edits.remove(validations);
    } else if (pugi::xml_attribute count = validations.attribute("count")) {
        edits.setAttribute(count, std::to_string(kept));
    }
}

void SheetReferences::planHyperlinks(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    pugi::xml_node hyperlinks = worksheet_.child("hyperlinks");
    std::vector<pugi::xml_node> gone;
    std::size_t count = 0;
    for (pugi::xml_node hyperlink : hyperlinks.children("hyperlink")) {
        ++count;
        const auto cells = parseRangeName(hyperlink.attribute("ref").value());
        // A ref that cannot be read stays as it is, but its location is still moved.
        if (cells && onSheet(mover)) {
            const auto moved = mover.moveRange(*cells);
            if (!moved) {
                // A hyperlink whose cells are all removed skips its location.
                gone.push_back(hyperlink);
                continue;
            }
            edits.setAttribute(hyperlink.attribute("ref"), rangeName(*moved));
        }
        if (pugi::xml_attribute location = hyperlink.attribute("location")) {
            // The location is moved as a formula, whichever sheet the hyperlink is on.
            const auto moved = mover.moveFormula(location.value(), onSheet(mover));
            if (!moved) {
                edits.refuse(refusal(Refusal::Reason::HyperlinkUnreadable, cells.value_or(Range{}), sheetName_));
                return;
            }
            edits.setAttribute(location, *moved);
        }
    }
    // The list holds at least one hyperlink.
    if (!gone.empty() && gone.size() == count) {
        // When every hyperlink goes, the whole list is removed instead of each link.
        edits.remove(hyperlinks);
        return;
    }
    for (pugi::xml_node hyperlink : gone)
        edits.remove(hyperlink);
}

void SheetReferences::planFilter(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    pugi::xml_node filter = worksheet_.child("autoFilter");
    const auto cells = parseRangeName(filter.attribute("ref").value());
    // A sheet without an auto-filter, or with an unreadable ref, has nothing to move here.
    if (!cells || !onSheet(mover)) return;
    if (const auto moved = mover.moveRange(*cells)) {
        edits.setAttribute(filter.attribute("ref"), rangeName(*moved));
    } else {
        edits.remove(filter);
    }
}

// The newer conditional formats and validations kept in the sheet's extensions: their ranges and
// formulas move, and one whose cells are all removed cannot be taken out of the extension.
void SheetReferences::planExtensions(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    pugi::xml_node extensions = worksheet_.child("extLst");
    // sqref and f elements are found at any depth under extLst, by local name.
    for (pugi::xml_node list : descendants(extensions, "sqref")) {
        const auto ranges = readRangeList(list.text().get());
        const auto moved = ranges && onSheet(mover) ? movedRanges(mover, *ranges) : ranges;
        // A list whose ranges are all removed refuses, as an unreadable one does.
        if (!moved || moved->empty()) {
            edits.refuse(
                refusal(Refusal::Reason::ConditionalFormatUnreadable, ranges ? ranges->front() : Range{}, sheetName_));
            return;
        }
        if (*moved != *ranges) edits.setText(list, rangeListText(*moved));
    }
    for (pugi::xml_node formula : descendants(extensions, "f")) {
        const auto moved = mover.moveFormula(formula.text().get(), onSheet(mover));
        if (!moved) {
            edits.refuse(refusal(Refusal::Reason::ConditionalFormatUnreadable, Range{}, sheetName_));
            return;
        }
        edits.setText(formula, *moved);
    }
}

}  // namespace platform::sheet
