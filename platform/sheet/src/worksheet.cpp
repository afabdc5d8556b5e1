#include "platform/sheet/worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/sheet/cell_number.h"
#include "platform/sheet/cell_text.h"
#include "styles.h"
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
                                           "rowBreaks"};

// The schema's defaults where a sheet states no row height or column width.
constexpr double kRowHeight = 15.0;
constexpr double kColumnWidth = 8.43;

// A stated height, or none for a figure no row can have.
std::optional<double> heightOf(pugi::xml_attribute attribute)
{
    const double points = attribute.as_double(-1.0);
    if (!std::isfinite(points) || points <= 0.0) return std::nullopt;
    return points;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string innerText(pugi::xml_node inlineString)
{
    std::string text;
    for (pugi::xml_node child : inlineString.children()) {
        if (std::strcmp(child.name(), "t") == 0) text += child.text().get();
        if (std::strcmp(child.name(), "r") == 0) text += child.child("t").text().get();
    }
    return text;
}

std::string mergeText(const Range& range)
{
    return "merged range " + rangeName(range);
}

void setFormat(pugi::xml_node cell, int format)
{
    (cell.attribute("s") ? cell.attribute("s") : cell.append_attribute("s")).set_value(format);
}

bool columnsApart(const Range& merge, int firstColumn, int lastColumn)
{
    return merge.lastColumn < firstColumn || merge.firstColumn > lastColumn;
}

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

std::string Worksheet::load(std::string_view xml, const std::vector<std::string>& sharedStringsXml)
{
    if (std::string error = parsePart(document_, xml); !error.empty()) return partName_ + ": " + error;
    pugi::xml_node sheet = document_.child("worksheet");
    pugi::xml_node data = sheet.child("sheetData");
    if (!data) return partName_ + ": no sheetData";

    int rowNumber = 0;
    for (pugi::xml_node rowNode : data.children("row")) {
        rowNumber = rowNode.attribute("r") ? rowNode.attribute("r").as_int() : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > kMaxRow || rows_.count(rowNumber) != 0) {
            return partName_ + ": row " + std::to_string(rowNumber) + " out of place";
        }
        Row& row = rows_[rowNumber];
        row.attributes = pool_.append_child("row");
        for (pugi::xml_attribute attribute : rowNode.attributes()) {
            if (std::strcmp(attribute.name(), "r") != 0 && std::strcmp(attribute.name(), "spans") != 0) {
                row.attributes.append_attribute(attribute.name()).set_value(attribute.value());
            }
        }
        int column = 0;
        for (pugi::xml_node cellNode : rowNode.children("c")) {
            if (pugi::xml_attribute reference = cellNode.attribute("r")) {
                auto cell = parseCellName(reference.value());
                if (!cell || cell->row != rowNumber) return partName_ + ": bad cell reference " + reference.value();
                column = cell->column;
            } else {
                ++column;
            }
            if (column > kMaxColumn) return partName_ + ": too many cells in row " + std::to_string(rowNumber);
            pugi::xml_node copy = pool_.append_copy(cellNode);
            copy.remove_attribute("r");
            if (std::strcmp(copy.attribute("t").value(), "s") == 0) {
                unsigned long index = copy.child("v").text().as_ullong(~0ull);
                if (index >= sharedStringsXml.size()) return partName_ + ": shared string out of range";
                pugi::xml_document shared;
                parsePart(shared, sharedStringsXml[index]);
                copy.remove_child("v");
                pugi::xml_node inlineString = copy.append_child("is");
                for (pugi::xml_node part : shared.child("si").children())
                    inlineString.append_copy(part);
                copy.attribute("t").set_value("inlineStr");
            }
            row.cells[column] = copy;
        }
    }
    for (pugi::xml_node mergeNode : sheet.child("mergeCells").children("mergeCell")) {
        auto range = parseRangeName(mergeNode.attribute("ref").value());
        if (!range) return partName_ + ": bad merged range " + mergeNode.attribute("ref").value();
        merges_.push_back(*range);
    }
    // A break's id is the last row of the page before it.
    for (pugi::xml_node brk : sheet.child("rowBreaks").children("brk"))
        pageBreaks_.push_back(brk.attribute("id").as_int() + 1);
    sheet.remove_child("rowBreaks");
    return {};
}

