#pragma once
// A lower bound of the height a spreadsheet needs to show a wrapped text whole, measured with the
// font LibreOffice takes for the cell's family (the one fontconfig matches) on its own: however
// the lines break, their glyphs other than blanks fill no more than every line's width, and each
// line takes at least the font's height, and never less than the tightest spacing of a
// spreadsheet's families. Needs a QGuiApplication.
#include <QString>

#include <string>

#include "saved_sheet.h"

namespace workstation::testing {

class TextHeightBound {
public:
    // The sheet's default font: column widths count its digits.
    explicit TextHeightBound(const CellFont& defaultFont);

    // In points, for a range `widthDigits` wide; 0 when the range has no width.
    double leastHeight(const QString& text, const CellFont& font, double widthDigits) const;
    // The family the font is drawn in, for a finding.
    static QString drawnFamily(const std::string& family);

private:
    double digitWidth_ = 0.0;  // in points
};

}  // namespace workstation::testing
