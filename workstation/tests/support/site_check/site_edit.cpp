/*
 * Edits a template package the way a site might, and records what a protocol run must keep intact.
 * The sheet, workbook and styles parts are parsed, and SheetEditor works on the sheet in a fixed
 * order: hidden columns, merges, text markers in the cells a site may use, then references to
 * those markers. The references are defined names, formulas, conditional formats, validations, a
 * hyperlink and possibly an anchored drawing shape. Fonts and the default row height change last.
 * The parts are printed back into the package. The resulting SiteEdit lists the markers, the
 * references with the markers each one holds, and a summary for findings.
 */
#include "site_edit.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace workstation::testing {

using platform::sheet::cellName;
using platform::sheet::CellRef;
using platform::sheet::columnName;
using platform::sheet::Range;

namespace {

constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kStylesPart = "xl/styles.xml";
constexpr const char* kDrawingPart = "xl/drawings/drawing1.xml";
// Cells in rows up to the last template row plus this many, and in columns up to the last printed
// column plus the count below, are where markers, merges and formulas are placed.
constexpr int kRowsBelow = 8;     // rows under the template's last one that the site may fill
constexpr int kColumnsRight = 3;  // columns right of the printed ones
constexpr int kLastSheetRow = platform::sheet::kMaxRow;

std::string absolute(CellRef cell)
{
    // Row and column both fixed: B3 gives "$B$3".
    return "$" + columnName(cell.column) + "$" + std::to_string(cell.row);
}

std::string absolute(const Range& range)
{
    const std::string first = absolute(CellRef{range.firstRow, range.firstColumn});
    // One cell gives "$B$3". Larger ranges give "$B$3:$D$5".
    if (range.height() == 1 && range.width() == 1) return first;
    return first + ":" + absolute(CellRef{range.lastRow, range.lastColumn});
}

std::string relative(const Range& range)
{
    return platform::sheet::rangeName(range);
}

pugi::xml_document parse(const std::string& xml)
{
    pugi::xml_document document;
    // Parses with pugixml's default options, which keep element text and attributes but drop
    // declarations and comments.
    document.load_string(xml.c_str(), pugi::parse_default);
    return document;
}

std::string print(const pugi::xml_document& document)
{
    std::ostringstream out;
    // Raw output: no indentation or line breaks are added to the part.
    document.save(out, "", pugi::format_raw);
    return out.str();
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. Text without it is left as it is.
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

// The template's sheet as the edit sees it and changes it.
class SheetEditor {
public:
    // Scans the template once for its last used row and the cells that hold a value. lastRow_
    // stays 1 for an empty sheet.
    SheetEditor(Choices& choices, const std::string& kind, pugi::xml_document& sheet)
        : choices_(choices), sheet_(sheet), lastColumn_(lastPrintedColumn(kind))
    {
        for (pugi::xml_node row : data().children("row"))
            for (pugi::xml_node cell : row.children("c"))
                if (const auto ref = platform::sheet::parseCellName(cell.attribute("r").value())) {
                    lastRow_ = std::max(lastRow_, ref->row);
                    // Only cells with a value or an inline string count as filled. A styled empty
                    // cell stays free.
                    if (cell.child("v") || cell.child("is")) filled_.insert(key(*ref));
                }
    }

    std::string hideColumns();
    std::string mergeAnywhere();
    std::vector<SiteMarker> placeMarkers();
    std::vector<SiteReference> pointAtMarkers(const std::vector<SiteMarker>& markers, pugi::xml_document& workbook);
    std::string setDefaultRowHeight();

private:
    // row * 100000 + column. Columns stay below 100000, so keys are unique: B3 gives 300002.
    static long long key(CellRef cell) { return static_cast<long long>(cell.row) * 100000 + cell.column; }
    pugi::xml_node root() const { return sheet_.child("worksheet"); }
    pugi::xml_node data() const { return root().child("sheetData"); }
    // Before the page's margins, where a worksheet keeps what follows its cells.
    pugi::xml_node appendBeforeMargins(const char* name)
    {
        pugi::xml_node margins = root().child("pageMargins");
        // Sheet parts are ordered, so these blocks go before pageMargins. If there is no
        // pageMargins they go at the end.
        return margins ? root().insert_child_before(name, margins) : root().append_child(name);
    }
    pugi::xml_node rowNode(int row);
    pugi::xml_node cellNode(CellRef cell);
    bool siteMayWrite(CellRef cell) const;
    bool isFree(CellRef cell) const;
    std::optional<CellRef> freeSitePlace();
    void putText(CellRef cell, const std::string& text);
    std::string placeFormula(const Range& range, const std::string& shown);

    Choices& choices_;
    pugi::xml_document& sheet_;
    int lastColumn_;
    int lastRow_ = 1;
    std::set<long long> filled_;
    std::set<int> hiddenColumns_;
    std::vector<Range> merges_;
    int formulas_ = 0;
};

pugi::xml_node SheetEditor::rowNode(int row)
{
    pugi::xml_node before;
    // Rows are taken to be in ascending order. A missing row is inserted before the first higher
    // row, so the order holds: asking for row 4 among rows 2 and 5 puts it before 5.
    for (pugi::xml_node node : data().children("row")) {
        const int r = node.attribute("r").as_int();
        if (r == row) return node;
        if (r > row) {
            before = node;
            break;
        }
    }
    pugi::xml_node made = before ? data().insert_child_before("row", before) : data().append_child("row");
    made.append_attribute("r") = row;
    return made;
}

pugi::xml_node SheetEditor::cellNode(CellRef cell)
{
    pugi::xml_node row = rowNode(cell.row);
    pugi::xml_node before;
    // Cells within a row are kept in column order the same way. A new cell gets only its r
    // attribute.
    for (pugi::xml_node node : row.children("c")) {
        const auto ref = platform::sheet::parseCellName(node.attribute("r").value());
        if (ref && ref->column == cell.column) return node;
        if (ref && ref->column > cell.column) {
            before = node;
            break;
        }
    }
    pugi::xml_node made = before ? row.insert_child_before("c", before) : row.append_child("c");
    made.append_attribute("r") = cellName(cell).c_str();
    return made;
}

// Column A, the columns right of the printed ones and the rows under the template's last row.
bool SheetEditor::siteMayWrite(CellRef cell) const
{
    // With 7 printed columns and a last row of 30: B5 is not allowed, while A5, H5 and B31 are.
    return cell.column == 1 || cell.column > lastColumn_ || cell.row > lastRow_;
}

bool SheetEditor::isFree(CellRef cell) const
{
    // A marker never lands in a hidden column or on a template value. The first cell of a merge is
    // still free, but its other cells are not.
    if (filled_.contains(key(cell)) || hiddenColumns_.contains(cell.column)) return false;
    return std::none_of(merges_.begin(), merges_.end(), [cell](const Range& merge) {
        return merge.contains(cell) && !(merge.firstRow == cell.row && merge.firstColumn == cell.column);
    });
}

std::optional<CellRef> SheetEditor::freeSitePlace()
{
    // Up to 50 random tries within the template's rows plus kRowsBelow and the printed columns
    // plus kColumnsRight. Returns nothing when all fail, and callers then skip that placement.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const CellRef cell{choices_.between(1, lastRow_ + kRowsBelow),
                           choices_.between(1, lastColumn_ + kColumnsRight)};
        if (siteMayWrite(cell) && isFree(cell)) return cell;
    }
    return std::nullopt;
}

