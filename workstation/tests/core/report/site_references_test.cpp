// A site's references into its template follow the cells the protocol moves: names, the printed
// area, formulas, conditional formats, data validations, hyperlinks and pictures. The site marks
// cells with texts of its own; after protocols of generated sizes every reference still points at
// the cell with its mark, a range still covers the marks it covered, a reference to a removed mark
// is gone or "#REF!", and what the template holds that the protocol cannot move refuses it in
// Russian before any file is written.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/report/protocol_messages.h"
#include "edited_template.h"
#include "latin_words.h"

namespace workstation::testing {
namespace {

using platform::sheet::CellRef;
using platform::sheet::Package;
using platform::sheet::Range;

// A cell the site writes or takes over in the template, with the text that identifies it once the
// protocol has moved it; the checks look a mark up by this text alone.
struct Mark {
    CellRef cell;
    std::string text;
};

// Gives, per protocol kind, the template rows the test turns into marks. labelRows[1] also starts
// the block, so the block runs from B22 to G42 for resistance and from B20 to F45 for KTPR.
struct Layout {
    const char* kind;
    int lastRow;                    // the template's last row, the printed area's end
    std::vector<int> labelRows;     // column B rows of the template's own labels the protocol leaves
    std::pair<int, int> pointRows;  // column B labels made the site's own: the point blocks
};

const Layout kLayouts[] = {
    {"resistance", 42, {16, 22, 23, 28, 31, 35}, {24, 27}},
    {"thermocouple", 56, {16, 22, 23, 49}, {24, 47}},
    {"current", 56, {16, 22, 23, 49}, {24, 47}},
    {"ktpr", 45, {14, 20, 21, 26, 29, 39}, {22, 25}},
};

// These column A rows are marked "Метка A<row>". Rows beyond a layout's lastRow are skipped, so
// resistance (42) leaves out 44, 48, 50 and 55, and KTPR (45) leaves out 48, 50 and 55.
constexpr int kSiteRows[] = {3, 9, 12, 14, 15, 16, 17, 19, 20, 21, 23, 25, 30, 36, 40, 44, 48, 50, 55};
// This is the drawing part the site adds; expectAnchors reads it back from the saved package under
// the same name.
constexpr const char* kDrawingPart = "xl/drawings/drawing1.xml";

// Gives the relative cell name, e.g. "B24"; fixed below gives the absolute "$B$24".
std::string name(CellRef cell)
{
    return platform::sheet::cellName(cell);
}

std::string fixed(CellRef cell)
{
    return "$" + platform::sheet::columnName(cell.column) + "$" + std::to_string(cell.row);
}

// Finds the sheetData row numbered row, or inserts a new one before the first row with a higher
// number, so rows stay in ascending order. With rows 1 and 5 present, row 3 goes between them; a
// row past all of them is appended.
pugi::xml_node rowNode(pugi::xml_node data, int row)
{
    for (pugi::xml_node node : data.children("row")) {
        const int r = node.attribute("r").as_int();
        if (r == row) return node;
        if (r > row) {
            pugi::xml_node added = data.insert_child_before("row", node);
            added.append_attribute("r").set_value(row);
            return added;
        }
    }
    pugi::xml_node added = data.append_child("row");
    added.append_attribute("r").set_value(row);
    return added;
}

// The cell, made where the row's order puts it.
pugi::xml_node cellNode(pugi::xml_node data, CellRef cell)
{
    pugi::xml_node row = rowNode(data, cell.row);
    // Cells are matched by the column of their "r" name. A cell whose name does not parse is
    // passed over, and a new cell goes before the first one further right.
    for (pugi::xml_node node : row.children("c")) {
        const auto at = platform::sheet::parseCellName(node.attribute("r").value());
        if (at && at->column == cell.column) return node;
        if (at && at->column > cell.column) {
            pugi::xml_node added = row.insert_child_before("c", node);
            added.append_attribute("r").set_value(name(cell).c_str());
            return added;
        }
    }
    pugi::xml_node added = row.append_child("c");
    added.append_attribute("r").set_value(name(cell).c_str());
    return added;
}

// Replaces whatever the cell held, whether value, formula or string, with an inline string,
// keeping its other attributes such as its style. "t" is removed before it is added so the cell
// never carries two.
void setText(pugi::xml_node data, CellRef cell, const std::string& text)
{
    pugi::xml_node node = cellNode(data, cell);
    node.remove_children();
    node.remove_attribute("t");
    node.append_attribute("t").set_value("inlineStr");
    node.append_child("is").append_child("t").text().set(text.c_str());
}

// Joins the inline text: a <t> child taken directly, or the <t> inside each rich-text run. A cell
// holding its text another way reads as "", and a missing cell is created by cellNode.
std::string textOf(pugi::xml_node data, CellRef cell)
{
    std::string text;
    for (pugi::xml_node t : cellNode(data, cell).child("is").children())
        text += std::string(t.name()) == "t" ? t.text().get() : t.child("t").text().get();
    return text;
}

// Writes the document as one unindented string; the declaration comes back only because edit loads
// with parse_declaration.
std::string saved(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return out.str();
}

// Inserts text before the first of places, tried in order, that occurs in xml; a sheet without
// printOptions takes it before pageMargins. If none occurs, the test fails and xml stays as it
// was.
void insertBefore(std::string& xml, const std::vector<std::string>& places, const std::string& text)
{
    for (const std::string& place : places) {
        const std::size_t at = xml.find(place);
        if (at != std::string::npos) {
            xml.insert(at, text);
            return;
        }
    }
    ADD_FAILURE() << "no place for " << text;
}

// Adds the part and declares its content type with an Override in [Content_Types].xml, so the
// package lists a type for the new part.
void addPart(Package& package, const std::string& partName, const std::string& type, const std::string& bytes)
{
    package.parts.push_back({partName, bytes});
    std::string& types = package.find("[Content_Types].xml")->bytes;
    replaceOnce(types, "</Types>", "<Override PartName=\"/" + partName + "\" ContentType=\"" + type + "\"/></Types>");
}

// The site's template: its marks, and every kind of reference to each of them.
struct SiteTemplate {
    // mark fills this in one fixed order; every formula, name, reference and anchor repeats that
    // order, and the checks pair against it by position.
    std::vector<Mark> marks;
    Range block;  // a range of the site's formula and name over the results

