#pragma once
// The room a text takes in a cell, measured from the cell's own font and generously: a row made
// that tall never cuts a line, whichever font a spreadsheet finds for the family the styles name.
#include <QString>

#include "platform/sheet/worksheet.h"

namespace workstation::report {

// Points the lines take that `text` wraps into, shown in `font` in a cell `width` digits wide of
// `normal`, the workbook's default font; none in a cell too narrow for any glyph. Lines break at
// blanks and at line ends, a word wider than the cell within it.
double wrappedTextHeight(const QString& text, double width, const platform::sheet::Font& font,
                         const platform::sheet::Font& normal);

// Points a digit of the default font takes across, the unit of column widths; taken at the narrow
// end, so that a column is never thought wider on paper than it prints.
double digitWidth(const platform::sheet::Font& normal);

}  // namespace workstation::report
