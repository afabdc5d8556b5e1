#include "core/report/printed_pages.h"

#include "core/report/text_measure.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

namespace workstation::report {

using platform::sheet::CellRef;
using platform::sheet::kMaxRowHeight;
using platform::sheet::Range;
using platform::sheet::Refusal;
using platform::sheet::Worksheet;

namespace {

constexpr double kPointsPerInch = 72.0;
// The spreadsheet scales a print to no less than a tenth and no more than four times its size.
constexpr double kLeastScale = 0.1;
constexpr double kMostScale = 4.0;
// The page is taken a little shorter than it is, so that a rounding of the spreadsheet's own
// never moves a row across the break.
constexpr double kPageSafety = 0.98;
// A height counted as reached when it lacks less than this, in points.
constexpr double kHeightSlack = 1e-6;

// The merged range that shows the cell, or the cell alone; none for a cell hidden by a merge.
std::optional<Range> shownRange(const Worksheet& sheet, CellRef cell)
{
    const auto merge = sheet.mergeHolding(cell);
    if (!merge) return Range::of(cell, cell);
    if (merge->firstRow == cell.row && merge->firstColumn == cell.column) return merge;
    return std::nullopt;
}

double columnsWidth(const Worksheet& sheet, int firstColumn, int lastColumn)
{
    double width = 0.0;
    for (int column = firstColumn; column <= lastColumn; ++column)
        width += sheet.columnWidth(column);
    return width;
}

double rowsHeight(const Worksheet& sheet, int firstRow, int lastRow)
{
    double height = 0.0;
    for (int row = firstRow; row <= lastRow; ++row)
        height += sheet.rowHeight(row);
    return height;
}

// The rows made taller until together they take `needed` points: what they lack is shared evenly
// among the rows not yet at the tallest a spreadsheet allows, again as rows reach it.
void raiseRows(Worksheet& sheet, const Range& rows, double needed)
{
    double missing = needed - rowsHeight(sheet, rows.firstRow, rows.lastRow);
    for (int round = 0; round <= rows.height() && missing > kHeightSlack; ++round) {
        std::vector<int> open;
        for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
            if (sheet.rowHeight(row) < kMaxRowHeight) open.push_back(row);
        }
        if (open.empty()) return;
        const double share = missing / static_cast<double>(open.size());
        for (int row : open) {
            const double before = sheet.rowHeight(row);
            sheet.setRowHeight(row, before + share);
            missing -= sheet.rowHeight(row) - before;
        }
    }
}

struct WrappedText {
    Range shown;
    double needed;  // points its lines take
};

// What a cell that wraps its text shows; none for a cell that does not, or that a merge hides.
std::optional<WrappedText> wrappedText(const Worksheet& sheet, CellRef cell)
{
    if (!sheet.wrapsText(cell)) return std::nullopt;
    const auto shown = shownRange(sheet, cell);
    if (!shown) return std::nullopt;
    const QString text = QString::fromStdString(sheet.text(cell));
    const double width = columnsWidth(sheet, shown->firstColumn, shown->lastColumn);
    return WrappedText{*shown, wrappedTextHeight(text, width, sheet.font(cell), sheet.defaultFont())};
}

// The plan's rows after `count` whole rows went in under `row`; a block that reaches that row
// takes them in.
void followInsertedRows(PrintPlan& plan, int row, int count)
{
    if (plan.headingRow > row) plan.headingRow += count;
    for (auto& [first, last] : plan.blocks) {
        if (first > row) first += count;
        if (last >= row) last += count;
    }
}

// A text taller than its rows can be fills them and continues over whole rows inserted under it,
// its shown range grown over them. Bottom up, so that the cells still to come keep their rows.
// Where the sheet has no room for more rows, the refusal: a text cut on paper is not a protocol.
Refusal continueTallTexts(Worksheet& sheet, PrintPlan& plan)
{
    const std::vector<CellRef> filled = sheet.filledCells();
    for (auto cell = filled.rbegin(); cell != filled.rend(); ++cell) {
        const auto wrapped = wrappedText(sheet, *cell);
        if (!wrapped) continue;
        const Range& shown = wrapped->shown;
        const int extra = static_cast<int>(std::ceil(wrapped->needed / kMaxRowHeight)) - shown.height();
        if (extra <= 0) continue;
        if (Refusal refusal = sheet.insertRows(shown.lastRow + 1, extra); !refusal.empty()) return refusal;
        followInsertedRows(plan, shown.lastRow, extra);
        const Range grown{shown.firstRow, shown.firstColumn, shown.lastRow + extra, shown.lastColumn};
        if (Refusal refusal = sheet.growMerge(grown); !refusal.empty()) return refusal;
        for (int row = shown.firstRow; row <= shown.lastRow; ++row)
            sheet.setRowHeight(row, kMaxRowHeight);
    }
    return {};
}

void fitWrappedRows(Worksheet& sheet, const std::vector<CellRef>& filled)
{
    // A text over several rows shares what the rows lack once each row is tall enough for its own.
    std::vector<WrappedText> spanning;
    for (const CellRef& cell : filled) {
        const auto wrapped = wrappedText(sheet, cell);
        if (!wrapped) continue;
        if (wrapped->shown.height() > 1) {
            spanning.push_back(*wrapped);
        } else {
            raiseRows(sheet, wrapped->shown, wrapped->needed);
        }
    }
    for (const WrappedText& wrapped : spanning)
        raiseRows(sheet, wrapped.shown, wrapped.needed);
}

// The rows kept on one page, by their first row: the plan's blocks and the merged ranges, whose
// text a break would cut.
std::multimap<int, int> keptTogether(const Worksheet& sheet, const PrintPlan& plan)
{
    std::multimap<int, int> blocks(plan.blocks.begin(), plan.blocks.end());
    for (const Range& merge : sheet.merges()) {
        if (merge.height() > 1) blocks.emplace(merge.firstRow, merge.lastRow);
    }
    return blocks;
}

// The last row of the rows from `row` to `end` with every block that begins among them.
int chainedEnd(const std::multimap<int, int>& blocks, int row, int end, int limit)
{
    for (auto block = blocks.upper_bound(row); block != blocks.end() && block->first <= end; ++block)
        end = std::max(end, std::min(block->second, limit));
    return end;
}

// The last row of the longest block from `row` that fits in `room` points, with the blocks that begin
// within it; the row alone where none does. Blocks from one row are the longer and the shorter
// choice of what goes together. A site's own break ends a block before it.
int blockEnd(const Worksheet& sheet, const std::multimap<int, int>& blocks, const std::vector<int>& siteBreaks, int row,
             double room)
{
    const auto nextBreak = std::upper_bound(siteBreaks.begin(), siteBreaks.end(), row);
    const int limit = nextBreak == siteBreaks.end() ? platform::sheet::kMaxRow : *nextBreak - 1;
    int last = row;
    const auto [from, to] = blocks.equal_range(row);
    for (auto block = from; block != to; ++block) {
        const int end = chainedEnd(blocks, row, std::min(block->second, limit), limit);
        if (end > last && rowsHeight(sheet, row, end) <= room) last = end;
    }
    return last;
}

// The rows down to the last printed one at which the pages run over, the site's own breaks aside.
std::vector<int> overflowRows(const Worksheet& sheet, const PrintPlan& plan, const std::vector<int>& siteBreaks,
                              int lastRow)
{
    const double page = printedPageHeight(sheet, plan.lastColumn, lastRow);
    const double titleHeight = plan.headingRow > 0 ? sheet.rowHeight(plan.headingRow) : 0.0;
    const std::multimap<int, int> blocks = keptTogether(sheet, plan);

    std::vector<int> starts;
    double used = 0.0;
    for (int row = 1; row <= lastRow;) {
        const double top = row > plan.headingRow ? titleHeight : 0.0;
        const int last = blockEnd(sheet, blocks, siteBreaks, row, page - top);
        const double height = rowsHeight(sheet, row, last);
        if (std::binary_search(siteBreaks.begin(), siteBreaks.end(), row)) {
            used = top;
        } else if (used + height > page && used > top) {
            starts.push_back(row);
            used = top;
        }
        used += height;
        row = last + 1;
    }
    return starts;
}

// The rows that begin a page after the first: the site's own breaks, and those where the pages run
// over that begin a page that prints something, as many as a spreadsheet takes.
std::vector<int> pageStarts(const Worksheet& sheet, const PrintPlan& plan, const std::vector<int>& printedRows)
{
    const std::vector<int>& siteBreaks = sheet.pageBreaks();
    const std::vector<int> overflows = overflowRows(sheet, plan, siteBreaks, printedRows.back());
    std::vector<int> all;
    std::merge(overflows.begin(), overflows.end(), siteBreaks.begin(), siteBreaks.end(), std::back_inserter(all));
    all.erase(std::unique(all.begin(), all.end()), all.end());

    std::vector<int> starts = siteBreaks;
    for (int start : overflows) {
        if (starts.size() >= platform::sheet::kMostPageBreaks) break;
        const auto next = std::upper_bound(all.begin(), all.end(), start);
        const int pageEnd = next == all.end() ? platform::sheet::kMaxRow : *next - 1;
        const auto printed = std::lower_bound(printedRows.begin(), printedRows.end(), start);
        if (printed != printedRows.end() && *printed <= pageEnd) starts.push_back(start);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The rows that hold a cell that prints, ascending.
std::vector<int> rowsThatPrint(const Worksheet& sheet)
{
    std::vector<int> rows;
    for (const CellRef& cell : sheet.filledCells()) {
        if (rows.empty() || rows.back() != cell.row) rows.push_back(cell.row);
    }
    return rows;
}

}  // namespace

double printedPageHeight(const Worksheet& sheet, int lastColumn, int lastRow)
{
    const platform::sheet::PageSetup setup = sheet.pageSetup();
    const platform::sheet::PageMargins margins = sheet.pageMargins();
    const double paperWidth = (setup.paperWidth - margins.left - margins.right) * kPointsPerInch;
    const double paperHeight = (setup.paperHeight - margins.top - margins.bottom) * kPointsPerInch;
    double scale = setup.scale / 100.0;
    if (setup.fitToPage) {
        scale = 1.0;
        const double printedWidth = columnsWidth(sheet, 1, lastColumn) * digitWidth(sheet.defaultFont());
        if (setup.fitToWidth > 0) scale = std::min(scale, setup.fitToWidth * paperWidth / printedWidth);
        if (setup.fitToHeight > 0)
            scale = std::min(scale, setup.fitToHeight * paperHeight / rowsHeight(sheet, 1, lastRow));
    }
    return paperHeight / std::clamp(scale, kLeastScale, kMostScale) * kPageSafety;
}

Refusal layOutPrintedPages(Worksheet& sheet, const PrintPlan& plan)
{
    if (sheet.filledCells().empty()) return {};
    PrintPlan laidOut = plan;
    if (Refusal refusal = continueTallTexts(sheet, laidOut); !refusal.empty()) return refusal;
    fitWrappedRows(sheet, sheet.filledCells());
    if (laidOut.headingRow > 0) sheet.setPrintTitleRows(laidOut.headingRow, laidOut.headingRow);
    sheet.setPageBreaks(pageStarts(sheet, laidOut, rowsThatPrint(sheet)));
    return {};
}

}  // namespace workstation::report