void SheetEditor::putText(CellRef cell, const std::string& text)
{
    pugi::xml_node node = cellNode(cell);
    // Children and type are dropped so the cell holds only the new inline string. Its style
    // attribute stays. Marking the cell filled keeps later placements off it.
    node.remove_children();
    node.remove_attribute("t");
    node.append_attribute("t") = "inlineStr";
    node.append_child("is").append_child("t").text() = text.c_str();
    filled_.insert(key(cell));
}

std::string SheetEditor::hideColumns()
{
    // Hides columns in 30 per cent of edits. Otherwise it returns an empty summary and adds
    // nothing.
    if (!choices_.chance(30)) return {};
    pugi::xml_node cols = root().child("cols");
    std::string summary = "hidden columns";
    // One or two columns. The same column can be picked twice and is then listed twice in the
    // summary.
    for (int n = choices_.between(1, 2); n > 0; --n) {
        const int column = choices_.between(1, lastColumn_ + kColumnsRight);
        hiddenColumns_.insert(column);
        summary += " " + columnName(column);
        pugi::xml_node col;
        for (pugi::xml_node node : cols.children("col"))
            if (node.attribute("min").as_int() == column && node.attribute("max").as_int() == column) col = node;
        if (!col) {
            col = cols.append_child("col");
            col.append_attribute("min") = column;
            col.append_attribute("max") = column;
            col.append_attribute("width") = 12;
            col.append_attribute("customWidth") = 1;
        }
        if (!col.attribute("hidden")) col.append_attribute("hidden") = 1;
    }
    // A spreadsheet keeps its columns in order.
    std::vector<pugi::xml_node> sorted(cols.children("col").begin(), cols.children("col").end());
    std::sort(sorted.begin(), sorted.end(), [](pugi::xml_node a, pugi::xml_node b) {
        return a.attribute("min").as_int() < b.attribute("min").as_int();
    });
    // append_move moves each node to the end in sorted order, so the children end up sorted by
    // min.
    for (pugi::xml_node node : sorted)
        cols.append_move(node);
    return summary;
}

