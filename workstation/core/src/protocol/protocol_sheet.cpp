/*
 * Wraps a spreadsheet for writing a protocol, using row and column numbers. It also gives the
 * number formats that the protocol cells use. Operations that change the layout or the style pass
 * the sheet's refusal to check, which turns any refusal into a ProtocolFailure exception. read,
 * write and clear do not check.
 */
#include "core/protocol/protocol_sheet.h"

#include "core/protocol/protocol_input.h"
#include "core/protocol/protocol_messages.h"
#include "platform/text/float_format.h"

namespace workstation::protocol {

using platform::sheet::CellRef;
using platform::sheet::Range;

QString formatNumber(long double value, NumberFormat format)
{
    struct Digits {
        int precision;
        int decimals;
    };
    // One row per NumberFormat, in the enum's order. For example, the third format is printed with
    // precision 10 and 4 decimals.
    static constexpr Digits kDigits[] = {{12, 7}, {10, 7}, {10, 4}, {12, 5}};
    Digits digits = kDigits[static_cast<int>(format)];
    return QString::fromStdString(platform::text::formatFixed(value, digits.precision, digits.decimals));
}

QString formatTested(long double value, NumberFormat format)
{
    // A value equal to NoValue is shown as a row of asterisks instead of a number.
    return value == NoValue ? QStringLiteral("**********") : formatNumber(value, format);
}

void ProtocolSheet::check(const platform::sheet::Refusal& refusal)
{
    // Any non-empty refusal text stops the protocol with an exception that carries it.
    if (!refusal.empty()) throw ProtocolFailure{messages::SheetRefused.arg(QString::fromStdString(refusal))};
}

QString ProtocolSheet::read(int row, int column) const
{
    return QString::fromStdString(sheet_.text({row, column}));
}

void ProtocolSheet::write(int row, int column, const QString& text)
{
    sheet_.setText({row, column}, text.toStdString());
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
}

void ProtocolSheet::insertRow(int row)
{
    check(sheet_.insertRows(row));
}

void ProtocolSheet::copyInsert(int firstRow, int lastRow, int firstColumn, int lastColumn, int row)
{
    check(sheet_.copyInsert({firstRow, firstColumn, lastRow, lastColumn}, CellRef{row, firstColumn}));
}

void ProtocolSheet::deleteCells(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    check(sheet_.deleteCellsUp(Range{firstRow, firstColumn, lastRow, lastColumn}));
}

}  // namespace workstation::protocol