    // Edits the template in two passes. Marks and formulas are made through the parsed sheet,
    // which is then written back as text so the references and the drawing element can be inserted
    // as raw XML at their places. The r prefix is declared when absent because <drawing r:id> uses
    // it. The drawing and the names go into their own parts last.
    void edit(Package& package, const Layout& layout)
    {
        std::string& sheetXml = package.find("xl/worksheets/sheet1.xml")->bytes;
        pugi::xml_document sheet;
        ASSERT_TRUE(sheet.load_string(sheetXml.c_str(), pugi::parse_default | pugi::parse_declaration));
        pugi::xml_node data = sheet.child("worksheet").child("sheetData");
        mark(data, layout);
        writeFormulas(data);
        sheetXml = saved(sheet);
        // In a worksheet's element order, conditional formats, validations and hyperlinks come
        // before printOptions, pageMargins and pageSetup, hence these three places.
        insertBefore(sheetXml, {"<printOptions", "<pageMargins", "<pageSetup"}, sheetReferences());
        insertBefore(sheetXml, {"</worksheet>"}, "<drawing r:id=\"rIdMarks\"/>");
        if (sheetXml.find("xmlns:r=") == std::string::npos) {
            replaceOnce(sheetXml, "<worksheet ",
                        "<worksheet xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" ");
        }
        addDrawing(package);
        addNames(package, layout);
    }

    // Makes three sets of marks: site texts in column A, the template's own labels in column B
    // taken as they stand, and the point-block labels given the suffix " №<row>" so each is
    // distinct. For resistance that is 15 column A marks, six labels, and B24 to B27.
    void mark(pugi::xml_node data, const Layout& layout)
    {
        for (int row : kSiteRows) {
            if (row > layout.lastRow) continue;
            const CellRef cell{row, 1};
            marks.push_back({cell, "Метка " + name(cell)});
            setText(data, cell, marks.back().text);
        }
        for (int row : layout.labelRows)
            marks.push_back({{row, 2}, textOf(data, {row, 2})});
        for (int row = layout.pointRows.first; row <= layout.pointRows.second; ++row) {
            const CellRef cell{row, 2};
            marks.push_back({cell, textOf(data, cell) + " №" + std::to_string(row)});
            setText(data, cell, marks.back().text);
        }
        // Within the columns the protocol moves: a KTPR protocol moves its rows in B to F only.
        block = {layout.labelRows[1], 2, layout.lastRow, std::string_view(layout.kind) == "ktpr" ? 6 : 7};
    }

    // I1: the marks relative, I2: fixed, I3: with the sheet's name, I4: a sum over the block.
    void writeFormulas(pugi::xml_node data) const
    {
        // Each of the first three formulas joins every mark with "&", as "A3&A9&...",
        // "$A$3&$A$9&..." and "'Лист1'!A3&...", so one formula holds a reference to each mark in
        // marks' order.
        std::string relative, absolute, qualified;
        for (const Mark& m : marks) {
            const std::string joint = relative.empty() ? "" : "&";
            relative += joint + name(m.cell);
            absolute += joint + fixed(m.cell);
            qualified += joint + "'Лист1'!" + name(m.cell);
        }
        const std::string formulas[] = {relative, absolute, qualified,
                                        "COUNTA(" + platform::sheet::rangeName(block) + ")"};
        // I1 to I4 are row i + 1 in column 9, to the right of the block's last column.
        for (int i = 0; i < 4; ++i)
            cellNode(data, {i + 1, 9}).append_child("f").text().set(formulas[i].c_str());
    }

    // Writes three references per mark. The conditional format's range and LEN formula both name
    // the cell; the list validation's range is the cell and its source is the fixed form; the
    // hyperlink runs from the cell to itself. "&gt;" is the ">" of LEN(...)>0 escaped in XML, and
    // the validations' count equals marks.size().
    std::string sheetReferences() const
    {
        std::string formats, validations, links;
        for (const Mark& m : marks) {
            formats += "<conditionalFormatting sqref=\"" + name(m.cell) +
                       "\"><cfRule type=\"expression\" priority=\"1\"><formula>LEN(" + name(m.cell) +
                       ")&gt;0</formula></cfRule></conditionalFormatting>";
            validations += "<dataValidation type=\"list\" sqref=\"" + name(m.cell) + "\"><formula1>" + fixed(m.cell) +
                           "</formula1></dataValidation>";
            links += "<hyperlink ref=\"" + name(m.cell) + "\" location=\"'Лист1'!" + name(m.cell) + "\"/>";
        }
        return formats + "<dataValidations count=\"" + std::to_string(marks.size()) + "\">" + validations +
               "</dataValidations><hyperlinks>" + links + "</hyperlinks>";
    }

    // Writes one oneCellAnchor per mark at its cell. xdr:col and xdr:row count from zero, so a
    // mark at B24 is written as column 1, row 23. Shape ids start at 2 and rise by one. The
    // sheet's relationships part links rIdMarks, the id that edit gives the <drawing> element, to
    // this drawing.
    void addDrawing(Package& package) const
    {
        std::string anchors;
        int id = 2;
        for (const Mark& m : marks) {
            anchors += "<xdr:oneCellAnchor><xdr:from><xdr:col>" + std::to_string(m.cell.column - 1) +
                       "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(m.cell.row - 1) +
                       "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"90000\" cy=\"90000\"/>"
                       "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"" +
                       std::to_string(id++) +
                       "\" name=\"Метка\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr/></xdr:sp><xdr:clientData/>"
                       "</xdr:oneCellAnchor>";
        }
        addPart(package, kDrawingPart, "application/vnd.openxmlformats-officedocument.drawing+xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<xdr:wsDr "
                "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
                    anchors + "</xdr:wsDr>");
        package.parts.push_back(
            {"xl/worksheets/_rels/sheet1.xml.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rIdMarks\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing\" "
             "Target=\"../drawings/drawing1.xml\"/></Relationships>"});
    }

    // Writes four names. The print area A1:G<lastRow> and "Метки_листа" are local to sheet 0, and
    // "Блок" spans the block. "Метки" lists every mark with the quoted sheet name, while
    // "Метки_листа" uses it unquoted, so both spellings are followed. The names go right after
    // </sheets>, where definedNames follows in the workbook.
    void addNames(Package& package, const Layout& layout) const
    {
        std::string all, local;
        for (const Mark& m : marks) {
            all += (all.empty() ? "" : ",") + std::string("'Лист1'!") + fixed(m.cell);
            local += (local.empty() ? "" : ",") + std::string("Лист1!") + fixed(m.cell);
        }
        const std::string names =
            "<definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'Лист1'!$A$1:$G$" +
            std::to_string(layout.lastRow) + "</definedName><definedName name=\"Блок\">'Лист1'!" +
            platform::sheet::rangeName(block) + "</definedName><definedName name=\"Метки\">" + all +
            "</definedName><definedName name=\"Метки_листа\" localSheetId=\"0\">" + local +
            "</definedName></definedNames>";
        replaceOnce(package.find("xl/workbook.xml")->bytes, "</sheets>", "</sheets>" + names);
    }
};

// A reference as written, its sheet's name and "$" signs taken off; none for "#REF!".
std::optional<Range> rangeOf(std::string reference)
{
    // The last "!" splits sheet from cell, so "'Лист1'!$B$24" gives "B24". A reference ending in
    // "#REF!" is left whole, so it does not parse.
    if (const std::size_t bang = reference.rfind('!'); bang != std::string::npos && !reference.ends_with("#REF!")) {
        reference = reference.substr(bang + 1);
    }
    std::erase(reference, '$');
    return platform::sheet::parseRangeName(reference);
}

// Keeps empty parts: "A&&B" gives three parts and "" gives one. The count is always separators
// plus one, which expectEachAt compares with the marks.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Indexes the saved sheet by text: every filled cell goes under its text, so a mark is found
// wherever the protocol moved it. It holds saved and marks by reference, so both must outlive it,
// as they do in expectFollowed.
class SavedMarks {
public:
    SavedMarks(const Saved& saved, const std::vector<Mark>& marks) : saved_(saved), marks_(marks)
    {
        for (CellRef cell : saved.sheet->filledCells())
            at_[saved.sheet->text(cell)].push_back(cell);
    }