// A spreadsheet keeps the merge's first cell and empties the others.
std::string SheetEditor::mergeAnywhere()
{
    // In 70 per cent of edits, 1 to 4 merges; at most 40 tries, so fewer may be made.
    const int count = choices_.chance(70) ? choices_.between(1, 4) : 0;
    for (int attempt = 0; attempt < 40 && static_cast<int>(merges_.size()) < count; ++attempt) {
        const int row = choices_.between(1, lastRow_ + kRowsBelow);
        const int column = choices_.between(1, lastColumn_ + 2);
        // Up to 3 rows and 7 columns, with the last column capped at the printed columns plus
        // kColumnsRight. A start in column 10 with 7 printed columns can only reach column 10,
        // which makes the merge a single cell.
        const Range merge{row, column, row + choices_.between(0, 2),
                          std::min(column + choices_.between(0, 6), lastColumn_ + kColumnsRight)};
        // Single-cell ranges, such as those the cap leaves, are not merges.
        if (merge.height() * merge.width() < 2) continue;
        // Two ranges overlap when their row spans and column spans both intersect. Only merges
        // made here are checked.
        const bool overlaps = std::any_of(merges_.begin(), merges_.end(), [&merge](const Range& other) {
            return merge.firstRow <= other.lastRow && other.firstRow <= merge.lastRow &&
                   merge.firstColumn <= other.lastColumn && other.firstColumn <= merge.lastColumn;
        });
        if (overlaps) continue;
        merges_.push_back(merge);
        for (int r = merge.firstRow; r <= merge.lastRow; ++r)
            for (int c = merge.firstColumn; c <= merge.lastColumn; ++c)
                if ((r != merge.firstRow || c != merge.firstColumn) && filled_.erase(key({r, c})) > 0) {
                    pugi::xml_node node = cellNode({r, c});
                    node.remove_children();
                    node.remove_attribute("t");
                }
    }
    if (merges_.empty()) return {};
    // The mergeCells block is written only when at least one merge was made, with its count set to
    // the number written.
    pugi::xml_node list = appendBeforeMargins("mergeCells");
    std::string summary = "merges";
    for (const Range& merge : merges_) {
        list.append_child("mergeCell").append_attribute("ref") = relative(merge).c_str();
        summary += " " + relative(merge);
    }
    list.append_attribute("count") = static_cast<int>(merges_.size());
    return summary;
}

std::vector<SiteMarker> SheetEditor::placeMarkers()
{
    std::vector<SiteMarker> markers;
    const auto put = [this, &markers](CellRef cell) {
        // Markers are numbered from 1 in placement order. The text and the cell are kept, so rules
        // can look for the text later.
        const std::string text = "Метка " + std::to_string(markers.size() + 1);
        putText(cell, text);
        markers.push_back({text, cell});
    };
    // A site's label in a merge's first cell, where the protocol never writes.
    for (const Range& merge : merges_) {
        const CellRef corner{merge.firstRow, merge.firstColumn};
        // Each merge's first cell gets a marker with even odds, if the site may write there and it
        // is still free.
        if (choices_.chance(50) && siteMayWrite(corner) && isFree(corner)) put(corner);
    }
    // 1 to 8 more markers at random free places. A failed search places none.
    for (int n = choices_.between(1, 8); n > 0; --n)
        if (const auto cell = freeSitePlace()) put(*cell);
    // The sheet's last rows: a protocol that would push the text past the end is refused.
    if (choices_.chance(5)) {
        // Column A of one of the last four sheet rows, in 5 per cent of edits, and only if that
        // cell is free.
        const CellRef cell{kLastSheetRow - choices_.between(0, 3), 1};
        if (isFree(cell)) put(cell);
    }
    return markers;
}

