#include "core/report/protocol_sheet.h"

#include "core/report/protocol_input.h"
#include "core/report/protocol_messages.h"
#include "platform/sheet/cell_number.h"
#include "platform/text/float_format.h"

namespace workstation::report {

using platform::sheet::CellRef;
using platform::sheet::Range;

namespace {

struct Digits {
    int precision;  // significant digits
    int decimals;
    const char* fixedCode;     // the spreadsheet's number format for the fixed notation
    const char* exponentCode;  // and for a value with more digits before the point than significant ones
};

constexpr Digits kDigits[] = {{12, 7, "0.0000000", "0.00000000000E+00"},
                              {10, 7, "0.0000000", "0.000000000E+00"},
                              {10, 4, "0.0000", "0.000000000E+00"},
                              {12, 5, "0.00000", "0.00000000000E+00"}};

bool isCorner(const Range& merge, CellRef cell)
{
    return merge.firstRow == cell.row && merge.firstColumn == cell.column;
}

}  // namespace

void ProtocolSheet::check(const platform::sheet::Refusal& refusal)
{
    if (!refusal.empty()) throw ProtocolFailure{messages::kSheetRefused.arg(messages::sheetRefusalText(refusal))};
}

QString ProtocolSheet::read(int row, int column) const
{
    return QString::fromStdString(sheet_.text({row, column}));
}

void ProtocolSheet::write(int row, int column, const QString& text)
{
    reveal({row, column});
    sheet_.setText({row, column}, text.toStdString());
}

// A merge that hides the cell gives way, its first cell keeping its value.
void ProtocolSheet::uncover(CellRef cell)
{
    if (const auto merge = sheet_.mergeHolding(cell); merge && !isCorner(*merge, cell)) sheet_.unmerge(*merge);
}

// Nothing the operator measured may be missing on paper: a merge of the site that would hide the
// cell gives way, its first cell keeping its value, and a column or row the site hid shows again.
void ProtocolSheet::reveal(CellRef cell)
{
    uncover(cell);
    sheet_.showColumn(cell.column);
    sheet_.showRow(cell.row);
}

// Cells move down or up into rows that keep their own state: a copy inserted inside a merge would
// stand under it, and a value moved into a row the site hid would not print. The merge gives way and
// the row shows again.
void ProtocolSheet::revealMoved(int fromRow, int firstColumn, int lastColumn)
{
    for (const CellRef& cell : sheet_.filledCells()) {
        if (cell.row < fromRow || cell.column < firstColumn || cell.column > lastColumn) continue;
        uncover(cell);
        sheet_.showRow(cell.row);
    }
}

int ProtocolSheet::freeEnd(int row, int firstColumn, int lastColumn) const
{
    int end = firstColumn;
    while (end < lastColumn && sheet_.text({row, end + 1}).empty() && !sheet_.mergeHolding({row, end + 1}))
        ++end;
    return end;
}

void ProtocolSheet::writeWrapped(int row, int firstColumn, int lastColumn, const QString& text)
{
    CellRef cell{row, firstColumn};
    const auto merge = sheet_.mergeHolding(cell);
    const CellRef corner = merge ? CellRef{merge->firstRow, merge->firstColumn} : cell;
    if (merge && corner.row == row && sheet_.text(corner).empty()) {
        cell = corner;
    } else {
        reveal(cell);
        if (const int end = freeEnd(row, firstColumn, lastColumn); end > firstColumn)
            check(sheet_.merge(Range{row, firstColumn, row, end}));
    }
    write(cell.row, cell.column, text);
    check(sheet_.setAlignment(cell, {{}, "top", true}));
}

void ProtocolSheet::writeNumber(int row, int column, long double value, NumberFormat format)
{
    const Digits& digits = kDigits[static_cast<int>(format)];
    const std::string text = platform::text::formatFixed(value, digits.precision, digits.decimals);
    const auto figure = platform::sheet::readFigure(text);
    reveal({row, column});
    if (!figure) {
        sheet_.setText({row, column}, text);
        return;
    }
    const bool exponent = text.find('E') != std::string::npos;
    check(sheet_.setNumber({row, column}, *figure, exponent ? digits.exponentCode : digits.fixedCode));
}

void ProtocolSheet::writeTested(int row, int column, long double value, NumberFormat format)
{
    if (value == kNoValue) {
        write(row, column, QStringLiteral("**********"));
        check(sheet_.setAlignment({row, column}, {"right", {}, false}));
    } else {
        writeNumber(row, column, value, format);
    }
}

void ProtocolSheet::clear(int row, int column)
{
    sheet_.clear({row, column});
}

void ProtocolSheet::setBold(int row, int column)
{
    check(sheet_.setBold({row, column}));
}

void ProtocolSheet::insertCells(int row, int firstColumn, int lastColumn)
{
    check(sheet_.insertCellsDown({row, firstColumn, row, lastColumn}));
    revealMoved(row, firstColumn, lastColumn);
}

void ProtocolSheet::insertRow(int row)
{
    check(sheet_.insertRows(row));
}

void ProtocolSheet::copyInsert(int firstRow, int lastRow, int firstColumn, int lastColumn, int row)
{
    check(sheet_.copyInsert({firstRow, firstColumn, lastRow, lastColumn}, CellRef{row, firstColumn}));
    revealMoved(row, firstColumn, lastColumn);
}

void ProtocolSheet::deleteCells(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    check(sheet_.deleteCellsUp(Range{firstRow, firstColumn, lastRow, lastColumn}));
    revealMoved(firstRow, firstColumn, lastColumn);
}

}  // namespace workstation::report