std::optional<Range> Worksheet::usedRange() const
{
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
            if (!text({rowNumber, column}).empty()) filled.push_back({rowNumber, column});
        }
    }
    return filled;
}

std::string Worksheet::save() const
{
    pugi::xml_document out;
    out.reset(document_);
    pugi::xml_node sheet = out.child("worksheet");
    pugi::xml_node data = sheet.child("sheetData");
    while (data.first_child())
        data.remove_child(data.first_child());
    for (const auto& [rowNumber, row] : rows_) {
        if (row.cells.empty() && !row.attributes.first_attribute()) continue;
        pugi::xml_node rowNode = data.append_child("row");
        rowNode.append_attribute("r").set_value(rowNumber);
        for (pugi::xml_attribute attribute : row.attributes.attributes()) {
            rowNode.append_attribute(attribute.name()).set_value(attribute.value());
        }
        for (const auto& [column, node] : row.cells) {
            pugi::xml_node cellNode = rowNode.append_copy(node);
            cellNode.prepend_attribute("r").set_value(cellName({rowNumber, column}).c_str());
        }
    }

    pugi::xml_node dimension = sheet.child("dimension");
    if (!dimension) dimension = insertInOrder(sheet, "dimension", kWorksheetOrder);
    dimension.remove_attributes();
    auto used = usedRange();
    dimension.append_attribute("ref").set_value(used ? rangeName(*used).c_str() : "A1");

    pugi::xml_node mergeCells = sheet.child("mergeCells");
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
    if (!pageBreaks_.empty()) {
        pugi::xml_node breaks = insertInOrder(sheet, "rowBreaks", kWorksheetOrder);
        breaks.append_attribute("count").set_value(pageBreaks_.size());
        breaks.append_attribute("manualBreakCount").set_value(pageBreaks_.size());
        for (int row : pageBreaks_) {
            pugi::xml_node brk = breaks.append_child("brk");
            brk.append_attribute("id").set_value(row - 1);
            brk.append_attribute("max").set_value(kMaxColumn - 1);
            brk.append_attribute("man").set_value(1);
        }
    }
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
    if (!row.attributes) row.attributes = pool_.append_child("row");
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
    if (std::strcmp(node.attribute("t").value(), "inlineStr") == 0) return decodeCellText(innerText(node.child("is")));
    return node.child("v").text().get();
}

void Worksheet::setText(CellRef cell, std::string_view utf8)
{
    pugi::xml_node node = makeCell(cell);
    node.remove_children();
    node.remove_attribute("t");
    node.append_attribute("t").set_value("inlineStr");
    pugi::xml_node text = node.append_child("is").append_child("t");
    std::string stored = encodeCellText(utf8);
    if (!stored.empty() && (isBlank(stored.front()) || isBlank(stored.back()))) {
        text.append_attribute("xml:space").set_value("preserve");
    }
    text.text().set(stored.c_str());
}

void Worksheet::clear(CellRef cell)
{
    pugi::xml_node node = cellNode(cell);
    if (!node) return;
    if (!node.attribute("s")) {
        eraseCell(cell);
        return;
    }
    node.remove_children();
    node.remove_attribute("t");
}

Refusal Worksheet::setNumber(CellRef cell, double value, std::string_view formatCode)
{
    if (!std::isfinite(value)) return "a cell cannot hold an infinite or undefined number";
    const int format = styles_->numberFormat(styleOf(cell), formatCode);
    if (format < 0) return "the workbook has no cell formats";
    // The shortest figure that reads back as the same double.
    char figure[32];
    const auto written = std::to_chars(figure, figure + sizeof figure, value);
    pugi::xml_node node = makeCell(cell);
    node.remove_children();
    node.remove_attribute("t");
    setFormat(node, format);
    node.append_child("v").text().set(std::string(figure, written.ptr).c_str());
    return {};
}

std::optional<double> Worksheet::number(CellRef cell) const
{
    pugi::xml_node node = cellNode(cell);
    const std::string_view type = node.attribute("t").value();
    if (!node.child("v") || !(type.empty() || type == "n")) return std::nullopt;
    return readFigure(node.child("v").text().get());
}

std::string Worksheet::numberFormat(CellRef cell) const
{
    return styles_->numberFormatCode(styleOf(cell));
}

