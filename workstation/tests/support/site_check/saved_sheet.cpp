/*
 * Reads the first worksheet of a saved package straight from its XML with pugixml. The sheet,
 * workbook and styles parts are required, while shared strings and the drawing are optional. The
 * cells, row and column layout, merges, conditional formats, validations, hyperlinks, fonts, cell
 * formats, drawing anchors and defined names each fill their own fields of one SavedSheet. The
 * SavedSheet methods then answer layout questions from those fields: what a cell shows, how wide
 * and high its columns and rows are, and which font and wrapping its format gives.
 */
#include "saved_sheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "platform/sheet/package.h"

namespace workstation::testing {

using platform::sheet::CellRef;
using platform::sheet::Range;

namespace {

// All the text runs of an inline or shared string.
std::string runs(pugi::xml_node item)
{
    std::string text;
    // Matches by local name, so namespace prefixes do not matter. The text of every rich text run
    // is joined in document order.
    for (pugi::xpath_node t : item.select_nodes(".//*[local-name()='t']"))
        text += t.node().text().get();
    return text;
}

std::vector<std::string> sharedStrings(const platform::sheet::Package& package)
{
    std::vector<std::string> strings;
    const platform::sheet::Part* part = package.find("xl/sharedStrings.xml");
    pugi::xml_document document;
    // A missing or unparsable part gives an empty list, and then every shared-string cell reads as
    // empty and is skipped.
    if (part == nullptr || !document.load_string(part->bytes.c_str())) return strings;
    for (pugi::xml_node item : document.child("sst").children("si"))
        strings.push_back(runs(item));
    return strings;
}

std::string valueOf(pugi::xml_node cell, const std::vector<std::string>& strings)
{
    const std::string type = cell.attribute("t").value();
    if (type == "inlineStr") return runs(cell.child("is"));
    const std::string value = cell.child("v").text().get();
    if (type == "s") {
        // An empty value counts as index 0. An index past the list gives empty text, so the cell
        // is dropped.
        const auto index = static_cast<std::size_t>(std::stoul(value.empty() ? "0" : value));
        return index < strings.size() ? strings[index] : std::string();
    }
    return value;
}

void readCells(pugi::xml_node sheetData, const std::vector<std::string>& strings, SavedSheet& sheet)
{
    for (pugi::xml_node row : sheetData.children("row")) {
        const int r = row.attribute("r").as_int();
        // Rows are keyed by their r attribute; a row without one counts as row 0.
        if (row.attribute("ht")) sheet.rowHeights[r] = row.attribute("ht").as_double();
        if (row.attribute("customHeight").as_bool()) sheet.customRows.insert(r);
        if (row.attribute("hidden").as_bool()) sheet.hiddenRows.insert(r);
        for (pugi::xml_node cell : row.children("c")) {
            const auto ref = platform::sheet::parseCellName(cell.attribute("r").value());
            std::string text = valueOf(cell, strings);
            // Cells with a reference that does not parse, or with no text, are skipped. This
            // includes a formula whose cached value is empty.
            if (!ref || text.empty()) continue;
            // The format is the s attribute, 0 when absent. The formula text is empty when there
            // is no f element.
            sheet.cells.push_back({*ref, std::move(text), cell.child("f").text().get(), cell.attribute("s").as_int()});
        }
    }
}

void readLayout(pugi::xml_node worksheet, SavedSheet& sheet)
{
    const pugi::xml_node format = worksheet.child("sheetFormatPr");
    // The struct's defaults stay when the sheet states no default height or width.
    if (format.attribute("defaultRowHeight")) sheet.defaultRowHeight = format.attribute("defaultRowHeight").as_double();
    if (format.attribute("defaultColWidth")) sheet.defaultColumnWidth = format.attribute("defaultColWidth").as_double();
    sheet.defaultHeightCustom = format.attribute("customHeight").as_bool();
    for (pugi::xml_node col : worksheet.child("cols").children("col"))
        for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int() && c <= 16384; ++c) {
            if (col.attribute("width")) sheet.columnWidths[c] = col.attribute("width").as_double();
            if (col.attribute("hidden").as_bool()) sheet.hiddenColumns.insert(c);
        }
    for (pugi::xml_node merge : worksheet.child("mergeCells").children("mergeCell"))
        if (const auto range = platform::sheet::parseRangeName(merge.attribute("ref").value()))
            sheet.merges.push_back(*range);
}

void readReferences(pugi::xml_node worksheet, SavedSheet& sheet)
{
    // Keyed by priority, so the ranges come out sorted by it. Rules sharing a priority keep only
    // the last range read.
    std::map<int, std::string> byPriority;
    for (pugi::xml_node format : worksheet.children("conditionalFormatting"))
        for (pugi::xml_node rule : format.children("cfRule"))
            byPriority[rule.attribute("priority").as_int()] = format.attribute("sqref").value();
    for (const auto& [priority, range] : byPriority)
        sheet.conditionalRanges.push_back(range);
    for (pugi::xml_node validation : worksheet.child("dataValidations").children("dataValidation"))
        sheet.validationRanges[validation.attribute("prompt").value()] = validation.attribute("sqref").value();
    for (pugi::xml_node link : worksheet.child("hyperlinks").children("hyperlink"))
        sheet.hyperlinkCells[link.attribute("display").value()] = link.attribute("ref").value();
}

void readStyles(const pugi::xml_document& styles, SavedSheet& sheet)
{
    for (pugi::xml_node font : styles.child("styleSheet").child("fonts").children("font")) {
        CellFont f;
        if (font.child("name")) f.family = font.child("name").attribute("val").value();
        if (font.child("sz")) f.size = font.child("sz").attribute("val").as_double();
        // A b or i element without val counts as set, because as_bool defaults to true here. Only
        // val="0" or "false" turns it off.
        f.bold = font.child("b") && font.child("b").attribute("val").as_bool(true);
        f.italic = font.child("i") && font.child("i").attribute("val").as_bool(true);
        sheet.fonts.push_back(f);
    }
    for (pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf"))
        sheet.formats.emplace_back(xf.attribute("fontId").as_int(),
                                   xf.child("alignment").attribute("wrapText").as_bool());
}

// The cell under each shape's top left corner in the sheet's drawing, when it has one.
void readAnchors(const platform::sheet::Package& package, SavedSheet& sheet)
{
    // Only the part named drawing1.xml is looked at, not whatever the sheet's relationships name.
    const platform::sheet::Part* part = package.find("xl/drawings/drawing1.xml");
    pugi::xml_document drawing;
    if (part == nullptr || !drawing.load_string(part->bytes.c_str())) return;
    for (pugi::xpath_node anchor : drawing.select_nodes("//*[local-name()='from']")) {
        const pugi::xml_node from = anchor.node();
        const pugi::xml_node name = from.parent().select_node(".//*[local-name()='cNvPr']").node();
        // The drawing counts columns and rows from 0, the cell names from 1. col 0 and row 4 give
        // A5.
        const int column = from.select_node("*[local-name()='col']").node().text().as_int() + 1;
        const int row = from.select_node("*[local-name()='row']").node().text().as_int() + 1;
        // Shapes with the same name keep the last anchor. A shape with no cNvPr is stored under an
        // empty name.
        sheet.anchorCells[name.attribute("name").value()] = platform::sheet::cellName({row, column});
    }
}

const pugi::xml_document* load(const platform::sheet::Package& package, const char* name, pugi::xml_document& into,
                               std::string& error)
{
    // Returns null and names the part in error when it is missing or does not parse. On success it
    // returns the document passed in.
    const platform::sheet::Part* part = package.find(name);
    if (part == nullptr || !into.load_string(part->bytes.c_str())) {
        error = std::string("no readable part ") + name;
        return nullptr;
    }
    return &into;
}

}  // namespace

Range SavedSheet::shownRange(CellRef cell) const
{
    // The first merge that holds the cell wins, which assumes merges do not overlap.
    for (const Range& merge : merges)
        if (merge.contains(cell)) return merge;
    return Range::of(cell, cell);
}

bool SavedSheet::shows(CellRef cell) const
{
    const Range range = shownRange(cell);
    // A cell that is not the first of its merge is covered by it and does not show.
    if (CellRef{range.firstRow, range.firstColumn} != cell) return false;
    bool column = false;
    // One visible column and one visible row are enough. A merge over B2:C2 with B hidden still
    // shows through C.
    for (int c = range.firstColumn; c <= range.lastColumn; ++c)
        column = column || !hiddenColumns.contains(c);
    bool row = false;
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        row = row || !hiddenRows.contains(r);
    return column && row;
}

double SavedSheet::columnWidth(int column) const
{
    // A hidden column has width 0 whatever width it states. The same holds for hidden rows below.
    if (hiddenColumns.contains(column)) return 0.0;
    const auto width = columnWidths.find(column);
    return width == columnWidths.end() ? defaultColumnWidth : width->second;
}

double SavedSheet::rowHeight(int row) const
{
    if (hiddenRows.contains(row)) return 0.0;
    const auto height = rowHeights.find(row);
    return height == rowHeights.end() ? defaultRowHeight : height->second;
}

bool SavedSheet::fitsItsRows(int row) const
{
    // A custom-height row keeps its height. Otherwise the row is fitted if it states a height or
    // the default height is not custom. A row with no stated height under a custom default is not
    // fitted.
    if (customRows.contains(row)) return false;
    return rowHeights.contains(row) || !defaultHeightCustom;
}

const CellFont& SavedSheet::fontOf(int format) const
{
    static const CellFont kDefault;
    // A format out of range falls back to the first font. A font index out of range falls back to
    // the struct's default font.
    if (format < 0 || format >= static_cast<int>(formats.size())) return fonts.empty() ? kDefault : fonts.front();
    const int font = formats[static_cast<std::size_t>(format)].first;
    return font >= 0 && font < static_cast<int>(fonts.size()) ? fonts[static_cast<std::size_t>(font)] : kDefault;
}

bool SavedSheet::wraps(int format) const
{
    // False for a format out of range.
    return format >= 0 && format < static_cast<int>(formats.size()) && formats[static_cast<std::size_t>(format)].second;
}

std::optional<SavedSheet> readSavedSheet(const std::filesystem::path& file, std::string& error)
{
    const auto read = platform::sheet::readPackage(file);
    if (!read.package) {
        error = "the saved file does not read";
        return std::nullopt;
    }
    return readSheetOf(*read.package, error);
}

std::optional<SavedSheet> readSheetOf(const platform::sheet::Package& package, std::string& error)
{
    pugi::xml_document sheetXml, workbookXml, stylesXml;
    // All three parts must load, and the first that fails names the error.
    if (!load(package, "xl/worksheets/sheet1.xml", sheetXml, error) ||
        !load(package, "xl/workbook.xml", workbookXml, error) || !load(package, "xl/styles.xml", stylesXml, error)) {
        return std::nullopt;
    }
    SavedSheet sheet;
    const pugi::xml_node worksheet = sheetXml.child("worksheet");
    // Shared strings are read first because string cells point into them by index.
    readCells(worksheet.child("sheetData"), sharedStrings(package), sheet);
    readLayout(worksheet, sheet);
    readReferences(worksheet, sheet);
    readStyles(stylesXml, sheet);
    readAnchors(package, sheet);
    // Names are keyed by name alone, so a sheet-local name and a global name with the same name
    // collide and the last one is kept.
    for (pugi::xml_node name : workbookXml.child("workbook").child("definedNames").children("definedName"))
        sheet.definedNames[name.attribute("name").value()] = name.text().get();
    return sheet;
}

}  // namespace workstation::testing