    // The marks that still stand somewhere; a removed one stands nowhere.
    bool stands(const Mark& m) const { return at_.count(m.text) != 0; }
    std::vector<Mark> standing() const
    {
        std::vector<Mark> left;
        std::copy_if(marks_.begin(), marks_.end(), std::back_inserter(left), [&](const Mark& m) { return stands(m); });
        return left;
    }

    // A single-cell reference to the mark: at a cell with its text, or "#REF!" when it stands nowhere.
    void expectAt(const std::string& reference, const Mark& m, const std::string& what) const
    {
        SCOPED_TRACE(what + " for \"" + m.text + "\" at " + name(m.cell) + ": " + reference);
        if (!stands(m)) {
            EXPECT_TRUE(reference.ends_with("#REF!"));
            return;
        }
        const auto range = rangeOf(reference);
        ASSERT_TRUE(range.has_value());
        // The reference must be a single cell, height times width 1, and the cell at its corner
        // must show the mark's text.
        EXPECT_EQ(range->height() * range->width(), 1);
        EXPECT_EQ(saved_.sheet->text({range->firstRow, range->firstColumn}), m.text);
    }

    // The range covers every cell of a mark it covered in the template, and no other mark's.
    void expectCovers(const std::string& reference, const Range& before, const std::string& what) const
    {
        // For each cell now holding a mark's text, the range must contain it exactly when the
        // block contained the mark's template cell. With block B22:G42 and a line inserted above
        // row 22, the label that moved to B23 must still be covered.
        SCOPED_TRACE(what + ": " + reference);
        const auto range = rangeOf(reference);
        ASSERT_TRUE(range.has_value());
        for (const Mark& m : marks_) {
            for (CellRef cell : cellsOf(m))
                EXPECT_EQ(range->contains(cell), before.contains(m.cell)) << m.text << " at " << name(cell);
        }
    }

