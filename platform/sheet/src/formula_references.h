#pragma once
// The references of a formula as a workbook part holds it (no leading "="): cells, ranges, whole
// rows and whole columns, each with or without its sheet. Strings, numbers, names, functions,
// errors and table columns pass as they are.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sheet/cell_address.h"

namespace platform::sheet {

struct FormulaReference {
    enum class Shape { Cell, Area, Rows, Columns };

    std::string sheet;         // the sheet named before "!", unquoted; empty for the formula's own sheet
    bool external = false;     // "[1]Лист1!A1": a sheet of another workbook
    bool spansSheets = false;  // "Лист1:Лист3!A1": `sheet` holds both names as written
    Shape shape = Shape::Cell;
    // Rows and columns from 1, its ends in the order written; whole rows span every column, whole
    // columns every row.
    Range range;
    bool firstRowFixed = false;  // written with "$"
    bool firstColumnFixed = false;
    bool lastRowFixed = false;
    bool lastColumnFixed = false;
};

// What becomes of a reference.
struct NewPlace {
    bool unmovable = false;      // it cannot follow: the whole formula is refused
    std::optional<Range> range;  // none: its cells are gone, and it becomes "#REF!"
};

using ReferenceRewrite = std::function<NewPlace(const FormulaReference&)>;

// The formula with each reference where `rewrite` puts it; a reference whose place stays is kept
// exactly as written. None for a formula that cannot be read (an unclosed string, sheet name or
// bracket) or one with a reference that cannot follow.
std::optional<std::string> rewriteReferences(std::string_view formula, const ReferenceRewrite& rewrite);

// The reference's text for a new place, in its shape and with its "$" signs, without its sheet.
std::string referenceText(const FormulaReference& reference, const Range& place);

}  // namespace platform::sheet
