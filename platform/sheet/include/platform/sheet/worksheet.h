#pragma once
// One worksheet of a workbook: cell texts and numbers and the operations that move cells.
// Every operation that moves cells moves the merged ranges with them. A merged range that the
// operation would cut, or push past the last row, gives way: its cells keep their values and are
// no longer shown as one. A cell or row without a value pushed past the last row is dropped, as a
// spreadsheet drops it; only a cell that holds a value, or something that refers to moved cells
// and cannot follow them, stops the operation, which then changes nothing and tells where: for a
// cell, where the template held it, whatever moved it since.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/file_error.h"
#include "platform/sheet/page_setup.h"
#include "platform/sheet/refusal.h"

namespace platform::sheet {

class Styles;
class ReferenceEdits;
class ReferenceMover;
class SheetReferences;
class WorkbookReferences;
struct SheetMove;

// How a cell places its text; an empty direction keeps the format's own.
struct Alignment {
    std::string horizontal;  // "left", "center", "right"...
    std::string vertical;    // "top", "center", "bottom"
    bool wrap = false;       // lines break within the cell's width, and the cell keeps a wrap it has
};

// The most manual page breaks a spreadsheet takes, across and down each.
inline constexpr std::size_t kMostPageBreaks = 1026;

// The font a cell shows its text in, as the workbook's styles state it.
struct Font {
    double size = 11.0;  // points; the spreadsheet's own where the styles state none it takes
    bool bold = false;
    std::string family;  // as named, empty where none is
};

// The tallest row a spreadsheet holds, in points.
inline constexpr double kMaxRowHeight = 409.5;

struct PageMargins {
    double left = 0.7;  // inches
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
};

class Worksheet {
public:
    Worksheet(std::string name, std::string partName, Styles* styles);
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    // Reads the part; shared strings become the cells' own text. Empty on success.
    FileError load(std::string_view xml, const std::vector<std::string>& sharedStringsXml);
    // The part as it is now: rows and cells ascending, their references and the dimension right.
    std::string save() const;

    const std::string& name() const { return name_; }
    const std::string& partName() const { return partName_; }

    // The text a cell shows: a string cell's text, a number cell's stored figure; "" when empty.
    std::string text(CellRef cell) const;
    // A text cell that keeps the cell's format; any UTF-8 text, "=1+1" included, stays text.
    void setText(CellRef cell, std::string_view utf8);
    // The value goes; the cell's format stays.
    void clear(CellRef cell);
    // A number cell that keeps the cell's format but shows the number by the format code ("0.000",
    // say). Refused for infinity and NaN, which a cell cannot hold, and without cell formats.
    Refusal setNumber(CellRef cell, double value, std::string_view formatCode);
    // The number a number cell holds; none for a text, Boolean, error or empty cell, and for a
    // figure that is no finite number.
    std::optional<double> number(CellRef cell) const;
    // The code of the number format that shows the cell: "General" for the default one, empty for
    // another built-in one.
    std::string numberFormat(CellRef cell) const;

    // What refers to moved cells follows them, on this sheet and in the rest of the workbook
    // (`followedBy`): formulas, conditional formats, data validations, hyperlinks, defined names,
    // drawings and charts. What cannot follow (a table, a pivot table, a comment, a formula that
    // cannot be read) refuses the operation, which then changes nothing.
    void followedBy(WorkbookReferences* references) { references_ = references; }
    // The changes a move of cells, on this sheet or another, makes to this sheet's references.
    void planReferences(const ReferenceMover& mover, ReferenceEdits& edits) const;

    // Cells of the range's columns from its first row down move down by its height.
    Refusal insertCellsDown(const Range& band);
    // Whole rows inserted above `row`; everything from that row down moves.
    Refusal insertRows(int row, int count = 1);
    // The source's cells inserted at `destination` (the cells of the destination's columns there
    // and below move down by the source's height), as a copy and insert of the cells would.
    Refusal copyInsert(const Range& source, CellRef destination);
    // The range's cells removed; the cells of its columns below it move up by its height.
    Refusal deleteCellsUp(const Range& range);

    // The cell's own format with a bold font.
    Refusal setBold(CellRef cell);
    bool isBold(CellRef cell) const;
    Font font(CellRef cell) const;
    // The font whose digits a column's width counts.
    Font defaultFont() const;