Refusal Worksheet::checkRoom(int firstColumn, int lastColumn, int delta, bool rowsMove) const
{
    for (auto row = rows_.rbegin(); row != rows_.rend() && row->first + delta > kMaxRow; ++row) {
        // A row's own format (its height, say) is saved with the row and moves with it.
        if (rowsMove && row->second.attributes.first_attribute()) return "a row would move beyond the last row";
        for (const auto& [column, node] : row->second.cells) {
            if (column >= firstColumn && column <= lastColumn) return "cells would move beyond the last row";
        }
    }
    return {};
}

void Worksheet::shiftBand(int firstColumn, int lastColumn, int fromRow, int delta)
{
    std::vector<std::pair<CellRef, pugi::xml_node>> moving;
    for (auto row = rows_.lower_bound(fromRow); row != rows_.end(); ++row) {
        auto& cells = row->second.cells;
        for (auto cell = cells.lower_bound(firstColumn); cell != cells.end() && cell->first <= lastColumn;) {
            moving.push_back({{row->first + delta, cell->first}, cell->second});
            cell = cells.erase(cell);
        }
    }
    for (const auto& [target, node] : moving) {
        Row& row = rows_[target.row];
        if (!row.attributes) row.attributes = pool_.append_child("row");
        row.cells[target.column] = node;
    }
}

// The merges after cells of columns [first, last] from `fromRow` down move by delta rows;
// `removed` is the range a deletion empties. Refuses a merge that the move would cut or push
// beyond the last row.
Refusal Worksheet::fitMerges(int firstColumn, int lastColumn, int fromRow, int delta, const Range* removed,
                             std::vector<Range>& result) const
{
    for (const Range& merge : merges_) {
        bool untouched = columnsApart(merge, firstColumn, lastColumn) ||
                         merge.lastRow < (removed != nullptr ? removed->firstRow : fromRow);
        if (untouched) {
            result.push_back(merge);
            continue;
        }
        if (!columnsWithin(merge, firstColumn, lastColumn)) return "the operation would cut the " + mergeText(merge);
        if (removed != nullptr) {
            if (merge.firstRow >= removed->firstRow && merge.lastRow <= removed->lastRow) continue;
            if (merge.firstRow <= removed->lastRow) return "the operation would cut the " + mergeText(merge);
        }
        Range moved = merge;
        if (moved.firstRow >= fromRow) moved.firstRow += delta;
        moved.lastRow += delta;
        if (moved.lastRow > kMaxRow) return "the operation would push the " + mergeText(merge) + " beyond the last row";
        result.push_back(moved);
    }
    return {};
}

Refusal Worksheet::insertCellsDown(const Range& band)
{
    std::vector<Range> merges;
    if (Refusal refusal = fitMerges(band.firstColumn, band.lastColumn, band.firstRow, band.height(), nullptr, merges);
        !refusal.empty()) {
        return refusal;
    }
    if (Refusal refusal = checkRoom(band.firstColumn, band.lastColumn, band.height(), false); !refusal.empty()) {
        return refusal;
    }
    shiftBand(band.firstColumn, band.lastColumn, band.firstRow, band.height());
    merges_ = std::move(merges);
    return {};
}

Refusal Worksheet::insertRows(int row, int count)
{
    std::vector<Range> merges;
    if (Refusal refusal = fitMerges(1, kMaxColumn, row, count, nullptr, merges); !refusal.empty()) return refusal;
    if (Refusal refusal = checkRoom(1, kMaxColumn, count, true); !refusal.empty()) return refusal;
    std::map<int, Row> moved;
    for (auto it = rows_.lower_bound(row); it != rows_.end();) {
        moved[it->first + count] = std::move(it->second);
        it = rows_.erase(it);
    }
    rows_.merge(moved);
    merges_ = std::move(merges);
    for (int& first : pageBreaks_) {
        if (first >= row) first += count;
    }
    if (printTitles_ && printTitles_->first >= row) printTitles_->first += count;
    if (printTitles_ && printTitles_->second >= row) printTitles_->second += count;
    return {};
}