    // Returns every cell with the mark's text; the list is empty for a removed mark, which then
    // asks nothing of a range.
    std::vector<CellRef> cellsOf(const Mark& m) const
    {
        const auto found = at_.find(m.text);
        return found == at_.end() ? std::vector<CellRef>{} : found->second;
    }

private:
    const Saved& saved_;
    const std::vector<Mark>& marks_;
    // Maps each text to the cells holding it, in filledCells' order.
    std::map<std::string, std::vector<CellRef>> at_;
};

// Parses sheetXml afresh on each call. local-name() matches the f element whatever prefix the
// saved sheet gives it, and a cell with no formula yields "".
std::string formulaIn(const Saved& saved, CellRef cell)
{
    pugi::xml_document sheet;
    sheet.load_string(saved.sheetXml.c_str());
    const pugi::xpath_node node = sheet.select_node(("//c[@r='" + name(cell) + "']/*[local-name()='f']").c_str());
    return node.node().text().get();
}

// Maps each name to its reference text; a name given twice keeps its last reference.
std::map<std::string, std::string> namesIn(const Saved& saved)
{
    pugi::xml_document book;
    book.load_string(saved.package.find("xl/workbook.xml")->bytes.c_str());
    std::map<std::string, std::string> names;
    for (pugi::xml_node node : book.child("workbook").child("definedNames").children("definedName"))
        names[node.attribute("name").value()] = node.text().get();
    return names;
}

// Pairs the i-th reference with the i-th mark, so the references must come in the marks' order. A
// count mismatch fails and returns before any pairing.
void expectEachAt(const SavedMarks& saved, const std::vector<std::string>& references, const std::string& what,
                  const std::vector<Mark>& marks)
{
    ASSERT_EQ(references.size(), marks.size()) << what;
    for (std::size_t i = 0; i < marks.size(); ++i)
        saved.expectAt(references[i], marks[i], what);
}

// The sheet's own ranges: those of removed marks went, the others stand in the marks' order.
void expectSheetRanges(const Saved& saved, const SavedMarks& marks)
{
    pugi::xml_document sheet;
    sheet.load_string(saved.sheetXml.c_str());
    pugi::xml_node worksheet = sheet.child("worksheet");
    std::vector<std::string> formats, formatFormulas, validations, validationFormulas, links, linkPlaces;
    for (pugi::xml_node format : worksheet.children("conditionalFormatting")) {
        formats.push_back(format.attribute("sqref").value());
        const std::string formula = format.child("cfRule").child("formula").text().get();
        // The formula is "LEN(<cell>)>0"; substr(4, find(')') - 4) keeps what lies between "LEN("
        // and the first ")", so "LEN(B25)>0" gives "B25".
        formatFormulas.push_back(formula.substr(4, formula.find(')') - 4));
    }
    for (pugi::xml_node validation : worksheet.child("dataValidations").children("dataValidation")) {
        validations.push_back(validation.attribute("sqref").value());
        validationFormulas.push_back(validation.child("formula1").text().get());
    }
    for (pugi::xml_node link : worksheet.child("hyperlinks").children("hyperlink")) {
        links.push_back(link.attribute("ref").value());
        linkPlaces.push_back(link.attribute("location").value());
    }
    // The lists are compared with the standing marks only, so expectAt never takes its "#REF!"
    // branch here.
    const std::vector<Mark> standing = marks.standing();
    expectEachAt(marks, formats, "conditional format", standing);
    expectEachAt(marks, formatFormulas, "conditional format's formula", standing);
    expectEachAt(marks, validations, "data validation", standing);
    expectEachAt(marks, validationFormulas, "data validation's list", standing);
    expectEachAt(marks, links, "hyperlink", standing);
    expectEachAt(marks, linkPlaces, "hyperlink's place", standing);
}

// Turns each anchor's zero-based row and column back into a cell name by adding 1; pictures of
// removed marks are expected gone. The anchors are found by the prefixed name "xdr:oneCellAnchor"
// as written.
void expectAnchors(const Saved& saved, const SavedMarks& marks)
{
    pugi::xml_document drawing;
    drawing.load_string(saved.package.find(kDrawingPart)->bytes.c_str());
    std::vector<std::string> anchors;
    for (pugi::xml_node anchor : drawing.document_element().children("xdr:oneCellAnchor")) {
        pugi::xml_node from = anchor.child("xdr:from");
        anchors.push_back(name({from.child("xdr:row").text().as_int() + 1, from.child("xdr:col").text().as_int() + 1}));
    }
    expectEachAt(marks, anchors, "picture", marks.standing());
}

// Runs the checks in turn: the saved sheet and its problem list; the three formulas and the names
// over all marks; the sum and the block name over the block; the print area; then the sheet's own
// ranges and the pictures.
void expectFollowed(const Saved& saved, const SiteTemplate& site)
{
    ASSERT_NE(saved.sheet, nullptr);
    EXPECT_EQ(saved.problems, std::vector<std::string>{});
    const SavedMarks marks(saved, site.marks);
    for (int i = 1; i <= 3; ++i)
        expectEachAt(marks, split(formulaIn(saved, {i, 9}), '&'), "formula I" + std::to_string(i), site.marks);
    const std::string sum = formulaIn(saved, {4, 9});
    // The I4 formula is "COUNTA(<range>)"; substr(7, size - 8) drops the seven characters of
    // "COUNTA(" and the final ")", so "COUNTA(B23:G43)" gives "B23:G43".
    marks.expectCovers(sum.substr(7, sum.size() - 8), site.block, "sum over the block");

    const auto names = namesIn(saved);
    expectEachAt(marks, split(names.at("Метки"), ','), "name", site.marks);
    expectEachAt(marks, split(names.at("Метки_листа"), ','), "sheet's name", site.marks);
    marks.expectCovers(names.at("Блок"), site.block, "name of the block");
    // Every line of the protocol prints.
    const auto printed = rangeOf(names.at("_xlnm.Print_Area"));
    ASSERT_TRUE(printed.has_value());
    // Every filled cell in columns A to G must lie in the print area, so a protocol longer than
    // the template must stretch the area with it.
    for (CellRef cell : saved.sheet->filledCells()) {
        if (cell.column <= 7) {
            EXPECT_TRUE(printed->contains(cell)) << name(cell) << " is not printed";
        }
    }
    expectSheetRanges(saved, marks);
    expectAnchors(saved, marks);
}

// Turns a pt100 into the kind's transducer. For thermocouple and current, the type, nshIndex and
// range change, and the readings are replaced by points random values in 4 to 20. Resistance and
// KTPR keep pt100's readings; at 3 points the last one is repeated as a third.
Transducer transducerOf(const char* kind, int channel, int points, std::mt19937& random)
{
    Transducer t = pt100(channel, QStringLiteral("2026-%1").arg(channel));
    if (std::string(kind) == "thermocouple") {
        t.sensorType = SensorThermocouple;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("1000");
    } else if (std::string(kind) == "current") {
        t.sensorType = SensorCurrent;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("100");
    }
    std::uniform_real_distribution<double> value(4.0, 20.0);
    if (std::string(kind) != "resistance" && std::string(kind) != "ktpr") {
        t.values.clear();
        for (int j = 0; j < points; ++j)
            t.values.push_back(value(random));
    } else if (points == 3) {
        t.values.push_back(t.values.back());
    }
    return t;
}

// A protocol of generated size: points, transducers, one or two reference thermometers and
// information lines, within what the kind accepts.
Verification generated(const char* kind, std::mt19937& random)
{
    // Draws a uniform integer from low to high, both included.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::string k = kind;
    // Resistance always has 2 points, KTPR 2 or 3, and the other kinds 2 to 60. KTPR always has
    // two transducers, the others 1 to 4.
    const int points = k == "resistance" ? 2 : k == "ktpr" ? pick(2, 3) : pick(2, 60);
    const int transducers = k == "ktpr" ? 2 : pick(1, 4);
    std::vector<long double> trefs;
    for (int j = 0; j < points; ++j)
        trefs.push_back(points == 2 && j == 1 ? 100.0L : 100.0L * j / std::max(1, points - 1));
    std::vector<Transducer> list;
    for (int c = 0; c < transducers; ++c)
        list.push_back(transducerOf(kind, c, points, random));
    std::vector<int> references;
    // Half the time there are two reference thermometers, the first point on reference 0 and the
    // rest on 1. Otherwise refIndices stays empty, which the trace reports as one reference.
    if (pick(0, 1) == 1) {
        for (int j = 0; j < points; ++j)
            references.push_back(j == 0 ? 0 : 1);
    }
    QString info;
    const int lines = pick(0, 3);
    // Writes 0 to 3 lines, as "|сведения 1|сведения 2|"; with none the text stays empty, without
    // bars.
    for (int i = 0; i < lines; ++i)
        info += QStringLiteral("|сведения %1").arg(i + 1);
    if (lines > 0) info += QLatin1Char('|');
    return {std::move(trefs), std::move(list), k == "ktpr", std::move(info), std::move(references)};
}

TEST(SiteReferencesTest, EveryReferenceOfTheSiteFollowsItsMarkOverGeneratedProtocols)
{
    // The seed is fixed, so every run generates the same 24 protocols; trial % 4 cycles through
    // the kinds, six trials each.
    std::mt19937 random(20261215);
    for (int trial = 0; trial < 24; ++trial) {
        const Layout& layout = kLayouts[trial % 4];
        const Verification verification = generated(layout.kind, random);
        SCOPED_TRACE(std::string(layout.kind) + " trial " + std::to_string(trial) + ": " +
                     std::to_string(verification.trefs.size()) + " points, " +
                     std::to_string(verification.transducers.size()) + " transducers, information \"" +
                     verification.additionalInfo.toStdString() + "\", " +
                     (verification.refIndices.empty() ? "one reference" : "two references"));
        // The edit lambda captures site by reference and fills its marks and block while
        // protocolFromBook builds the template, so expectFollowed can check against them
        // afterwards.
        SiteTemplate site;
        const Saved saved = protocolFromBook(
            layout.kind, [&](Package& package) { site.edit(package, layout); }, verification);
        expectFollowed(saved, site);
    }
}

// Describes a template obstacle: the edit that plants it and the exact refusal the protocol must
// give.
struct ObstacleCase {
    const char* name;
    BookEdit edit;
    QString expected;  // the refusal's text after "Ошибка! Не удалось заполнить протокол: "
    QStringList names;  // names and paths the message may carry in Latin letters
};

// Adds the part and a relationships part that links it to the sheet as rIdSite. The target is
// relative to xl/worksheets, so partName loses its "xl/": "xl/tables/table1.xml" becomes
// "../tables/table1.xml".
BookEdit withPart(std::string relationType, std::string partName, std::string contentType, std::string bytes)
{
    return [=](Package& package) {
        addPart(package, partName, contentType, bytes);
        package.parts.push_back(
            {"xl/worksheets/_rels/sheet1.xml.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rIdSite\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                 relationType + "\" Target=\"../" + partName.substr(3) + "\"/></Relationships>"});
    };
}

// Appends raw rows just before </sheetData>, after every row the template lists.
BookEdit withCells(std::string rows)
{
    return [rows](Package& package) {
        replaceOnce(package.find("xl/worksheets/sheet1.xml")->bytes, "</sheetData>", rows + "</sheetData>");
    };
}

// The resistance protocol with two reference thermometers inserts cells A16:G16 and moves what
// stands there and below; a thermocouple protocol of two points removes B24:G39.
TEST(SiteReferencesTest, WhatCannotFollowTheCellsRefusesTheProtocolInRussian)
{
    // In RangePartlyBesideTheMovedCells and ArrayCut the ranges reach column H, past the G where
    // the inserted cells end, so an insertion would move only part of them.
    const ObstacleCase cases[] = {
        {"Table",
         withPart("table", "xl/tables/table1.xml",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
                  "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"1\" "
                  "name=\"Т1\" displayName=\"Т1\" ref=\"B22:G30\"><tableColumns count=\"1\"><tableColumn "
                  "id=\"1\" name=\"А\"/></tableColumns></table>"),
         QStringLiteral("таблицу в ячейках B22:G30 (часть xl/tables/table1.xml) нельзя сдвинуть вместе с ячейками"),
         {QStringLiteral("xl/tables/table1.xml")}},
        {"Comment",
         withPart("comments", "xl/comments1.xml",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml",
                  "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><authors>"
                  "<author>А</author></authors><commentList><comment ref=\"B35\" authorId=\"0\"><text><t>"
                  "проверить</t></text></comment></commentList></comments>"),
         QStringLiteral("примечание к ячейке B35 (часть xl/comments1.xml) нельзя сдвинуть вместе с ячейками"),
         {QStringLiteral("xl/comments1.xml")}},
        {"PivotTable",
         withPart("pivotTable", "xl/pivotTables/pivotTable1.xml",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml",
                  "<pivotTableDefinition xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                  "main\" name=\"С1\" cacheId=\"1\" dataCaption=\"Значения\"><location "
                  "ref=\"B40:C45\" firstHeaderRow=\"1\" firstDataRow=\"1\" firstDataCol=\"1\"/>"
                  "</pivotTableDefinition>"),
         QStringLiteral("сводную таблицу или её источник в ячейках B40:C45 (часть xl/pivotTables/pivotTable1.xml) "
                        "нельзя сдвинуть вместе с ячейками"),
         {QStringLiteral("xl/pivotTables/pivotTable1.xml")}},
        {"UnclosedSheetNameOfAName",
         [](Package& package) {
             replaceOnce(package.find("xl/workbook.xml")->bytes, "</sheets>",
                         "</sheets><definedNames><definedName name=\"Итог\">'Лист1!$B$20</definedName>"
                         "</definedNames>");
         },
         QStringLiteral("ссылку имени Итог не удалось разобрать, её не сдвинуть вместе с ячейками"),
         {}},
        {"UnclosedString",
         withCells("<row r=\"60\"><c r=\"A60\"><f>\"B20&amp;B20</f></c></row>"),
         QStringLiteral("формулу в ячейке A60 листа \"Лист1\" не удалось разобрать, ссылки в ней не сдвинуть "
                        "вместе с ячейками"),
         {}},
        {"RangePartlyBesideTheMovedCells",
         withCells("<row r=\"60\"><c r=\"A60\"><f>SUM(C30:H45)</f></c></row>"),
         QStringLiteral("на ячейки C30:H45 листа \"Лист1\" ссылается имя, формула, формат, проверка, гиперссылка "
                        "или рисунок шаблона, а вставка или удаление ячеек сдвинули бы лишь часть этих ячеек"),
         {}},
        {"ArrayCut",
         withCells("<row r=\"60\"><c r=\"C60\"><f t=\"array\" ref=\"C60:H61\">B1:G2</f></c></row>"),
         QStringLiteral("вставка или удаление ячеек разрезали бы формулу массива в ячейках C60:H61 листа \"Лист1\""),
         {}},
    };
    // Uses two points, the four thermometers' transducers and refIndices {0, 1}, so the resistance
    // protocol takes two reference thermometers.
    const Verification twoReferences({0, 100}, fourThermometers().transducers, false, {}, {0, 1});
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList told = refusalFromBook("resistance", c.edit, twoReferences);
        // Exactly one message is expected; otherwise the case stops here rather than read told[0].
        EXPECT_EQ(told.size(), 1);
        if (told.size() != 1) continue;
        EXPECT_EQ(told[0], report::messages::kSheetRefused.arg(c.expected));
        QStringList allowed = c.names;
        // Cell names and ranges in the message, such as "B22:G30", are added to the allowed words
        // along with the case's part paths; latinWords must then find nothing else in Latin
        // letters.
        for (const QRegularExpressionMatch& cell :
             QRegularExpression(QStringLiteral("[A-Z]+[0-9]+(:[A-Z]+[0-9]+)?")).globalMatch(told[0]))
            allowed << cell.captured();
        EXPECT_EQ(latinWords(told[0], allowed), QStringList{});
    }
}

}  // namespace
}  // namespace workstation::testing