    // The cell's own format with the alignment's directions and wrap.
    Refusal setAlignment(CellRef cell, const Alignment& alignment);
    bool wrapsText(CellRef cell) const;

    // The range's cells shown as one; refused where it overlaps a merged range.
    Refusal merge(const Range& range);
    const std::vector<Range>& merges() const { return merges_; }
    // The merged range that holds the cell, none for a cell that is not merged.
    std::optional<Range> mergeHolding(CellRef cell) const;
    // The merged range's cells shown each on its own again; they keep their values.
    void unmerge(const Range& range);

    // Whether the cell is on paper: neither hidden by a merge, which shows its first cell alone, nor
    // in a hidden or zero-width column, nor in a hidden row.
    bool shows(CellRef cell) const;
    // A hidden column shown again, the columns beside it as they were; one hidden by a width of 0
    // takes the sheet's default width.
    void showColumn(int column);
    void showRow(int row);

    // In points: the row's own height, else the sheet's default, else the spreadsheet's. A stated
    // height that is not finite or not positive is dropped when the sheet is read, and one taller
    // than kMaxRowHeight is read as kMaxRowHeight.
    double rowHeight(int row) const;
    double defaultRowHeight() const;
    // Never taller than kMaxRowHeight; a height no row can have leaves the row's own unstated.
    void setRowHeight(int row, double points);
    // In characters of the default font's digits: the column's own width, else the sheet's default;
    // 0 for a hidden column.
    double columnWidth(int column) const;
    PageMargins pageMargins() const;
    PageSetup pageSetup() const;

    // The rows that begin a printed page, and the rows printed atop every page. Whole rows
    // inserted above them move them; cell operations leave them. A break or title row outside the
    // sheet, as read or as moved, is dropped; breaks are kept ascending, each once, no more than
    // kMostPageBreaks. The site's column breaks are read and written by the same rule.
    void setPageBreaks(std::vector<int> firstRows);
    const std::vector<int>& pageBreaks() const { return pageBreaks_; }
    void setPrintTitleRows(int firstRow, int lastRow);
    std::optional<std::pair<int, int>> printTitleRows() const { return printTitles_; }

    // The range that the cells occupy, none for an empty sheet.
    std::optional<Range> usedRange() const;
    // The cells that show a text or a number, row by row.
    std::vector<CellRef> filledCells() const;

    // The merged range that begins at the range's first cell, or that cell alone, made to cover the
    // range; refused where the range overlaps another merged range.
    Refusal growMerge(const Range& range);

private:
    struct Row {
        pugi::xml_node attributes;  // the <row> element as read, for its height and format
        std::map<int, pugi::xml_node> cells;
    };

    FileError failure(FileError::Reason reason, std::string place) const;
    pugi::xml_node cellNode(CellRef cell) const;
    pugi::xml_node makeCell(CellRef cell);
    void eraseCell(CellRef cell);
    int styleOf(CellRef cell) const;
    void dropRow(Row& row);
    // Moves every cell of columns [first, last] at `fromRow` and below by delta rows.
    void shiftBand(int firstColumn, int lastColumn, int fromRow, int delta);
    // Refuses a move of the cells of columns [first, last] from `fromRow` down by delta rows
    // that would push a value past the last row.
    Refusal checkRoom(int firstColumn, int lastColumn, int fromRow, int delta) const;
    // What refers to the cells the move concerns moved with them; nothing changed when refused.
    Refusal moveReferences(const SheetMove& move);
    SheetReferences references() const;
    // The copy's formula made right for the target, where the band makes room for it; false when
    // it cannot be read.
    bool copyFormula(CellRef source, pugi::xml_node copy, CellRef target, const Range& band) const;
    std::vector<Range> movedMerges(int firstColumn, int lastColumn, int fromRow, int delta, const Range* removed) const;
    double defaultColumnWidth() const;

    std::string name_;
    std::string partName_;
    Styles* styles_;
    WorkbookReferences* references_ = nullptr;
    pugi::xml_document document_;  // the part; its sheetData is rebuilt on save
    pugi::xml_document pool_;      // rows and cells, outside the document until save
    std::map<int, Row> rows_;
    std::vector<Range> merges_;
    std::vector<int> pageBreaks_;
    std::vector<int> columnBreaks_;
    std::optional<std::pair<int, int>> printTitles_;
};

}  // namespace platform::sheet
