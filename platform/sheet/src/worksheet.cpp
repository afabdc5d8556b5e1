/*
 * Holds one worksheet part in memory so that it can be read, edited and written back. load parses
 * the part and copies each row's attributes and each cell into the pool document, keyed by row and
 * then column. It turns shared-string cells into inline strings, tags each cell with the place it
 * was loaded from, and lifts merges and page breaks into member lists. Edits work on those maps:
 * formats go through the Styles object, and insertions and deletions check room, then move formula
 * references, then merges, then cells. save copies the loaded document, rebuilds sheetData from
 * the maps and rewrites the dimension, merges and breaks.
 */
#include "platform/sheet/worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/sheet/cell_number.h"
#include "platform/sheet/cell_text.h"
#include "reference_edits.h"
#include "reference_mover.h"
#include "schema_values.h"
#include "sheet_references.h"
#include "styles.h"
#include "workbook_references.h"
#include "xml_part.h"

namespace platform::sheet {
namespace {

// The worksheet's children in the schema's order, up to the last one written here.
constexpr const char* kWorksheetOrder[] = {"sheetPr",
                                           "dimension",
                                           "sheetViews",
                                           "sheetFormatPr",
                                           "cols",
                                           "sheetData",
                                           "sheetCalcPr",
                                           "sheetProtection",
                                           "protectedRanges",
                                           "scenarios",
                                           "autoFilter",
                                           "sortState",
                                           "dataConsolidate",
                                           "customSheetViews",
                                           "mergeCells",
                                           "phoneticPr",
                                           "conditionalFormatting",
                                           "dataValidations",
                                           "hyperlinks",
                                           "printOptions",
                                           "pageMargins",
                                           "pageSetup",
                                           "headerFooter",
                                           "rowBreaks",
                                           "colBreaks"};

// Where the site put a cell of the template, kept with the cell through every move so that a
// refusal names the cell the site knows; a cell the program writes has none. Never saved.
constexpr const char* kOrigin = "origin";

// The schema's defaults where a sheet states no row height or column width.
constexpr double kRowHeight = 15.0;
constexpr double kColumnWidth = 8.43;

// A height a row can have, none for a figure no row can have.
std::optional<double> heightOf(double points)
{
    // Zero, negative, NaN and infinite figures give none, and a figure above kMaxRowHeight is
    // lowered to it.
    if (!std::isfinite(points) || points <= 0.0) return std::nullopt;
    return std::min(points, kMaxRowHeight);
}

// When readFigure yields no figure from the attribute, the result is none as well.
std::optional<double> heightOf(pugi::xml_attribute attribute)
{
    const std::optional<double> figure = readFigure(attribute.value());
    return figure ? heightOf(*figure) : std::nullopt;
}

// The row's own height as a spreadsheet takes it, none stated for a figure no row can have.
void keepHeight(pugi::xml_node row, std::optional<double> points)
{
    // Without a height both attributes go together, so the row falls back to the sheet's default
    // height.
    if (!points) {
        row.remove_attribute("ht");
        row.remove_attribute("customHeight");
        return;
    }
    // Only missing attributes are appended, so existing ones keep their place and none is written
    // twice.
    for (const char* name : {"ht", "customHeight"}) {
        if (!row.attribute(name)) row.append_attribute(name);
    }
    row.attribute("ht").set_value(*points);
    row.attribute("customHeight").set_value(1);
}

// A stated height kept as written where a row can have it; one out of bounds bounded, an unreadable
// one dropped.
void takeHeight(pugi::xml_node row)
{
    const pugi::xml_attribute height = row.attribute("ht");
    const std::optional<double> taken = heightOf(height);
    // The attributes are rewritten only when the bounded figure differs from the written one. A
    // height above kMaxRowHeight is lowered, an unreadable or non-positive one removes both
    // attributes, and a usable height such as "20" is left untouched.
    if (height && (!taken || taken != readFigure(height.value()))) keepHeight(row, taken);
}

// The schema requires the default height; a figure no row can have becomes the spreadsheet's.
void keepDefaultHeight(pugi::xml_node format)
{
    // A sheet without sheetFormatPr is left as it is.
    if (!format) return;
    pugi::xml_attribute height = format.attribute("defaultRowHeight");
    if (!height) height = format.append_attribute("defaultRowHeight");
    const std::optional<double> taken = heightOf(height);
    // A freshly appended or unusable figure is replaced by the bounded figure, or by kRowHeight
    // when there is none.
    if (!taken || taken != readFigure(height.value())) height.set_value(taken.value_or(kRowHeight));
}

bool columnRangeTaken(pugi::xml_node col)
{
    // A missing or unreadable bound reads as 0, which fails the test below.
    const long long min = col.attribute("min").as_llong(0);
    const long long max = col.attribute("max").as_llong(0);
    // Both bounds must lie in 1..kMaxColumn with min not after max; for example min 3 with max 2
    // is removed.
    return min >= 1 && min <= max && max <= kMaxColumn;
}

// Columns whose range a spreadsheet takes, with the attributes it reads; the element goes when none
// is left, as the schema wants at least one.
void takeColumns(pugi::xml_node sheet)
{
    pugi::xml_node cols = sheet.child("cols");
    for (pugi::xml_node col = cols.child("col"); col;) {
        // The next sibling is taken before any removal, because a removed node can no longer lead
        // to its sibling.
        const pugi::xml_node next = col.next_sibling("col");
        dropUnreadable(col, kColumnAttributes);
        if (!columnRangeTaken(col)) cols.remove_child(col);
        col = next;
    }
    // Removing the emptied element keeps the part from holding a cols element with no col
    // children.
    if (cols && !cols.child("col")) sheet.remove_child(cols);
}

// The rows or columns that begin a page, as a spreadsheet takes them: any but the first up to
// `last`, each once, ascending, no more than it holds.
void keepPageStarts(std::vector<int>& starts, int last)
{
    // A start at row or column 1 is no break, since the first page begins there anyway. For
    // example {5, 1, 5, 3} becomes {3, 5}. The size cap keeps the lowest starts.
    std::erase_if(starts, [last](int first) { return first <= 1 || first > last; });
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.resize(std::min(starts.size(), kMostPageBreaks));
}

// A break's id is the last row or column of the page before it.
std::vector<int> readPageStarts(pugi::xml_node breaks, int last)
{
    std::vector<int> starts;
    for (pugi::xml_node brk : breaks.children("brk")) {
        const long long id = brk.attribute("id").as_llong(0);
        // An id of 10 means the next page starts at 11. An id at or past `last` would start a page
        // beyond the sheet, so it is skipped.
        if (id >= 1 && id < last) starts.push_back(static_cast<int>(id) + 1);
    }
    keepPageStarts(starts, last);
    return starts;
}

// The breaks element `name` for the pages that `starts` begin, each break across `across` (the last
// column of a row break, the last row of a column break).
void writePageStarts(pugi::xml_node sheet, const char* name, const std::vector<int>& starts, int across)
{
    // With no starts no element is written; load has already removed the old one.
    if (starts.empty()) return;
    pugi::xml_node breaks = insertInOrder(sheet, name, kWorksheetOrder);
    // Every break here is written as manual, so both counts equal the number of starts.
    breaks.append_attribute("count").set_value(starts.size());
    breaks.append_attribute("manualBreakCount").set_value(starts.size());
    for (int first : starts) {
        pugi::xml_node brk = breaks.append_child("brk");
        // The inverse of readPageStarts: a page starting at 11 is written with id 10.
        brk.append_attribute("id").set_value(first - 1);
        brk.append_attribute("max").set_value(across - 1);
        brk.append_attribute("man").set_value(1);
    }
}

// The written cell's own text or number, which takes it off the template.
void takeAsWritten(pugi::xml_node cell)
{
    // The style attribute s stays, so the cell keeps its format. The origin goes, so a later
    // refusal names the cell's current place instead.
    cell.remove_children();
    cell.remove_attribute("t");
    cell.remove_attribute(kOrigin);
}

// A cell holding only a style counts as empty, so checkRoom lets shifts push it off the sheet.
bool holdsValue(pugi::xml_node cell)
{
    return cell.child("v") || cell.child("is") || cell.child("f");
}

// Bounds are inclusive, so ranges sharing a single cell, such as A1:B2 and B2:C3, overlap.
bool overlap(const Range& a, const Range& b)
{
    return !(a.lastRow < b.firstRow || a.firstRow > b.lastRow || a.lastColumn < b.firstColumn ||
             a.firstColumn > b.lastColumn);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string innerText(pugi::xml_node inlineString)
{
    std::string text;
    // Plain t children and the t of each rich run r are joined in document order; other children
    // add nothing.
    for (pugi::xml_node child : inlineString.children()) {
        if (std::strcmp(child.name(), "t") == 0) text += child.text().get();
        if (std::strcmp(child.name(), "r") == 0) text += child.child("t").text().get();
    }
    return text;
}

void setFormat(pugi::xml_node cell, int format)
{
    (cell.attribute("s") ? cell.attribute("s") : cell.append_attribute("s")).set_value(format);
}

// True when the merge lies wholly left or right of the column band.
bool columnsApart(const Range& merge, int firstColumn, int lastColumn)
{
    return merge.lastColumn < firstColumn || merge.firstColumn > lastColumn;
}

// True when the merge lies wholly inside the column band.
bool columnsWithin(const Range& merge, int firstColumn, int lastColumn)
{
    return merge.firstColumn >= firstColumn && merge.lastColumn <= lastColumn;
}

}  // namespace

Worksheet::Worksheet(std::string name, std::string partName, Styles* styles)
    : name_(std::move(name)), partName_(std::move(partName)), styles_(styles)
{
}

Worksheet::~Worksheet() = default;

FileError Worksheet::failure(FileError::Reason reason, std::string place) const
{
    // `place` names the row, cell or range at fault; the other fields are left empty or zero.
    return {reason, {}, partName_, std::move(place), 0};
}

FileError Worksheet::load(std::string_view xml, const std::vector<std::string>& sharedStringsXml)
{
    // A parse failure is returned as parsePart reports it.
    if (FileError error = parsePart(document_, xml, partName_); !error.empty()) return error;
    pugi::xml_node sheet = document_.child("worksheet");
    pugi::xml_node data = sheet.child("sheetData");
    if (!data) return failure(FileError::Reason::NoSheetData, {});

    int rowNumber = 0;
    for (pugi::xml_node rowNode : data.children("row")) {
        // A row without r follows the previous row, so the first unnumbered row is 1. A
        // non-numeric r reads as 0 and is refused. Rows may come in any order, but a repeated
        // number is refused.
        rowNumber = rowNode.attribute("r") ? rowNode.attribute("r").as_int() : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > kMaxRow || rows_.count(rowNumber) != 0) {
            return failure(FileError::Reason::RowOutOfPlace, std::to_string(rowNumber));
        }
        Row& row = rows_[rowNumber];
        // Each row's attributes live on a bare row element in the pool. r is dropped because save
        // writes it from the map key. spans is dropped because the cells it summarises can move.
        row.attributes = pool_.append_child("row");
        for (pugi::xml_attribute attribute : rowNode.attributes()) {
            if (std::strcmp(attribute.name(), "r") != 0 && std::strcmp(attribute.name(), "spans") != 0) {
                row.attributes.append_attribute(attribute.name()).set_value(attribute.value());
            }
        }
        // The height is bounded before unreadable attributes are dropped.
        takeHeight(row.attributes);
        dropUnreadable(row.attributes, kRowAttributes);
        // The column count restarts in each row; a cell without r takes the column after the
        // previous cell.
        int column = 0;
        for (pugi::xml_node cellNode : rowNode.children("c")) {
            if (pugi::xml_attribute reference = cellNode.attribute("r")) {
                auto cell = parseCellName(reference.value());
                // A cell's reference must lie in its own row; for example B4 inside row 3 is
                // refused.
                if (!cell || cell->row != rowNumber) {
                    return failure(FileError::Reason::BadCellReference, reference.value());
                }
                column = cell->column;
            } else {
                ++column;
            }
            if (column > kMaxColumn) return failure(FileError::Reason::TooManyCells, std::to_string(rowNumber));
            pugi::xml_node copy = pool_.append_copy(cellNode);
            copy.remove_attribute("r");
            // Any origin the part already carries is replaced, so the tag always holds the place
            // at load.
            copy.remove_attribute(kOrigin);
            copy.append_attribute(kOrigin).set_value(cellName({rowNumber, column}).c_str());
            if (std::strcmp(copy.attribute("t").value(), "s") == 0) {
                // A missing or unreadable index reads as ~0, which no vector size reaches, so such
                // a cell is refused as well.
                unsigned long index = copy.child("v").text().as_ullong(~0ull);
                if (index >= sharedStringsXml.size()) {
                    return failure(FileError::Reason::NoSharedString, cellName({rowNumber, column}));
                }
                pugi::xml_document shared;
                // Each shared string entry is parsed on its own, and its si children are copied
                // into the cell's inline string.
                parsePart(shared, sharedStringsXml[index], {});
                copy.remove_child("v");
                pugi::xml_node inlineString = copy.append_child("is");
                for (pugi::xml_node part : shared.child("si").children())
                    inlineString.append_copy(part);
                copy.attribute("t").set_value("inlineStr");
            }
            // If two cells name the same column, the map keeps the later one.
            row.cells[column] = copy;
        }
    }
    for (pugi::xml_node mergeNode : sheet.child("mergeCells").children("mergeCell")) {
        auto range = parseRangeName(mergeNode.attribute("ref").value());
        // One unreadable merge reference fails the whole load.
        if (!range) return failure(FileError::Reason::BadMergedRange, mergeNode.attribute("ref").value());
        merges_.push_back(*range);
    }
    keepDefaultHeight(sheet.child("sheetFormatPr"));
    dropUnreadable(sheet.child("sheetFormatPr"), kSheetFormatAttributes);
    takeColumns(sheet);
    // The breaks move into the member vectors and their elements are removed, so save writes them
    // fresh from the vectors.
    pageBreaks_ = readPageStarts(sheet.child("rowBreaks"), kMaxRow);
    columnBreaks_ = readPageStarts(sheet.child("colBreaks"), kMaxColumn);
    sheet.remove_child("rowBreaks");
    sheet.remove_child("colBreaks");
    return {};
}

std::optional<Range> Worksheet::usedRange() const
{
    // Every stored cell counts, including cells holding only a style. For example, cells at B3 and
    // D1 give rows 1 to 3 and columns B to D. With no cells there is no range.
    std::optional<Range> used;
    for (const auto& [rowNumber, row] : rows_) {
        for (const auto& [column, node] : row.cells) {
            CellRef cell{rowNumber, column};
            used = used ? Range{std::min(used->firstRow, rowNumber), std::min(used->firstColumn, column),
                                std::max(used->lastRow, rowNumber), std::max(used->lastColumn, column)}
                        : Range::of(cell, cell);
        }
    }
    return used;
}

std::vector<CellRef> Worksheet::filledCells() const
{
    std::vector<CellRef> filled;
    for (const auto& [rowNumber, row] : rows_) {
        for (const auto& [column, node] : row.cells) {
            // A cell counts when text reads something from it: inline text, or the v of a number
            // or formula. A cell holding only a style does not count. The cells are listed row by
            // row.
            if (!text({rowNumber, column}).empty()) filled.push_back({rowNumber, column});
        }
    }
    return filled;
}

std::string Worksheet::save() const
{
    pugi::xml_document out;
    // Working on a copy keeps save const and lets it run any number of times with the same result.
    out.reset(document_);
    pugi::xml_node sheet = out.child("worksheet");
    pugi::xml_node data = sheet.child("sheetData");
    while (data.first_child())
        data.remove_child(data.first_child());
    for (const auto& [rowNumber, row] : rows_) {
        // A row left with neither cells nor attributes, for example after eraseCell removed its
        // last cell, is not written.
        if (row.cells.empty() && !row.attributes.first_attribute()) continue;
        pugi::xml_node rowNode = data.append_child("row");
        rowNode.append_attribute("r").set_value(rowNumber);
        for (pugi::xml_attribute attribute : row.attributes.attributes()) {
            rowNode.append_attribute(attribute.name()).set_value(attribute.value());
        }
        for (const auto& [column, node] : row.cells) {
            pugi::xml_node cellNode = rowNode.append_copy(node);
            cellNode.remove_attribute(kOrigin);
            // r is put first, and the origin tag is stripped because it is never saved.
            cellNode.prepend_attribute("r").set_value(cellName({rowNumber, column}).c_str());
        }
    }

    pugi::xml_node dimension = sheet.child("dimension");
    // The dimension is created in schema order when absent. An empty sheet states A1.
    if (!dimension) dimension = insertInOrder(sheet, "dimension", kWorksheetOrder);
    dimension.remove_attributes();
    auto used = usedRange();
    dimension.append_attribute("ref").set_value(used ? rangeName(*used).c_str() : "A1");

    pugi::xml_node mergeCells = sheet.child("mergeCells");
    // Without merges the element goes; with merges it is rebuilt from scratch with a matching
    // count.
    if (merges_.empty()) {
        sheet.remove_child(mergeCells);
    } else {
        if (!mergeCells) mergeCells = insertInOrder(sheet, "mergeCells", kWorksheetOrder);
        mergeCells.remove_children();
        mergeCells.remove_attributes();
        mergeCells.append_attribute("count").set_value(merges_.size());
        for (const Range& merge : merges_) {
            mergeCells.append_child("mergeCell").append_attribute("ref").set_value(rangeName(merge).c_str());
        }
    }
    // Row breaks span up to kMaxColumn and column breaks up to kMaxRow.
    writePageStarts(sheet, "rowBreaks", pageBreaks_, kMaxColumn);
    writePageStarts(sheet, "colBreaks", columnBreaks_, kMaxRow);
    return savePart(out);
}

pugi::xml_node Worksheet::cellNode(CellRef cell) const
{
    auto row = rows_.find(cell.row);
    if (row == rows_.end()) return {};
    auto found = row->second.cells.find(cell.column);
    return found == row->second.cells.end() ? pugi::xml_node() : found->second;
}

pugi::xml_node Worksheet::makeCell(CellRef cell)
{
    Row& row = rows_[cell.row];
    // A row may be present without its attributes node (see dropRow), so one is created here.
    if (!row.attributes) row.attributes = pool_.append_child("row");
    // The reference into the map lets a new empty c element be stored directly in place.
    pugi::xml_node& node = row.cells[cell.column];
    if (!node) node = pool_.append_child("c");
    return node;
}

void Worksheet::eraseCell(CellRef cell)
{
    auto row = rows_.find(cell.row);
    if (row == rows_.end()) return;
    auto found = row->second.cells.find(cell.column);
    if (found == row->second.cells.end()) return;
    // The node is freed in the pool as well as dropped from the map. An emptied row entry stays,
    // and save skips it.
    pool_.remove_child(found->second);
    row->second.cells.erase(found);
}

int Worksheet::styleOf(CellRef cell) const
{
    return cellNode(cell).attribute("s").as_int(0);
}

std::string Worksheet::text(CellRef cell) const
{
    pugi::xml_node node = cellNode(cell);
    // Inline strings are decoded. Any other cell gives its v text, which is the figure for a
    // number and the cached result for a formula.
    if (std::strcmp(node.attribute("t").value(), "inlineStr") == 0) return decodeCellText(innerText(node.child("is")));
    return node.child("v").text().get();
}

void Worksheet::setText(CellRef cell, std::string_view utf8)
{
    pugi::xml_node node = makeCell(cell);
    takeAsWritten(node);
    node.append_attribute("t").set_value("inlineStr");
    pugi::xml_node text = node.append_child("is").append_child("t");
    std::string stored = encodeCellText(utf8);
    // Leading or trailing blanks are marked xml:space="preserve" so that XML readers keep them.
    if (!stored.empty() && (isBlank(stored.front()) || isBlank(stored.back()))) {
        text.append_attribute("xml:space").set_value("preserve");
    }
    text.text().set(stored.c_str());
}

void Worksheet::clear(CellRef cell)
{
    pugi::xml_node node = cellNode(cell);
    if (!node) return;
    // An unstyled cell goes entirely. A styled cell keeps its style with no content, so its
    // formatting survives.
    if (!node.attribute("s")) {
        eraseCell(cell);
        return;
    }
    takeAsWritten(node);
}

Refusal Worksheet::setNumber(CellRef cell, double value, std::string_view formatCode)
{
    // NaN and infinity are refused before anything changes.
    if (!std::isfinite(value)) return {Refusal::Reason::NoNumber, Range::of(cell, cell)};
    // The format is derived from the cell's current style and the requested code. A negative index
    // means Styles offers none, and the cell is left untouched.
    const int format = styles_->numberFormat(styleOf(cell), formatCode);
    if (format < 0) return {Refusal::Reason::NoCellFormats, Range::of(cell, cell)};
    // The shortest figure that reads back as the same double.
    char figure[32];
    // std::to_chars without a precision writes the shortest figure that reads back exactly, for
    // example "0.1". 32 characters hold any such double.
    const auto written = std::to_chars(figure, figure + sizeof figure, value);
    pugi::xml_node node = makeCell(cell);
    takeAsWritten(node);
    // No t attribute is written, so the cell reads as a number.
    setFormat(node, format);
    node.append_child("v").text().set(std::string(figure, written.ptr).c_str());
    return {};
}

std::optional<double> Worksheet::number(CellRef cell) const
{
    pugi::xml_node node = cellNode(cell);
    const std::string_view type = node.attribute("t").value();
    // Only cells with a v and no type, or type "n", give a number; a formula with a numeric cached
    // value qualifies.
    if (!node.child("v") || !(type.empty() || type == "n")) return std::nullopt;
    return readFigure(node.child("v").text().get());
}

std::string Worksheet::numberFormat(CellRef cell) const
{
    return styles_->numberFormatCode(styleOf(cell));
}

Refusal Worksheet::checkRoom(int firstColumn, int lastColumn, int fromRow, int delta) const
{
    // Only rows that the shift would push past kMaxRow are visited, bottom up, and the walk stops
    // at the first row that stays. For example, with delta 3 the last three rows are checked when
    // they lie at or below fromRow.
    for (auto row = rows_.rbegin(); row != rows_.rend() && row->first >= fromRow && row->first + delta > kMaxRow;
         ++row) {
        for (const auto& [column, node] : row->second.cells) {
            // Cells that hold only a style may fall off the sheet. Any value, inline string or
            // formula in the band refuses the shift.
            if (column >= firstColumn && column <= lastColumn && holdsValue(node)) {
                const CellRef cell =
                    parseCellName(node.attribute(kOrigin).value()).value_or(CellRef{row->first, column});
                return {Refusal::Reason::ValueBeyondLastRow, Range::of(cell, cell)};
            }
        }
    }
    return {};
}

void Worksheet::dropRow(Row& row)
{
    // The caller still erases the row's map entry; this only frees the row's pool nodes.
    for (const auto& [column, node] : row.cells)
        pool_.remove_child(node);
    row.cells.clear();
    pool_.remove_child(row.attributes);
    row.attributes = {};
}

// Cells pushed past the last row hold no value (checkRoom): they go, as a spreadsheet drops them.
void Worksheet::shiftBand(int firstColumn, int lastColumn, int fromRow, int delta)
{
    // Cells are collected first and placed afterwards. Placing them during the walk would insert
    // into the map being walked, and a cell moved down could be met and moved again.
    std::vector<std::pair<CellRef, pugi::xml_node>> moving;
    for (auto row = rows_.lower_bound(fromRow); row != rows_.end(); ++row) {
        auto& cells = row->second.cells;
        // Columns firstColumn..lastColumn are inclusive; cells outside the band stay in their
        // rows.
        for (auto cell = cells.lower_bound(firstColumn); cell != cells.end() && cell->first <= lastColumn;) {
            moving.push_back({{row->first + delta, cell->first}, cell->second});
            cell = cells.erase(cell);
        }
    }
    for (const auto& [target, node] : moving) {
        if (target.row > kMaxRow) {
            pool_.remove_child(node);
            continue;
        }
        Row& row = rows_[target.row];
        // A target row may be new, or may be missing its attributes node, so one is created.
        if (!row.attributes) row.attributes = pool_.append_child("row");
        row.cells[target.column] = node;
    }
}

// The merges after cells of columns [first, last] from `fromRow` down move by delta rows;
// `removed` is the range a deletion empties. A merge the move would cut, or push past the last
// row, gives way, as one a deletion empties goes.
std::vector<Range> Worksheet::movedMerges(int firstColumn, int lastColumn, int fromRow, int delta,
                                          const Range* removed) const
{
    std::vector<Range> result;
    for (const Range& merge : merges_) {
        // A merge is left alone when it lies outside the columns, or ends above the moving rows;
        // for a deletion, it must end above the removed range.
        const bool untouched = columnsApart(merge, firstColumn, lastColumn) ||
                               merge.lastRow < (removed != nullptr ? removed->firstRow : fromRow);
        if (untouched) {
            result.push_back(merge);
            continue;
        }
        const bool cut = !columnsWithin(merge, firstColumn, lastColumn);
        // A merge straddling the band's column edges would be split by the move, so it goes. For a
        // deletion, so does any merge reaching into the removed rows.
        if (cut || (removed != nullptr && merge.firstRow <= removed->lastRow)) continue;
        Range moved = merge;
        // Only a merge's part at or below fromRow moves, so an insertion inside a merge stretches
        // it. For example, rows 3 to 6 with 2 rows inserted at 5 become rows 3 to 8.
        if (moved.firstRow >= fromRow) moved.firstRow += delta;
        moved.lastRow += delta;
        // A merge pushed past kMaxRow is dropped.
        if (moved.lastRow <= kMaxRow) result.push_back(moved);
    }
    return result;
}

SheetReferences Worksheet::references() const
{
    std::vector<FormulaCell> cells;
    for (const auto& [rowNumber, row] : rows_) {
        for (const auto& [column, node] : row.cells) {
            // Only cells with a formula are handed over, together with the worksheet node.
            if (node.child("f")) cells.push_back({{rowNumber, column}, node});
        }
    }
    return SheetReferences(name_, document_.child("worksheet"), std::move(cells));
}

void Worksheet::planReferences(const ReferenceMover& mover, ReferenceEdits& edits) const
{
    references().plan(mover, edits);
}

Refusal Worksheet::moveReferences(const SheetMove& move)
{
    const ReferenceMover mover(name_, move);
    ReferenceEdits edits;
    // When references_ is set, it plans the edits in place of this sheet's own formula list.
    if (references_ != nullptr) {
        references_->plan(mover, edits);
    } else {
        planReferences(mover, edits);
    }
    // A cut is reported only when planning raised no refusal of its own, and it returns before
    // apply, so no formula changes.
    if (edits.refusal().empty() && mover.cut()) return {Refusal::Reason::ReferenceCut, *mover.cut(), name_};
    edits.apply();
    return edits.refusal();
}

bool Worksheet::copyFormula(CellRef source, pugi::xml_node copy, CellRef target, const Range& band) const
{
    // A cell without a formula copies as it is. Otherwise adjustCopy rewrites the copy's formula
    // for its target, measured against the same insertion of `band` that copyInsert makes.
    return !copy.child("f") || references().adjustCopy(source, copy, target, ReferenceMover(name_, {band, false}));
}

Refusal Worksheet::insertCellsDown(const Range& band)
{
    // Room is checked before anything changes. If references are then refused, merges and cells
    // are still untouched; merges and cells move only once both checks pass.
    if (Refusal refusal = checkRoom(band.firstColumn, band.lastColumn, band.firstRow, band.height());
        !refusal.empty()) {
        return refusal;
    }
    if (Refusal refusal = moveReferences({band, false}); !refusal.empty()) return refusal;
    merges_ = movedMerges(band.firstColumn, band.lastColumn, band.firstRow, band.height(), nullptr);
    shiftBand(band.firstColumn, band.lastColumn, band.firstRow, band.height());
    return {};
}

Refusal Worksheet::insertRows(int row, int count)
{
    if (Refusal refusal = checkRoom(1, kMaxColumn, row, count); !refusal.empty()) return refusal;
    // Whole rows move, so the band spans every column.
    if (Refusal refusal = moveReferences({{row, 1, row + count - 1, kMaxColumn}, false}); !refusal.empty()) {
        return refusal;
    }
    merges_ = movedMerges(1, kMaxColumn, row, count, nullptr);
    // Moved rows go into a separate map because their new keys could collide with rows not yet
    // moved. Rows pushed past kMaxRow are freed; checkRoom has ensured they hold no values.
    std::map<int, Row> moved;
    for (auto it = rows_.lower_bound(row); it != rows_.end();) {
        if (it->first + count <= kMaxRow) {
            moved[it->first + count] = std::move(it->second);
        } else {
            dropRow(it->second);
        }
        it = rows_.erase(it);
    }
    // Every row at or after `row` was erased, so none of the moved keys, all at least row + count,
    // collides.
    rows_.merge(moved);
    // Page starts at or after the insertion move down with it, and keepPageStarts then drops any
    // that pass kMaxRow.
    for (int& first : pageBreaks_) {
        if (first >= row) first += count;
    }
    keepPageStarts(pageBreaks_, kMaxRow);
    // Each end of the title rows moves on its own. For example, titles 3 to 6 with 2 rows inserted
    // at 5 become 3 to 8. The titles go when their end falls off the sheet.
    if (printTitles_ && printTitles_->first >= row) printTitles_->first += count;
    if (printTitles_ && printTitles_->second >= row) printTitles_->second += count;
    if (printTitles_ && printTitles_->second > kMaxRow) printTitles_.reset();
    return {};
}

Refusal Worksheet::copyInsert(const Range& source, CellRef destination)
{
    // The band has the source's size at the destination; for example, A1:B3 copied to D10 gives
    // D10:E12.
    Range band{destination.row, destination.column, destination.row + source.height() - 1,
               destination.column + source.width() - 1};
    if (band.lastColumn > kMaxColumn || band.lastRow > kMaxRow) return {Refusal::Reason::CopyBeyondSheet, band};
    // Copies are kept in a separate document because the insertion below may move the source cells
    // themselves.
    pugi::xml_document holder;
    std::vector<std::pair<CellRef, pugi::xml_node>> copies;
    for (int r = source.firstRow; r <= source.lastRow; ++r) {
        for (int c = source.firstColumn; c <= source.lastColumn; ++c) {
            if (pugi::xml_node node = cellNode({r, c})) {
                copies.emplace_back(
                    CellRef{band.firstRow + r - source.firstRow, band.firstColumn + c - source.firstColumn},
                    holder.append_copy(node));
                // Each formula is adjusted for its target before the sheet changes, so an
                // unreadable formula refuses with nothing altered.
                if (!copyFormula({r, c}, copies.back().second, copies.back().first, band)) {
                    return {Refusal::Reason::FormulaUnreadable, Range::of({r, c}, {r, c}), name_};
                }
            }
        }
    }
    std::vector<Range> copiedMerges;
    // Only merges lying wholly inside the source are copied, offset by the same rows and columns
    // as the cells.
    for (const Range& merge : merges_) {
        if (source.contains({merge.firstRow, merge.firstColumn}) &&
            source.contains({merge.lastRow, merge.lastColumn})) {
            int down = band.firstRow - source.firstRow;
            int right = band.firstColumn - source.firstColumn;
            copiedMerges.push_back(
                {merge.firstRow + down, merge.firstColumn + right, merge.lastRow + down, merge.lastColumn + right});
        }
    }
    if (Refusal refusal = insertCellsDown(band); !refusal.empty()) return refusal;
    for (auto& [target, copy] : copies) {
        // Any node already at the target is removed before the copy is stored.
        eraseCell(target);
        Row& row = rows_[target.row];
        if (!row.attributes) row.attributes = pool_.append_child("row");
        // The copy is appended into the pool, because holder and its nodes go away on return.
        row.cells[target.column] = pool_.append_copy(copy);
    }
    // A merge that the insertion widened across the copy keeps its place.
    for (const Range& copied : copiedMerges) {
        if (std::none_of(merges_.begin(), merges_.end(), [&](const Range& m) { return overlap(m, copied); })) {
            merges_.push_back(copied);
        }
    }
    return {};
}

Refusal Worksheet::deleteCellsUp(const Range& range)
{
    // References are checked and moved first; a refusal leaves merges and cells unchanged.
    if (Refusal refusal = moveReferences({range, true}); !refusal.empty()) return refusal;
    // Merges are moved up by the range's height, and those reaching into the range go.
    merges_ = movedMerges(range.firstColumn, range.lastColumn, range.lastRow + 1, -range.height(), &range);
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            eraseCell({r, c});
    }
    // After the range is emptied, the cells below it in its columns rise by its height; deleting
    // B2:C3 moves B4 to B2.
    shiftBand(range.firstColumn, range.lastColumn, range.lastRow + 1, -range.height());
    return {};
}