std::string SheetEditor::setDefaultRowHeight()
{
    if (!choices_.chance(25)) return {};
    // 6 to 30 points in half-point steps: 25 gives 12.5.
    const double height = choices_.between(12, 60) / 2.0;
    pugi::xml_node format = root().child("sheetFormatPr");
    format.remove_attribute("defaultRowHeight");
    format.append_attribute("defaultRowHeight") = height;
    char text[32];
    // %g prints 12.5 as "12.5" and 6 as "6".
    std::snprintf(text, sizeof text, "%g", height);
    return std::string("default row height ") + text;
}

SiteReference referenceTo(SiteReference::Kind kind, std::string name, const Range& range,
                          const std::vector<SiteMarker>& markers)
{
    // held lists every marker inside the range, in marker order. first and last name the markers
    // at the range's top-left and bottom-right corners, if any. A range A2:C4 with markers at A2
    // and B3 holds both, has A2's marker first, and has no last.
    SiteReference reference{kind, std::move(name), range, {}, {}, {}};
    for (const SiteMarker& marker : markers) {
        if (!range.contains(marker.cell)) continue;
        reference.held.push_back(marker.text);
        if (marker.cell == CellRef{range.firstRow, range.firstColumn}) reference.first = marker.text;
        if (marker.cell == CellRef{range.lastRow, range.lastColumn}) reference.last = marker.text;
    }
    return reference;
}

std::string SheetEditor::placeFormula(const Range& range, const std::string& shown)
{
    const auto cell = freeSitePlace();
    // No free place means no formula. The empty return tells the caller to skip its reference.
    if (!cell) return {};
    pugi::xml_node node = cellNode(*cell);
    node.remove_children();
    node.remove_attribute("t");
    // t="str" marks a string result. The cached v is the shown text that SavedSheet reads as the
    // cell's text.
    node.append_attribute("t") = "str";
    // One cell gives a plain reference such as "B3". A larger range gives "SUM(B3:D5)".
    const std::string formula = range.height() * range.width() == 1 ? relative(range) : "SUM(" + relative(range) + ")";
    node.append_child("f").text() = formula.c_str();
    node.append_child("v").text() = shown.c_str();
    filled_.insert(key(*cell));
    return formula;
}

