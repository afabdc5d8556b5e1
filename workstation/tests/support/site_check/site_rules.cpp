/*
 * Checks what the protocol command left behind against the rules, producing findings that each
 * start with a rule tag. With no saved file, `refusalRules` judges the message alone. Otherwise
 * the saved sheet is read once and passed through `hiddenCells` (P1), `siteTexts` (P2),
 * `references` (P3) and `heights` (P4), then the strict workbook check (P5), with findings
 * concatenated in that order. Markers are found again only by exact cell text through
 * `cellsHolding`, and `savedTarget` turns each reference kind into the range text the saved
 * workbook now gives it.
 */
#include "site_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "latin_words.h"
#include "platform/sheet/cell_number.h"
#include "platform/sheet/workbook_check.h"
#include "text_height_bound.h"

namespace workstation::testing {

using platform::sheet::cellName;
using platform::sheet::CellRef;
using platform::sheet::Range;
using platform::sheet::rangeName;

namespace {

// A height short by less than this is a rounding, in points.
constexpr double kHeightSlack = 0.5;

using Findings = std::vector<std::string>;

const QRegularExpression& cellAddress()
{
    // One to three capitals and then a row without a leading zero, between word boundaries: "B12"
    // and "AB1" match, "B012" does not. It is built once and reused by every call.
    static const QRegularExpression address(QStringLiteral("\\b[A-Z]{1,3}[1-9][0-9]{0,6}\\b"));
    return address;
}

// The refused protocol: one Russian message that names a cell the site filled or merged, or the
// cells one of its references names; besides addresses it may name the output folder and what the
// site named.
Findings refusalRules(const SiteEdit& edit, const SavedSheet& site, const CommandOutcome& outcome)
{
    Findings found;
    if (!outcome.outputFiles.isEmpty())
        found.push_back("refusal: the output folder holds " + outcome.outputFiles.join(QLatin1Char(' ')).toStdString());
    // An empty message ends the check with this one finding, so an output-folder finding pushed
    // above is not returned.
    if (outcome.told.isEmpty()) return {"refusal: no protocol and no message"};
    const QString message = outcome.told.join(QLatin1Char('\n'));
    QStringList addresses;
    // The output folder and the site's reference names are allowed words, so they are not reported
    // as Latin words.
    QStringList names{outcome.outputDir};
    for (const SiteReference& reference : edit.references)
        names << QString::fromStdString(reference.name);
    bool namesSiteCell = false;
    // Every match counts as an address, even one that does not parse as a cell. A parsed cell
    // satisfies the rule if the site filled it, a merge covers it, or any reference's range holds
    // it.
    for (const QRegularExpressionMatch& match : cellAddress().globalMatch(message)) {
        addresses << match.captured();
        const auto cell = platform::sheet::parseCellName(match.captured().toStdString());
        if (!cell) continue;
        namesSiteCell = namesSiteCell ||
                        std::any_of(site.cells.begin(), site.cells.end(),
                                    [&](const SavedCell& filled) { return filled.cell == *cell; }) ||
                        std::any_of(site.merges.begin(), site.merges.end(),
                                    [&](const Range& merge) { return merge.contains(*cell); }) ||
                        std::any_of(edit.references.begin(), edit.references.end(),
                                    [&](const SiteReference& r) { return r.range.contains(*cell); });
    }
    const std::string quoted = " in \"" + message.toStdString() + "\"";
    if (addresses.isEmpty())
        found.push_back("refusal: names no cell" + quoted);
    else if (!namesSiteCell)
        found.push_back("refusal: names no cell the site filled or merged" + quoted);
    // Addresses and allowed names are passed so that only the other Latin words are reported.
    if (const QStringList latin = latinWords(message, addresses + names); !latin.isEmpty())
        found.push_back("refusal: Latin words " + latin.join(QLatin1Char(' ')).toStdString() + quoted);
    return found;
}

std::string points(double value)
{
    // One decimal always, so 15 reads "15.0 pt".
    return QString::number(value, 'f', 1).toStdString() + " pt";
}

// The text's beginning, whole characters only.
std::string quoted(const std::string& text, int characters)
{
    const QString whole = QString::fromStdString(text);
    // A 45-character text with a limit of 40 gives its first 40 characters followed by an
    // ellipsis.
    return "\"" + whole.left(characters).toStdString() + (whole.size() > characters ? "…" : "") + "\"";
}

Findings hiddenCells(const SavedSheet& sheet)
{
    Findings found;
    for (const SavedCell& cell : sheet.cells) {
        if (sheet.shows(cell.cell)) continue;
        // The range the cell is shown through; if its top-left is not the cell itself, another
        // cell's merge covers it, otherwise a hidden column or row hides it.
        const Range range = sheet.shownRange(cell.cell);
        const bool underMerge = CellRef{range.firstRow, range.firstColumn} != cell.cell;
        found.push_back("P1 " + cellName(cell.cell) + " " + quoted(cell.text, 40) + " does not show: " +
                        (underMerge ? "under the merge " + rangeName(range) : "in a hidden column or row"));
    }
    return found;
}

std::vector<const SavedCell*> cellsHolding(const SavedSheet& sheet, const std::string& text)
{
    std::vector<const SavedCell*> cells;
    // The pointers point into `sheet.cells` and stay valid only while that sheet does.
    for (const SavedCell& cell : sheet.cells)
        if (cell.text == text) cells.push_back(&cell);
    return cells;
}

Findings siteTexts(const SiteEdit& edit, const SavedSheet& sheet)
{
    Findings found;
    for (const SiteMarker& marker : edit.markers) {
        const auto cells = cellsHolding(sheet, marker.text);
        // Both a lost marker (0 times) and a copied one (2 or more) are findings. The message
        // names the cell where the marker was put, because the saved cell is not unique.
        if (cells.size() != 1)
            found.push_back("P2 \"" + marker.text + "\" (" + cellName(marker.cell) + ") is there " +
                            std::to_string(cells.size()) + " times");
        else if (!sheet.shows(cells.front()->cell))
            found.push_back("P2 \"" + marker.text + "\" at " + cellName(cells.front()->cell) + " does not show");
    }
    return found;
}

// What the saved workbook gives for the reference, as a range text; empty when it is gone.
std::string savedTarget(const SiteReference& reference, const SavedSheet& sheet)
{
    switch (reference.kind) {
    case SiteReference::Kind::DefinedName: {
        const auto name = sheet.definedNames.find(reference.name);
        return name == sheet.definedNames.end() ? std::string() : name->second;
    }
    case SiteReference::Kind::Formula: {
        // The reference's name is the formula's shown text, and only the first cell holding it is
        // used. "SUM(X)" is reduced to X so that a single range argument can be read as a range.
        const auto cells = cellsHolding(sheet, reference.name);
        if (cells.empty()) return {};
        std::string formula = cells.front()->formula;
        if (formula.starts_with("SUM(") && formula.ends_with(")")) formula = formula.substr(4, formula.size() - 5);
        return formula;
    }
    case SiteReference::Kind::ConditionalFormat: {
        // The name holds the rule's priority, which is 1-based: "3" reads `conditionalRanges[2]`.
        // A name of "0" wraps to the largest index, so it falls out of range and counts as gone.
        const auto index = static_cast<std::size_t>(std::stoi(reference.name)) - 1;
        return index < sheet.conditionalRanges.size() ? sheet.conditionalRanges[index] : std::string();
    }
    case SiteReference::Kind::DataValidation: {
        const auto found = sheet.validationRanges.find(reference.name);
        return found == sheet.validationRanges.end() ? std::string() : found->second;
    }
    case SiteReference::Kind::Hyperlink: {
        const auto found = sheet.hyperlinkCells.find(reference.name);
        return found == sheet.hyperlinkCells.end() ? std::string() : found->second;
    }
    case SiteReference::Kind::Anchor: {
        const auto found = sheet.anchorCells.find(reference.name);
        return found == sheet.anchorCells.end() ? std::string() : found->second;
    }
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

std::optional<CellRef> markerCell(const SavedSheet& sheet, const std::string& text)
{
    const auto cells = cellsHolding(sheet, text);
    // A marker found zero times or twice has no cell, so the rules that need its position skip it.
    return cells.size() == 1 ? std::optional<CellRef>(cells.front()->cell) : std::nullopt;
}

Findings references(const SiteEdit& edit, const SavedSheet& sheet)
{
    Findings found;
    for (const SiteReference& reference : edit.references) {
        const std::string what = "P3 " + describe(reference);
        const std::string target = savedTarget(reference, sheet);
        const auto range = sheetReference(target);
        // An empty target (the reference is gone) and text that is not a sheet range are both
        // reported here.
        if (!range) {
            found.push_back(what + ": gone or unreadable (\"" + target + "\")");
            continue;
        }
        // Changing between a single cell and a range is reported on its own: "$A$5" becoming
        // "$A$5:$B$5" is a finding even if the marker stays inside.
        const bool single = reference.range.height() == 1 && reference.range.width() == 1;
        if (single != (range->height() == 1 && range->width() == 1)) {
            found.push_back(what + ": now " + rangeName(*range));
            continue;
        }
        // The printed area grows over what the protocol inserts beside it: it need only hold its marks.
        const bool printArea =
            reference.kind == SiteReference::Kind::DefinedName && reference.name == "_xlnm.Print_Area";
        for (const std::string& marker : reference.held) {
            const auto cell = markerCell(sheet, marker);
            if (!cell) continue;  // a lost marker is P2's finding
            const std::string at = ": now " + rangeName(*range) + ", \"" + marker + "\" at " + cellName(*cell);
            // Containment is checked first for every reference. Only for non-print-area references
            // are the first and last markers also pinned to the range's corners.
            if (!range->contains(*cell))
                found.push_back(what + at + " outside");
            else if (printArea)
                continue;
            else if (marker == reference.first && *cell != CellRef{range->firstRow, range->firstColumn})
                found.push_back(what + at + " no longer its first cell");
            else if (marker == reference.last && *cell != CellRef{range->lastRow, range->lastColumn})
                found.push_back(what + at + " no longer its last cell");
        }
    }
    return found;
}

Findings heights(const SavedSheet& sheet)
{
    Findings found;
    // The sheet's first font stands as its default font, and a default `CellFont` is used when the
    // sheet has no fonts. That choice sets the digit width the bound converts column widths with.
    const TextHeightBound bound(sheet.fonts.empty() ? CellFont{} : sheet.fonts.front());
    for (const SavedCell& cell : sheet.cells) {
        // Only wrapped, shown text is checked; anything `readFigure` reads as a figure is skipped.
        if (!sheet.wraps(cell.format) || platform::sheet::readFigure(cell.text) || !sheet.shows(cell.cell)) continue;
        const Range range = sheet.shownRange(cell.cell);
        // A spreadsheet fits a row of single cells to their text itself.
        if (range.height() == 1 && range.width() == 1 && sheet.fitsItsRows(range.firstRow)) continue;
        double width = 0.0;
        // The summed column widths are passed to `leastHeight` as a width in digits, which it
        // multiplies by its digit width.
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            width += sheet.columnWidth(c);
        double height = 0.0;
        for (int r = range.firstRow; r <= range.lastRow; ++r)
            height += sheet.rowHeight(r);
        const CellFont& font = sheet.fontOf(cell.format);
        const double least = bound.leastHeight(QString::fromStdString(cell.text), font, width);
        // A need of 30.4 pt against rows of 30.0 pt passes, since 30.4 ≤ 30.0 + 0.5.
        if (least <= height + kHeightSlack) continue;
        found.push_back("P4 " + rangeName(range) + " " + quoted(cell.text, 30) + " (" +
                        std::to_string(QString::fromStdString(cell.text).size()) + " characters) in " +
                        bound.drawnFamily(font.family).toStdString() + " " + points(font.size) +
                        (font.bold ? " bold" : "") + ": rows " + points(height) + ", needs at least " + points(least));
    }
    return found;
}

void append(Findings& to, Findings more)
{
    // Moves the strings instead of copying them, because `more` is taken by value.
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<std::string> brokenRules(const SiteEdit& edit, const SavedSheet& site, const CommandOutcome& outcome)
{
    // No saved file means the protocol was refused, so only the refusal rules apply.
    if (outcome.file.isEmpty()) return refusalRules(edit, site, outcome);
    std::string error;
    const auto sheet = readSavedSheet(outcome.file.toStdString(), error);
    // A sheet that cannot be read stops every other rule and gives a single P5 finding.
    if (!sheet) return {"P5 " + error};
    Findings found = hiddenCells(*sheet);
    append(found, siteTexts(edit, *sheet));
    append(found, references(edit, *sheet));
    append(found, heights(*sheet));
    // The strict check reads the file itself, and its problems follow all the other findings.
    for (const std::string& problem : platform::sheet::checkWorkbook(outcome.file.toStdString()))
        found.push_back("P5 " + problem);
    return found;
}

}  // namespace workstation::testing
