#include "core/report/printed_pages.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace workstation::report {

using platform::sheet::CellRef;
using platform::sheet::Range;
using platform::sheet::Worksheet;

namespace {

// The templates print on A4 paper; a column's width counts digits of the 10-pt font, and a line
// of that font takes the sheet's default row height.
constexpr double kPaperWidthInches = 8.27;
constexpr double kPaperHeightInches = 11.69;
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerDigit = 5.6;
constexpr double kCellPaddingDigits = 0.6;
constexpr double kBoldWidening = 1.1;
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
    return 0.6;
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

// Lines a wrapped text takes in a cell `width` digits wide: breaks at blanks, a word wider than the
// cell broken within it. Measured generously, so that a row never comes out short.
int wrappedLines(const QString& text, double width, bool bold)
{
    const double room = width - kCellPaddingDigits;
    const double widening = bold ? kBoldWidening : 1.0;
    const double blank = glyphWidth(QLatin1Char(' ')) * widening;
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        ++lines;
        double line = 0.0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            double rest = textWidth(word) * widening;
            if (line > 0.0 && line + blank + rest > room) {
                ++lines;
                line = 0.0;
            }
            if (line > 0.0) line += blank;
            // A word wider than the cell runs on over as many lines as it fills.
            while (line + rest > room) {
                rest -= room - line;
                ++lines;
                line = 0.0;
            }
            line += rest;
        }
    }
    return lines;
}

void fitWrappedRows(Worksheet& sheet, const Range& used)
{
    const double lineHeight = sheet.defaultRowHeight();
    for (int row = used.firstRow; row <= used.lastRow; ++row) {
        double needed = 0.0;
        for (int column = used.firstColumn; column <= used.lastColumn; ++column) {
            const CellRef cell{row, column};
            const auto shown = shownRange(sheet, cell);
            if (!shown || !sheet.wrapsText(cell)) continue;
            const QString text = QString::fromStdString(sheet.text(cell));
            const double width = columnsWidth(sheet, shown->firstColumn, shown->lastColumn);
            needed = std::max(needed, lineHeight * wrappedLines(text, width, sheet.isBold(cell)) / shown->height());
        }
        if (needed > sheet.rowHeight(row)) sheet.setRowHeight(row, needed);
    }
}

// The rows that begin each page after the first.
std::vector<int> pageStarts(const Worksheet& sheet, const PrintPlan& plan, int lastRow)
{
    const platform::sheet::PageMargins margins = sheet.pageMargins();
    const double printedWidth = columnsWidth(sheet, 1, plan.lastColumn) * kPointsPerDigit;
    const double paperWidth = (kPaperWidthInches - margins.left - margins.right) * kPointsPerInch;
    const double scale = std::min(1.0, paperWidth / printedWidth);
    const double pageHeight =
        (kPaperHeightInches - margins.top - margins.bottom) * kPointsPerInch / scale * kPageSafety;
    const double titleHeight = plan.headingRow > 0 ? sheet.rowHeight(plan.headingRow) : 0.0;

    std::vector<int> starts;
    double filled = 0.0;
    for (int row = 1; row <= lastRow;) {
        int last = row;
        for (const auto& [first, end] : plan.blocks) {
            if (first == row) last = std::max(last, end);
        }
        double height = 0.0;
        for (int r = row; r <= last; ++r)
            height += sheet.rowHeight(r);
        const double top = row > plan.headingRow ? titleHeight : 0.0;
        if (filled + height > pageHeight && filled > top) {
            starts.push_back(row);
            filled = top;
        }
        filled += height;
        row = last + 1;
    }
    return starts;
}

}  // namespace

void layOutPrintedPages(Worksheet& sheet, const PrintPlan& plan)
{
    const auto used = sheet.usedRange();
    if (!used) return;
    fitWrappedRows(sheet, *used);
    if (plan.headingRow > 0) sheet.setPrintTitleRows(plan.headingRow, plan.headingRow);
    sheet.setPageBreaks(pageStarts(sheet, plan, used->lastRow));
}

}  // namespace workstation::report