std::vector<SiteReference> SheetEditor::pointAtMarkers(const std::vector<SiteMarker>& markers,
                                                       pugi::xml_document& workbook)
{
    std::vector<SiteReference> references;
    if (markers.empty()) return references;
    const auto anyMarker = [&]() { return markers[choices_.between(0, static_cast<int>(markers.size()) - 1)].cell; };
    // A single marker or the range between two markers.
    const auto target = [&]() {
        const CellRef first = anyMarker();
        // Half the time one marker's cell; otherwise the range from it to another random marker,
        // which may be the same one.
        return choices_.chance(50) ? Range::of(first, first) : Range::of(first, anyMarker());
    };

    pugi::xml_node names =
        workbook.child("workbook").insert_child_after("definedNames", workbook.child("workbook").child("sheets"));
    const auto name = [&](const std::string& definedName, const Range& range, bool local) {
        pugi::xml_node node = names.append_child("definedName");
        node.append_attribute("name") = definedName.c_str();
        // localSheetId 0 ties the name to the first sheet, as a print area is.
        if (local) node.append_attribute("localSheetId") = 0;
        node.text() = ("'Лист1'!" + absolute(range)).c_str();
        references.push_back(referenceTo(SiteReference::Kind::DefinedName, definedName, range, markers));
    };
    // A print area in 60 per cent of edits. Its corner is the lowest marker in or right of the
    // last printed column and no lower than lastRow_ + kRowsBelow. No such marker means no print
    // area.
    if (choices_.chance(60)) {
        // From A1 to the lowest marker at or right of the printed columns: all that prints, and that
        // marker at the corner.
        const SiteMarker* corner = nullptr;
        for (const SiteMarker& marker : markers)
            if (marker.cell.column >= lastColumn_ && marker.cell.row <= lastRow_ + kRowsBelow &&
                (corner == nullptr || marker.cell.row > corner->cell.row))
                corner = &marker;
        if (corner != nullptr) name("_xlnm.Print_Area", Range::of({1, 1}, corner->cell), true);
    }
    for (int n = choices_.between(0, 3); n > 0; --n)
        name("Место_" + std::to_string(n), target(), false);
    if (names.empty()) workbook.child("workbook").remove_child(names);

    for (int n = choices_.between(0, 3); n > 0; --n) {
        const Range range = target();
        // formulas_ numbers the shown texts across calls. The same text is the formula's cached
        // value and the reference's name.
        const std::string shown = "Формула " + std::to_string(++formulas_);
        if (!placeFormula(range, shown).empty())
            references.push_back(referenceTo(SiteReference::Kind::Formula, shown, range, markers));
    }
    const int formats = choices_.between(0, 2);
    for (int n = 1; n <= formats; ++n) {
        const Range range = target();
        pugi::xml_node format = appendBeforeMargins("conditionalFormatting");
        format.append_attribute("sqref") = relative(range).c_str();
        pugi::xml_node rule = format.append_child("cfRule");
        rule.append_attribute("type") = "expression";
        // Priorities run from 1 upward, in the order the formats are added, which is the order
        // SavedSheet lists them.
        rule.append_attribute("priority") = n;
        // The rule tests the range's first cell with a relative reference.
        rule.append_child("formula").text() = ("LEN(" + cellName({range.firstRow, range.firstColumn}) + ")>0").c_str();
        references.push_back(referenceTo(SiteReference::Kind::ConditionalFormat, std::to_string(n), range, markers));
    }
    if (choices_.chance(50)) {
        pugi::xml_node validations = appendBeforeMargins("dataValidations");
        const int count = choices_.between(1, 2);
        // The count attribute matches the one or two validations added below. Each validation is
        // keyed by its own prompt.
        validations.append_attribute("count") = count;
        for (int n = 1; n <= count; ++n) {
            const Range range = target();
            const std::string prompt = "Проверка " + std::to_string(n);
            pugi::xml_node validation = validations.append_child("dataValidation");
            validation.append_attribute("type") = "textLength";
            validation.append_attribute("operator") = "greaterThan";
            validation.append_attribute("allowBlank") = 1;
            validation.append_attribute("showInputMessage") = 1;
            validation.append_attribute("prompt") = prompt.c_str();
            validation.append_attribute("sqref") = relative(range).c_str();
            validation.append_child("formula1").text() = "0";
            references.push_back(referenceTo(SiteReference::Kind::DataValidation, prompt, range, markers));
        }
    }
    if (choices_.chance(50)) {
        pugi::xml_node links = appendBeforeMargins("hyperlinks");
        // One hyperlink on a marker's cell, pointing inside the workbook at A1 rather than at a
        // file.
        const CellRef cell = anyMarker();
        const std::string display = "Ссылка 1";
        pugi::xml_node link = links.append_child("hyperlink");
        link.append_attribute("ref") = cellName(cell).c_str();
        link.append_attribute("location") = "'Лист1'!A1";
        link.append_attribute("display") = display.c_str();
        references.push_back(referenceTo(SiteReference::Kind::Hyperlink, display, Range::of(cell, cell), markers));
    }
    return references;
}

// A drawing with one shape whose corner is anchored at a marker, as a site's logo or signature is.
std::optional<SiteReference> anchorShape(Choices& choices, const std::vector<SiteMarker>& markers,
                                         platform::sheet::Package& package, pugi::xml_document& sheet)
{
    // With at least one marker, a shape in 40 per cent of edits.
    if (markers.empty() || !choices.chance(40)) return std::nullopt;
    const CellRef cell = markers[choices.between(0, static_cast<int>(markers.size()) - 1)].cell;
    const std::string name = "Рисунок 1";
    package.parts.push_back(
        {kDrawingPart,
         "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><xdr:oneCellAnchor><xdr:from><xdr:col>" +
             std::to_string(cell.column - 1) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
             std::to_string(cell.row - 1) +
             "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"914400\" cy=\"457200\"/>"
             "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"" +
             name +
             "\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr>"
             "</xdr:sp><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>"});
    package.parts.push_back({"xl/worksheets/_rels/sheet1.xml.rels",
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rIdDrawing1\" "
                             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing\" "
                             "Target=\"../drawings/drawing1.xml\"/></Relationships>"});
    // Registers the drawing's content type by inserting an override before the closing </Types>
    // tag.
    replaceOnce(package.find("[Content_Types].xml")->bytes, "</Types>",
                "<Override PartName=\"/xl/drawings/drawing1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/></Types>");
    pugi::xml_node root = sheet.child("worksheet");
    // The drawing element's r:id needs the relationships namespace on the worksheet, so it is
    // declared when missing.
    if (!root.attribute("xmlns:r"))
        root.append_attribute("xmlns:r") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    root.append_child("drawing").append_attribute("r:id") = "rIdDrawing1";
    return referenceTo(SiteReference::Kind::Anchor, name, Range::of(cell, cell), markers);
}