Refusal Worksheet::setBold(CellRef cell)
{
    int bold = styles_->boldFormat(styleOf(cell));
    // A negative index means Styles offers no bold format; the cell is then left untouched and not
    // even created.
    if (bold < 0) return {Refusal::Reason::NoCellFormats, Range::of(cell, cell)};
    setFormat(makeCell(cell), bold);
    return {};
}

bool Worksheet::isBold(CellRef cell) const
{
    return styles_->isBold(styleOf(cell));
}

Font Worksheet::font(CellRef cell) const
{
    return styles_->font(styleOf(cell));
}

Font Worksheet::defaultFont() const
{
    return styles_->defaultFont();
}

Refusal Worksheet::setAlignment(CellRef cell, const Alignment& alignment)
{
    int aligned = styles_->alignedFormat(styleOf(cell), alignment);
    // As in setBold, a negative index refuses without creating the cell.
    if (aligned < 0) return {Refusal::Reason::NoCellFormats, Range::of(cell, cell)};
    setFormat(makeCell(cell), aligned);
    return {};
}

bool Worksheet::wrapsText(CellRef cell) const
{
    return styles_->wraps(styleOf(cell));
}

Refusal Worksheet::merge(const Range& range)
{
    for (const Range& merged : merges_) {
        // Any overlap refuses, naming the first existing merge met in list order.
        if (overlap(merged, range)) return {Refusal::Reason::MergedAlready, merged};
    }
    merges_.push_back(range);
    return {};
}

