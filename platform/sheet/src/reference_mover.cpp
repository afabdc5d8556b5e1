/*
 * Works out where ranges and formula references of one sheet go when a band of cells is inserted
 * or removed. place does the row arithmetic for ranges wholly within the band's columns. moveRange
 * also notes the first range that the band's columns split, and coverRange grows such ranges
 * instead. rewrite applies either one to each reference of a formula, and copiedFormula shifts
 * references by a copy's offset.
 */
#include "reference_mover.h"

#include <algorithm>

namespace platform::sheet {
namespace {

bool spansEveryRow(const Range& range)
{
    return range.firstRow == 1 && range.lastRow == kMaxRow;
}

// Ranges that end at the sheet's last row keep ending there, as a spreadsheet keeps them.
std::optional<Range> inserted(Range range, const Range& band)
{
    // Insertion at rows 5..7 (height 3): a range ending above row 5 stays. One beginning at row 5
    // or below moves whole, so 5..5 becomes 8..8. One beginning above and reaching row 5 grows, so
    // 3..6 becomes 3..9. The end is held at kMaxRow, and a range pushed wholly past it is gone.
    if (range.lastRow < band.firstRow) return range;
    if (range.firstRow >= band.firstRow) range.firstRow += band.height();
    range.lastRow = std::min(range.lastRow + band.height(), kMaxRow);
    if (range.firstRow > kMaxRow) return std::nullopt;
    return range;
}

std::optional<Range> removed(Range range, const Range& band)
{
    if (range.lastRow < band.firstRow) return range;
    const int count = band.height();
    // Deletion of rows 5..7: 3..6 becomes 3..4, 6..10 becomes 5..7 and 8..8 becomes 5..5. For 5..7
    // the last row, 4, falls below the first, 5, so the range is gone.
    const int first = range.firstRow < band.firstRow ? range.firstRow : std::max(range.firstRow - count, band.firstRow);
    const int last = range.lastRow > band.lastRow ? range.lastRow - count : band.firstRow - 1;
    if (last < first) return std::nullopt;
    range.firstRow = first;
    range.lastRow = last;
    return range;
}

bool shiftable(int value, int by, bool fixed, int limit, int& result)
{
    // A fixed part stays; the result must lie within 1..limit.
    result = fixed ? value : value + by;
    return result >= 1 && result <= limit;
}

}  // namespace

std::optional<Range> ReferenceMover::place(const Range& range) const
{
    const Range& band = move_.band;
    // Only ranges wholly within the band's columns and not spanning every row follow the cells;
    // any other comes back as it was.
    if (range.firstColumn < band.firstColumn || range.lastColumn > band.lastColumn || spansEveryRow(range)) {
        return range;
    }
    return move_.removes ? removed(range, band) : inserted(range, band);
}

std::optional<Range> ReferenceMover::moveRange(const Range& range) const
{
    const Range& band = move_.band;
    const bool beside = range.lastColumn < band.firstColumn || range.firstColumn > band.lastColumn;
    const bool partly = range.firstColumn < band.firstColumn || range.lastColumn > band.lastColumn;
    // A range that overlaps the band's columns without lying within them, and reaches the band's
    // first row, would be split. Only the first such range is kept, and it is still returned
    // unchanged.
    if (!cut_ && partly && !beside && !spansEveryRow(range) && range.lastRow >= band.firstRow) cut_ = range;
    return place(range);
}

CellRef ReferenceMover::origin(CellRef now) const
{
    const Range& band = move_.band;
    if (now.column < band.firstColumn || now.column > band.lastColumn) return now;
    // Inverse of the move: after deleting rows 5..7, row 5 holds what was at row 8. After
    // inserting them, row 10 holds what was at row 7, and the inserted rows themselves have no
    // earlier place.
    if (move_.removes && now.row >= band.firstRow) return {now.row + band.height(), now.column};
    if (!move_.removes && now.row > band.lastRow) return {now.row - band.height(), now.column};
    return now;
}

bool ReferenceMover::concerns(const FormulaReference& reference, bool onSheet) const
{
    if (reference.external) return false;
    if (reference.sheet.empty()) return onSheet;
    return reference.sheet == sheetName_;
}

std::optional<Range> ReferenceMover::coverRange(const Range& range) const
{
    const Range& band = move_.band;
    const bool beside = range.lastColumn < band.firstColumn || range.firstColumn > band.lastColumn;
    const bool partly = range.firstColumn < band.firstColumn || range.lastColumn > band.lastColumn;
    // This differs from moveRange only for an insertion reaching a range that the band's columns
    // split. Such a range grows by the band's height, held at kMaxRow, and is not noted as cut.
    if (beside || !partly || move_.removes || spansEveryRow(range) || range.lastRow < band.firstRow) {
        return place(range);
    }
    Range grown = range;
    grown.lastRow = std::min(range.lastRow + band.height(), kMaxRow);
    return grown;
}

std::optional<std::string> ReferenceMover::moveFormula(std::string_view formula, bool onSheet) const
{
    return rewrite(formula, onSheet, false);
}

std::optional<std::string> ReferenceMover::coverFormula(std::string_view formula, bool onSheet) const
{
    return rewrite(formula, onSheet, true);
}

std::optional<std::string> ReferenceMover::rewrite(std::string_view formula, bool onSheet, bool cover) const
{
    return rewriteReferences(formula, [&](const FormulaReference& reference) -> NewPlace {
        if (reference.spansSheets && !reference.external) {
            const std::string& names = reference.sheet;
            const std::size_t colon = names.find(':');
            // A run of sheets is flagged when either end is this sheet. With no colon, npos + 1
            // wraps to 0, so both halves are the whole name.
            const bool named = names.substr(0, colon) == sheetName_ || names.substr(colon + 1) == sheetName_;
            return {named, reference.range};
        }
        if (!concerns(reference, onSheet)) return {false, reference.range};
        return {false, cover ? coverRange(reference.range) : moveRange(reference.range)};
    });
}

std::optional<std::string> copiedFormula(std::string_view formula, int rows, int columns)
{
    return rewriteReferences(formula, [&](const FormulaReference& reference) -> NewPlace {
        const Range& r = reference.range;
        const bool wholeColumns = reference.shape == FormulaReference::Shape::Columns;
        const bool wholeRows = reference.shape == FormulaReference::Shape::Rows;
        // Whole-column references keep their rows and whole-row references keep their columns. Any
        // shifted part outside the sheet leaves the reference with no new place.
        const int down = wholeColumns ? 0 : rows;
        const int right = wholeRows ? 0 : columns;
        Range copied;
        const bool inSheet =
            shiftable(r.firstRow, down, reference.firstRowFixed, kMaxRow, copied.firstRow) &&
            shiftable(r.lastRow, down, reference.lastRowFixed, kMaxRow, copied.lastRow) &&
            shiftable(r.firstColumn, right, reference.firstColumnFixed, kMaxColumn, copied.firstColumn) &&
            shiftable(r.lastColumn, right, reference.lastColumnFixed, kMaxColumn, copied.lastColumn);
        if (!inSheet) return {false, std::nullopt};
        return {false, copied};
    });
}

}  // namespace platform::sheet
