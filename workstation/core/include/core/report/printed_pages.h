#pragma once
// The printed pages of a filled protocol: every wrapped text row tall enough for its lines, the
// heading row atop every page, and page breaks that never split a point's rows.
#include <QString>

#include <utility>
#include <vector>

#include "platform/sheet/worksheet.h"

namespace workstation::report {

struct PrintPlan {
    int headingRow = 0;                       // repeated atop every page; none when 0
    int lastColumn = 0;                       // the last printed column
    std::vector<std::pair<int, int>> blocks;  // first and last rows kept on one page
};

// Lines a wrapped text takes in a cell `width` digits wide: breaks at blanks, a word wider than the
// cell broken within it. Measured generously, so that a row never comes out short.
int wrappedLines(const QString& text, double width, bool bold);

void layOutPrintedPages(platform::sheet::Worksheet& sheet, const PrintPlan& plan);

}  // namespace workstation::report