std::optional<Range> Worksheet::mergeHolding(CellRef cell) const
{
    const auto merge =
        std::find_if(merges_.begin(), merges_.end(), [cell](const Range& m) { return m.contains(cell); });
    if (merge == merges_.end()) return std::nullopt;
    return *merge;
}

void Worksheet::unmerge(const Range& range)
{
    // Only merges equal to `range` are removed; a merge merely overlapping it stays.
    std::erase(merges_, range);
}

bool Worksheet::shows(CellRef cell) const
{
    const auto merge = mergeHolding(cell);
    // A merged cell other than the merge's top-left one is not shown.
    if (merge && (merge->firstRow != cell.row || merge->firstColumn != cell.column)) return false;
    const auto row = rows_.find(cell.row);
    const bool rowHidden = row != rows_.end() && row->second.attributes.attribute("hidden").as_bool();
    // A hidden column reads as width 0 in columnWidth, so one test covers both a hidden column and
    // a zero width.
    return !rowHidden && columnWidth(cell.column) > 0.0;
}

void Worksheet::showColumn(int column)
{
    pugi::xml_node cols = document_.child("worksheet").child("cols");
    for (pugi::xml_node col : cols.children("col")) {
        const int first = col.attribute("min").as_int();
        const int last = col.attribute("max").as_int();
        if (column < first || column > last) continue;
        // A stated width that is not above 0, including an unreadable one that reads 0, counts as
        // no width.
        const bool noWidth = col.attribute("width") && !(col.attribute("width").as_double() > 0.0);
        if (!col.attribute("hidden").as_bool() && !noWidth) continue;
        // The element spans columns that stay as the site left them: only this one is split off.
        if (first < column) cols.insert_copy_before(col, col).attribute("max").set_value(column - 1);
        // For example, a hidden col covering 2 to 6 with column 4 shown leaves hidden copies for 2
        // to 3 and 5 to 6. The loop then reaches the copy after this element, which no longer
        // holds `column`, and passes over it.
        if (column < last) cols.insert_copy_after(col, col).attribute("min").set_value(column + 1);
        col.attribute("min").set_value(column);
        col.attribute("max").set_value(column);
        col.remove_attribute("hidden");
        // A column shown with no width gets the sheet's default width, so it becomes visible.
        if (noWidth) col.attribute("width").set_value(defaultColumnWidth());
    }
}

