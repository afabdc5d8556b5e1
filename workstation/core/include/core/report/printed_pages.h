#pragma once
// The printed pages of a filled protocol: every wrapped text row tall enough for its lines, a text
// taller than a row may be continued over rows inserted under it, the heading row atop every page,
// and page breaks that never split a point's rows nor leave a title at a page's end, only before a
// page that prints something.
#include <utility>
#include <vector>

#include "platform/sheet/worksheet.h"

namespace workstation::report {

struct PrintPlan {
    int headingRow = 0;  // repeated atop every page; none when 0
    int lastColumn = 0;  // the last printed column
    // First and last rows kept on one page. Blocks from one row are choices, the longest that a page
    // holds taken; a block that begins within another goes with it.
    std::vector<std::pair<int, int>> blocks;
};

// The height of a printed page in the sheet's points, as the layout takes it: the paper within its
// margins at the scale the print of columns 1 to `lastColumn` and rows 1 to `lastRow` takes on it,
// a little short of it.
double printedPageHeight(const platform::sheet::Worksheet& sheet, int lastColumn, int lastRow);

// Row heights, print titles and page breaks, once every cell is written. Rows inserted under a
// tall text move the plan's rows with them; where the sheet has no room for them, the refusal.
[[nodiscard]] platform::sheet::Refusal layOutPrintedPages(platform::sheet::Worksheet& sheet, const PrintPlan& plan);

}  // namespace workstation::report
