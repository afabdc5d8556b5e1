#pragma once
// The protocol's worksheet as the writers use it: cells by row and column, texts as QString, and
// every refused operation raised as a ProtocolFailure that ends the command with its reason.
#include <QString>

#include "platform/sheet/worksheet.h"

namespace workstation::report {

struct ProtocolFailure {
    QString message;
};

enum Column : int { ColA = 1, ColB, ColC, ColD, ColE, ColF, ColG, ColH };

// The number formats of the protocol cells: significant digits and decimals.
enum class NumberFormat { A, B, C, D };

class ProtocolSheet {
public:
    explicit ProtocolSheet(platform::sheet::Worksheet& sheet) : sheet_(sheet) {}

    QString read(int row, int column) const;
    // Every write shows on paper: a merge that would hide the cell gives way, and a hidden column or
    // row of the cell shows again.
    void write(int row, int column, const QString& text);
    // The text in the first column of the row's cells [firstColumn, lastColumn], shown as one cell
    // whose lines wrap at its width. The template's layout stays: a merge of the template that begins
    // in the row and holds the first cell takes the text in its own first cell while that is empty;
    // else the cells are merged up to the first one the template has filled or merged.
    void writeWrapped(int row, int firstColumn, int lastColumn, const QString& text);
    // A number cell that shows the value with the format's digits. The cell holds the figure it
    // shows, as the spreadsheet reads that figure typed in; a value that has no such figure
    // (infinite, or beyond a double) is written as its text.
    void writeNumber(int row, int column, long double value, NumberFormat format);
    // As writeNumber, or the text "**********" for kNoValue, placed on the right as numbers are.
    void writeTested(int row, int column, long double value, NumberFormat format);
    void clear(int row, int column);
    void setBold(int row, int column);

    // The cells moved by the operations below stay on paper as written ones do: a merge that a moved
    // value would stand under gives way, and a row the site hid that a value moves into shows again.

    // The cells of columns [first, last] of one row inserted, the cells below moving down.
    void insertCells(int row, int firstColumn, int lastColumn);
    void insertRow(int row);
    // A copy of rows [firstRow, lastRow] x columns [firstColumn, lastColumn] inserted at
    // (row, firstColumn), the cells there moving down.
    void copyInsert(int firstRow, int lastRow, int firstColumn, int lastColumn, int row);
    // Rows [firstRow, lastRow] x columns [firstColumn, lastColumn] removed, the cells below moving up.
    void deleteCells(int firstRow, int lastRow, int firstColumn, int lastColumn);

    // A refused sheet operation ends the command with its reason.
    static void check(const platform::sheet::Refusal& refusal);

private:
    void uncover(platform::sheet::CellRef cell);
    void reveal(platform::sheet::CellRef cell);
    void revealMoved(int fromRow, int firstColumn, int lastColumn);
    // The last column from firstColumn on, up to lastColumn, whose cells the line may merge.
    int freeEnd(int row, int firstColumn, int lastColumn) const;

    platform::sheet::Worksheet& sheet_;
};

}  // namespace workstation::report