// The template's fonts: one size for all or each its own, bold, another family.
std::string editFonts(Choices& choices, pugi::xml_document& styles)
{
    // Changes the fonts in half of the edits. All fonts get the chosen family.
    if (!choices.chance(50)) return {};
    static const char* const kFamilies[] = {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"};
    const bool oneSize = choices.chance(50);
    const int size = choices.between(8, 20);
    const bool bold = choices.chance(20);
    const char* family = kFamilies[choices.between(0, 3)];
    std::string summary = std::string("fonts ") + family;
    for (pugi::xml_node font : styles.child("styleSheet").child("fonts").children("font")) {
        // Either the one size chosen above or a size of each font's own, from 8 to 20.
        const int own = oneSize ? size : choices.between(8, 20);
        // pugixml ignores assignment to an attribute that is not there, so a font without sz or
        // name keeps its own. The summary still lists the chosen size.
        font.child("sz").attribute("val") = own;
        font.child("name").attribute("val") = family;
        // Adds b only where there is none. An existing b is left as it is.
        if (bold && !font.child("b")) font.prepend_child("b");
        summary += " " + std::to_string(own) + (bold ? "b" : "");
    }
    return summary;
}

void join(std::string& summary, const std::string& part)
{
    if (part.empty()) return;
    // Parts are joined with "; " and empty parts are skipped, so a step that did nothing leaves no
    // trace.
    summary += (summary.empty() ? "" : "; ") + part;
}

}  // namespace

int lastPrintedColumn(const std::string& kind)
{
    // KTPR prints through column H, every other kind through G.
    return kind == "ktpr" ? 8 : 7;
}

SiteEdit editAsASite(Choices& choices, const std::string& kind, platform::sheet::Package& package)
{
    // All three parts are dereferenced without a check, so the package must hold them.
    pugi::xml_document sheet = parse(package.find(kSheetPart)->bytes);
    pugi::xml_document workbook = parse(package.find(kWorkbookPart)->bytes);
    pugi::xml_document styles = parse(package.find(kStylesPart)->bytes);
    SheetEditor editor(choices, kind, sheet);
    SiteEdit edit;
    // The order matters. Hidden columns and merges come before markers so isFree avoids them, and
    // markers come before anything that points at them.
    join(edit.summary, editor.hideColumns());
    join(edit.summary, editor.mergeAnywhere());
    edit.markers = editor.placeMarkers();
    for (const SiteMarker& marker : edit.markers)
        join(edit.summary, marker.text + " at " + cellName(marker.cell));
    edit.references = editor.pointAtMarkers(edit.markers, workbook);
    // The shape edits the parsed sheet, so it must come before the sheet is printed back below.
    if (auto anchor = anchorShape(choices, edit.markers, package, sheet)) edit.references.push_back(*anchor);
    for (const SiteReference& reference : edit.references)
        join(edit.summary, describe(reference));
    join(edit.summary, editor.setDefaultRowHeight());
    join(edit.summary, editFonts(choices, styles));
    package.find(kSheetPart)->bytes = print(sheet);
    package.find(kWorkbookPart)->bytes = print(workbook);
    package.find(kStylesPart)->bytes = print(styles);
    return edit;
}

std::optional<Range> sheetReference(const std::string& text)
{
    const std::string prefix = "'Лист1'!";
    // Drops the sheet prefix if present and every '$': "'Лист1'!$A$1:$H$12" gives "A1:H12".
    std::string rest = text.starts_with(prefix) ? text.substr(prefix.size()) : text;
    rest.erase(std::remove(rest.begin(), rest.end(), '$'), rest.end());
    return platform::sheet::parseRangeName(rest);
}

std::string describe(const SiteReference& reference)
{
    static const char* const kKinds[] = {"defined name",    "formula",   "conditional format",
                                         "data validation", "hyperlink", "anchored shape"};
    // Indexed by the kind's numeric value. A formula reference reads like "formula Формула 1 at
    // B3:D5".
    return std::string(kKinds[static_cast<int>(reference.kind)]) + " " + reference.name + " at " +
           relative(reference.range);
}

}  // namespace workstation::testing