void Worksheet::showRow(int row)
{
    const auto found = rows_.find(row);
    // Only an existing row can be hidden; any other row is already shown.
    if (found != rows_.end()) found->second.attributes.remove_attribute("hidden");
}

double Worksheet::rowHeight(int row) const
{
    auto found = rows_.find(row);
    if (found == rows_.end()) return defaultRowHeight();
    // A row without a usable height of its own takes the sheet's default.
    return heightOf(found->second.attributes.attribute("ht")).value_or(defaultRowHeight());
}

double Worksheet::defaultRowHeight() const
{
    // A missing or unusable default gives kRowHeight.
    return heightOf(document_.child("worksheet").child("sheetFormatPr").attribute("defaultRowHeight"))
        .value_or(kRowHeight);
}

void Worksheet::setRowHeight(int row, double points)
{
    Row& entry = rows_[row];
    if (!entry.attributes) entry.attributes = pool_.append_child("row");
    // A non-positive or non-finite height removes the row's own height; for example, 0 makes the
    // row take the default.
    keepHeight(entry.attributes, heightOf(points));
}

double Worksheet::columnWidth(int column) const
{
    pugi::xml_node sheet = document_.child("worksheet");
    for (pugi::xml_node col : sheet.child("cols").children("col")) {
        // The first col element holding the column that is hidden or states a width decides; an
        // element with neither lets the search go on.
        if (column < col.attribute("min").as_int() || column > col.attribute("max").as_int()) continue;
        if (col.attribute("hidden").as_bool()) return 0.0;
        if (col.attribute("width")) return col.attribute("width").as_double();
    }
    return defaultColumnWidth();
}

