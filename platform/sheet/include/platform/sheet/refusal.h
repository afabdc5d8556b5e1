#pragma once
// Why a cell operation was refused, and where: what the sheet holds that stops it. The words for
// a person belong to the program that shows them.
#include <ostream>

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
    };

    Reason reason = Reason::None;
    Range where;

    // True when nothing was refused.
    bool empty() const { return reason == Reason::None; }
    bool operator==(const Refusal&) const = default;
};

// For test failures and logs: the reason's number and the range.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal);

}  // namespace platform::sheet
