#include "core/report/printed_pages.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace workstation::report {

using platform::sheet::CellRef;
using platform::sheet::Range;
using platform::sheet::Worksheet;

namespace {

// A column's width counts digits of the 10-pt font, and a line of that font takes the sheet's
// default row height.
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerDigit = 5.6;
constexpr double kCellPaddingDigits = 0.6;
constexpr double kBoldWidening = 1.1;
// A cell with less room than the narrowest glyph shows no text at all.
constexpr double kNarrowestGlyph = 0.6;
// The spreadsheet scales a print to no less than a tenth and no more than four times its size.
constexpr double kLeastScale = 0.1;
constexpr double kMostScale = 4.0;
// The page is taken a little shorter than it is, so that a rounding of the spreadsheet's own
// never moves a row across the break.
constexpr double kPageSafety = 0.98;

// A glyph's advance in digits of the same font, taken at the wide end of its kind.
double glyphWidth(QChar c)
{
    static const QString kWide = QStringLiteral("ЖШЩЮМWMжшщюыmw");
    if (c.isSpace()) return 0.5;
    if (c.isDigit()) return 1.0;
    if (c == QChar(0x2116) || c == QLatin1Char('%') || c == QLatin1Char('@')) return 1.8;
    if (kWide.contains(c)) return c.isUpper() ? 1.75 : 1.35;
    if (c.isUpper()) return 1.45;
    if (c.isLower()) return 1.05;
    return kNarrowestGlyph;
}

double textWidth(const QString& text)
{
    double width = 0.0;
    for (QChar c : text)
        width += glyphWidth(c);
    return width;
}

// The merged range that shows the cell, or the cell alone; none for a cell hidden by a merge.
std::optional<Range> shownRange(const Worksheet& sheet, CellRef cell)
{
    for (const Range& merge : sheet.merges()) {
        if (!merge.contains(cell)) continue;
        if (merge.firstRow == cell.row && merge.firstColumn == cell.column) return merge;
        return std::nullopt;
    }
    return Range::of(cell, cell);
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

// Lines a wrapped text takes in a cell `width` digits wide: breaks at blanks, a word wider than the
// cell broken within it; none in a cell too narrow for any glyph. Measured generously, so that a
// row never comes out short.
double wrappedLines(const QString& text, double width, bool bold)
{
    const double room = width - kCellPaddingDigits;
    if (!(room >= kNarrowestGlyph)) return 0.0;
    const double widening = bold ? kBoldWidening : 1.0;
    const double blank = glyphWidth(QLatin1Char(' ')) * widening;
    double lines = 0.0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        ++lines;
        double line = 0.0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double rest = textWidth(word) * widening;
            if (line > 0.0) {
                if (line + blank + rest <= room) {
                    line += blank + rest;
                    continue;
                }
                ++lines;
            }
            // A word wider than the cell runs on over as many lines as it fills.
            const double runOn = std::max(0.0, std::ceil(rest / room) - 1.0);
            lines += runOn;
            line = rest - runOn * room;
        }
    }
    return lines;
}

// The rows made taller, each by the same amount, until together they take `needed` points.
void raiseRows(Worksheet& sheet, const Range& rows, double needed)
{
    const double height = rowsHeight(sheet, rows.firstRow, rows.lastRow);
    if (needed <= height) return;
    const double added = (needed - height) / rows.height();
    for (int row = rows.firstRow; row <= rows.lastRow; ++row)
        sheet.setRowHeight(row, sheet.rowHeight(row) + added);
}

void fitWrappedRows(Worksheet& sheet, const std::vector<CellRef>& filled)
{
    const double lineHeight = sheet.defaultRowHeight();
    // A text over several rows shares what the rows lack once each row is tall enough for its own.
    std::vector<std::pair<Range, double>> spanning;
    for (const CellRef& cell : filled) {
        if (!sheet.wrapsText(cell)) continue;
        const auto shown = shownRange(sheet, cell);
        if (!shown) continue;
        const QString text = QString::fromStdString(sheet.text(cell));
        const double width = columnsWidth(sheet, shown->firstColumn, shown->lastColumn);
        const double needed = lineHeight * wrappedLines(text, width, sheet.isBold(cell));
        if (shown->height() > 1) {
            spanning.emplace_back(*shown, needed);
        } else {
            raiseRows(sheet, *shown, needed);
        }
    }
    for (const auto& [shown, needed] : spanning)
        raiseRows(sheet, shown, needed);
}

// The height of a printed page in the sheet's points: the paper within its margins, at the scale
// the print takes on it.
double pageHeight(const Worksheet& sheet, const PrintPlan& plan, int lastRow)
{
    const platform::sheet::PageSetup setup = sheet.pageSetup();
    const platform::sheet::PageMargins margins = sheet.pageMargins();
    const double paperWidth = (setup.paperWidth - margins.left - margins.right) * kPointsPerInch;
    const double paperHeight = (setup.paperHeight - margins.top - margins.bottom) * kPointsPerInch;
    double scale = setup.scale / 100.0;
    if (setup.fitToPage) {
        scale = 1.0;
        const double printedWidth = columnsWidth(sheet, 1, plan.lastColumn) * kPointsPerDigit;
        if (setup.fitToWidth > 0) scale = std::min(scale, setup.fitToWidth * paperWidth / printedWidth);
        if (setup.fitToHeight > 0)
            scale = std::min(scale, setup.fitToHeight * paperHeight / rowsHeight(sheet, 1, lastRow));
    }
    return paperHeight / std::clamp(scale, kLeastScale, kMostScale) * kPageSafety;
}

// The last row of the block that starts at `row`; a site's own break ends a block before it.
int blockEnd(const PrintPlan& plan, const std::vector<int>& siteBreaks, int row)
{
    int last = row;
    for (const auto& [first, end] : plan.blocks) {
        if (first == row) last = std::max(last, end);
    }
    const auto next = std::upper_bound(siteBreaks.begin(), siteBreaks.end(), row);
    return next == siteBreaks.end() ? last : std::min(last, *next - 1);
}

// The rows down to `lastRow` that begin a page after the first, the site's own breaks among them.
std::vector<int> pageStarts(const Worksheet& sheet, const PrintPlan& plan, int lastRow)
{
    std::vector<int> siteBreaks = sheet.pageBreaks();
    std::sort(siteBreaks.begin(), siteBreaks.end());
    const double page = pageHeight(sheet, plan, lastRow);
    const double titleHeight = plan.headingRow > 0 ? sheet.rowHeight(plan.headingRow) : 0.0;

    std::vector<int> starts;
    double filled = 0.0;
    for (int row = 1; row <= lastRow;) {
        const int last = blockEnd(plan, siteBreaks, row);
        const double height = rowsHeight(sheet, row, last);
        const double top = row > plan.headingRow ? titleHeight : 0.0;
        if (std::binary_search(siteBreaks.begin(), siteBreaks.end(), row)) {
            filled = top;
        } else if (filled + height > page && filled > top) {
            starts.push_back(row);
            filled = top;
        }
        filled += height;
        row = last + 1;
    }
    starts.insert(starts.end(), siteBreaks.begin(), siteBreaks.end());
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

}  // namespace

void layOutPrintedPages(Worksheet& sheet, const PrintPlan& plan)
{
    const std::vector<CellRef> filled = sheet.filledCells();
    if (filled.empty()) return;
    fitWrappedRows(sheet, filled);
    if (plan.headingRow > 0) sheet.setPrintTitleRows(plan.headingRow, plan.headingRow);
    sheet.setPageBreaks(pageStarts(sheet, plan, filled.back().row));
}

}  // namespace workstation::report
