#pragma once
// Why a cell operation was refused, and where: what the sheet holds that stops it. The words for
// a person belong to the program that shows them.
#include <ostream>
#include <string>

#include "platform/sheet/cell_address.h"

namespace platform::sheet {

struct Refusal {
    enum class Reason {
        None,
        ValueBeyondLastRow,  // `where`: the cell holding a value that would move past the last row,
                             // where the template held it, or for a cell the program wrote where it is
        CopyBeyondSheet,     // `where`: the cells the copy would take, reaching past the sheet
        MergedAlready,       // `where`: the merged range the new one would overlap
        NoNumber,            // `where`: the cell given infinity or NaN, which no cell holds
        NoCellFormats,       // `where`: the cell to format in a workbook without cell formats
        // What refers to moved cells and cannot follow them. `detail` names the sheet, the defined
        // name or the part that holds it; `where` the cells it concerns, where it has some.
        FormulaUnreadable,            // `where`: the cell whose formula cannot be read
        ConditionalFormatUnreadable,  // `where`: the cells of a conditional format whose formula cannot be read
        ValidationUnreadable,         // `where`: the cells of a data validation whose formula cannot be read
        HyperlinkUnreadable,          // `where`: the cell of a hyperlink whose place in the book cannot be read
        NameUnreadable,               // the defined name whose reference cannot be read
        ChartUnreadable,              // the chart part with a series formula that cannot be read
        ArrayFormulaCut,              // `where`: the cells of an array formula the move would cut
        TableInTheWay,                // `where`: the cells of a table part the move would shift
        PivotTableInTheWay,           // `where`: the cells of a pivot table, or of its source, the move would shift
        CommentInTheWay,              // `where`: the cell of a comment the move would shift
        ReferenceCut,                 // `where`: the cells a reference names, of which the move would shift only some
    };

    Refusal() = default;
    Refusal(Reason why, Range cells, std::string names = {}) : reason(why), where(cells), detail(std::move(names)) {}

    Reason reason = Reason::None;
    Range where;
    std::string detail;

    // True when nothing was refused.
    bool empty() const { return reason == Reason::None; }
    bool operator==(const Refusal&) const = default;
};

// For test failures and logs: the reason's number and the range.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal);

}  // namespace platform::sheet