Refusal Worksheet::copyInsert(const Range& source, CellRef destination)
{
    Range band{destination.row, destination.column, destination.row + source.height() - 1,
               destination.column + source.width() - 1};
    if (band.lastColumn > kMaxColumn || band.lastRow > kMaxRow) return "the copy would reach beyond the sheet";
    pugi::xml_document holder;
    std::vector<std::pair<CellRef, pugi::xml_node>> copies;
    for (int r = source.firstRow; r <= source.lastRow; ++r) {
        for (int c = source.firstColumn; c <= source.lastColumn; ++c) {
            if (pugi::xml_node node = cellNode({r, c})) {
                copies.emplace_back(
                    CellRef{band.firstRow + r - source.firstRow, band.firstColumn + c - source.firstColumn},
                    holder.append_copy(node));
            }
        }
    }
    std::vector<Range> copiedMerges;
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
        eraseCell(target);
        Row& row = rows_[target.row];
        if (!row.attributes) row.attributes = pool_.append_child("row");
        row.cells[target.column] = pool_.append_copy(copy);
    }
    merges_.insert(merges_.end(), copiedMerges.begin(), copiedMerges.end());
    return {};
}

Refusal Worksheet::deleteCellsUp(const Range& range)
{
    std::vector<Range> merges;
    if (Refusal refusal =
            fitMerges(range.firstColumn, range.lastColumn, range.lastRow + 1, -range.height(), &range, merges);
        !refusal.empty()) {
        return refusal;
    }
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            eraseCell({r, c});
    }
    shiftBand(range.firstColumn, range.lastColumn, range.lastRow + 1, -range.height());
    merges_ = std::move(merges);
    return {};
}

Refusal Worksheet::setBold(CellRef cell)
{
    int bold = styles_->boldFormat(styleOf(cell));
    if (bold < 0) return "the workbook has no cell formats";
    setFormat(makeCell(cell), bold);
    return {};
}

bool Worksheet::isBold(CellRef cell) const
{
    return styles_->isBold(styleOf(cell));
}

Refusal Worksheet::setAlignment(CellRef cell, const Alignment& alignment)
{
    int aligned = styles_->alignedFormat(styleOf(cell), alignment);
    if (aligned < 0) return "the workbook has no cell formats";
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
        const bool apart = merged.lastRow < range.firstRow || merged.firstRow > range.lastRow ||
                           merged.lastColumn < range.firstColumn || merged.firstColumn > range.lastColumn;
        if (!apart) return "the range overlaps the " + mergeText(merged);
    }
    merges_.push_back(range);
    return {};
}

double Worksheet::rowHeight(int row) const
{
    auto found = rows_.find(row);
    if (found == rows_.end()) return defaultRowHeight();
    return heightOf(found->second.attributes.attribute("ht")).value_or(defaultRowHeight());
}

double Worksheet::defaultRowHeight() const
{
    return heightOf(document_.child("worksheet").child("sheetFormatPr").attribute("defaultRowHeight"))
        .value_or(kRowHeight);
}

void Worksheet::setRowHeight(int row, double points)
{
    Row& entry = rows_[row];
    if (!entry.attributes) entry.attributes = pool_.append_child("row");
    for (const char* name : {"ht", "customHeight"}) {
        if (!entry.attributes.attribute(name)) entry.attributes.append_attribute(name);
    }
    entry.attributes.attribute("ht").set_value(std::min(points, kMaxRowHeight));
    entry.attributes.attribute("customHeight").set_value(1);
}

double Worksheet::columnWidth(int column) const
{
    pugi::xml_node sheet = document_.child("worksheet");
    for (pugi::xml_node col : sheet.child("cols").children("col")) {
        if (column < col.attribute("min").as_int() || column > col.attribute("max").as_int()) continue;
        if (col.attribute("hidden").as_bool()) return 0.0;
        if (col.attribute("width")) return col.attribute("width").as_double();
    }
    return sheet.child("sheetFormatPr").attribute("defaultColWidth").as_double(kColumnWidth);
}

PageMargins Worksheet::pageMargins() const
{
    pugi::xml_node margins = document_.child("worksheet").child("pageMargins");
    const PageMargins defaults;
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
}

void Worksheet::setPrintTitleRows(int firstRow, int lastRow)
{
    printTitles_ = std::make_pair(firstRow, lastRow);
}

Refusal Worksheet::growMerge(const Range& range)
{
    std::vector<Range> kept;
    for (const Range& merged : merges_) {
        if (merged.firstRow != range.firstRow || merged.firstColumn != range.firstColumn) kept.push_back(merged);
    }
    std::swap(merges_, kept);
    Refusal refusal = merge(range);
    if (!refusal.empty()) std::swap(merges_, kept);
    return refusal;
}

}  // namespace platform::sheet
