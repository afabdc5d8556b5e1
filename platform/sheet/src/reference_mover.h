#pragma once
// Where what refers to a sheet's cells goes when cells of a band of columns are inserted above
// others or removed, the cells below moving down or up, as a spreadsheet moves it.
#include <optional>
#include <string>
#include <string_view>

#include "formula_references.h"
#include "platform/sheet/cell_address.h"

namespace platform::sheet {

struct SheetMove {
    Range band;            // the cells inserted (the cells there and below move down by its height),
                           // or the cells removed (the cells below move up by its height)
    bool removes = false;  // a deletion
};

class ReferenceMover {
public:
    ReferenceMover(std::string sheetName, SheetMove move) : sheetName_(std::move(sheetName)), move_(move) {}

    const std::string& sheetName() const { return sheetName_; }
    const SheetMove& move() const { return move_; }

    // A reference within the band's columns moves with the cells below; a range that begins above
    // an insertion and reaches into it grows, one that a deletion cuts shrinks. A reference partly
    // beside the band, or spanning every row, stays; one partly beside it that the move reaches is
    // cut, and noted as cut(). None when all its cells are removed.
    std::optional<Range> moveRange(const Range& range) const;
    // The first reference met that the move would cut: no range holds its cells after the move, so
    // the move must be refused.
    const std::optional<Range>& cut() const { return cut_; }
    bool moves(const Range& range) const { return moveRange(range) != range; }
    // As moveRange, but a range partly beside the band that an insertion reaches grows by the
    // inserted rows, so that it still covers every cell it covered: for what must cover the
    // cells, as the printed area does.
    std::optional<Range> coverRange(const Range& range) const;
    // The place, before the move, of what stands at `now` after it.
    CellRef origin(CellRef now) const;

    // The formula's references to the sheet moved; `onSheet` when the formula is the sheet's own,
    // whose references without a sheet name are to it. None for a formula that cannot be read, or
    // one that names the sheet as an end of a run of sheets, which cannot follow.
    std::optional<std::string> moveFormula(std::string_view formula, bool onSheet) const;
    // As moveFormula, each range taken by coverRange.
    std::optional<std::string> coverFormula(std::string_view formula, bool onSheet) const;

private:
    bool concerns(const FormulaReference& reference, bool onSheet) const;
    std::optional<Range> place(const Range& range) const;
    std::optional<std::string> rewrite(std::string_view formula, bool onSheet, bool cover) const;

    std::string sheetName_;
    SheetMove move_;
    // Noted while the references are planned, which is a reading of the sheet.
    mutable std::optional<Range> cut_;
};

// The formula as a copy `rows` down and `columns` right adjusts it: the parts without "$" move,
// and a reference moved off the sheet becomes "#REF!". None for a formula that cannot be read.
std::optional<std::string> copiedFormula(std::string_view formula, int rows, int columns);

}  // namespace platform::sheet