double Worksheet::defaultColumnWidth() const
{
    // A missing or unreadable defaultColWidth gives kColumnWidth.
    return document_.child("worksheet").child("sheetFormatPr").attribute("defaultColWidth").as_double(kColumnWidth);
}

PageMargins Worksheet::pageMargins() const
{
    pugi::xml_node margins = document_.child("worksheet").child("pageMargins");
    const PageMargins defaults;
    // Each side missing from the part takes its value from a default PageMargins.
    return {margins.attribute("left").as_double(defaults.left), margins.attribute("right").as_double(defaults.right),
            margins.attribute("top").as_double(defaults.top), margins.attribute("bottom").as_double(defaults.bottom)};
}

PageSetup Worksheet::pageSetup() const
{
    return readPageSetup(document_.child("worksheet"));
}

void Worksheet::setPageBreaks(std::vector<int> firstRows)
{
    pageBreaks_ = std::move(firstRows);
    // The given starts are cleaned as at load: in range, once each, ascending and capped.
    keepPageStarts(pageBreaks_, kMaxRow);
}

void Worksheet::setPrintTitleRows(int firstRow, int lastRow)
{
    // The rows are stored as given. insertRows keeps them in step with row insertions.
    printTitles_ = std::make_pair(firstRow, lastRow);
}

Refusal Worksheet::growMerge(const Range& range)
{
    std::vector<Range> kept;
    for (const Range& merged : merges_) {
        // Every merge sharing the range's top-left cell is set aside, so growing A1:B2 to A1:C3
        // replaces it.
        if (merged.firstRow != range.firstRow || merged.firstColumn != range.firstColumn) kept.push_back(merged);
    }
    std::swap(merges_, kept);
    Refusal refusal = merge(range);
    // If the new range meets another merge, the previous list comes back unchanged.
    if (!refusal.empty()) std::swap(merges_, kept);
    return refusal;
}

}  // namespace platform::sheet
