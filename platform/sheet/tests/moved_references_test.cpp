// What refers to cells follows them when the sheet's operations move them: shared and array
// formulas, copies, conditional formats, data validations, hyperlinks, pictures, charts and the
// formulas of other sheets. A part nothing moved is written back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture_workbook.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

// Declaration put in front of every part that addPart or addDrawing adds, so each added part
// starts as a complete XML document.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Relationship namespace, used two ways: as the prefix of each relationship Type (kRelationships +
// "/drawing") and as the xmlns:r namespace declared on the worksheet root so that its r:id
// attribute resolves.
const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Replaces only the first occurrence of `from`. The assertion fails the test when `from` is
// missing, but it returns only from this helper, so the caller goes on with the text unchanged.
void replaceIn(std::string& xml, const std::string& from, const std::string& to)
{
    const std::size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
}

// The part is added with the declaration and is also declared as an Override before the closing
// Types tag of [Content_Types].xml. The PartName gets the leading slash that an Override needs, so
// a name of "xl/charts/chart1.xml" is declared as "/xl/charts/chart1.xml".
void addPart(Package& package, const std::string& name, const std::string& type, const std::string& bytes)
{
    package.parts.push_back({name, kDeclaration + bytes});
    replaceIn(package.find("[Content_Types].xml")->bytes, "</Types>",
              "<Override PartName=\"/" + name + "\" ContentType=\"" + type + "\"/></Types>");
}

// Builds a relationships part with a single relationship whose Id is rIdX. The worksheet's drawing
// element added by addDrawing refers to that same Id.
std::string relationships(const std::string& type, const std::string& target)
{
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
           "Id=\"rIdX\" Type=\"" +
           kRelationships + "/" + type + "\" Target=\"" + target + "\"/></Relationships>";
}

// The sheet's drawing: a chart spanning C3:D7 that moves and grows with its cells, a signature
// fixed to the page, and a logo over F4:G6 that moves with F4 but keeps its size.
void addDrawing(Package& package)
{
    // The column and row of a drawing marker are zero-based, so marker("from", 2, 2, 0) names C3.
    // The column offset is always 0 and the row offset is the last argument, so marker("to", 3, 6,
    // 10) is 10 units into D7.
    const auto marker = [](const char* name, int column, int row, int rowOffset) {
        return std::string("<xdr:") + name + "><xdr:col>" + std::to_string(column) +
               "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(row) + "</xdr:row><xdr:rowOff>" +
               std::to_string(rowOffset) + "</xdr:rowOff></xdr:" + name + ">";
    };
    // The same minimal shape and clientData close each of the three anchors.
    const std::string shape =
        "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"Рисунок\"/><xdr:cNvSpPr/>"
        "</xdr:nvSpPr><xdr:spPr/></xdr:sp><xdr:clientData/>";
    // The anchors are written in this order: the chart's twoCellAnchor from C3 to D7; the
    // absoluteAnchor at y 90000, which has no row; and the oneCell anchor from F4 (col 5, row 3)
    // to the top of G7 (col 6, row 6). The later row checks rely on this order.
    addPart(package, "xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml",
            "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\">"
            "<xdr:twoCellAnchor>" +
                marker("from", 2, 2, 0) + marker("to", 3, 6, 10) + shape +
                "</xdr:twoCellAnchor><xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"90000\"/><xdr:ext cx=\"9\" "
                "cy=\"9\"/>" +
                shape + "</xdr:absoluteAnchor><xdr:twoCellAnchor editAs=\"oneCell\">" + marker("from", 5, 3, 0) +
                marker("to", 6, 6, 0) + shape + "</xdr:twoCellAnchor></xdr:wsDr>");
    package.parts.push_back(
        {"xl/worksheets/_rels/sheet1.xml.rels", kDeclaration + relationships("drawing", "../drawings/drawing1.xml")});
    package.parts.push_back(
        {"xl/drawings/_rels/drawing1.xml.rels", kDeclaration + relationships("chart", "../charts/chart1.xml")});
    // The chart is reached through drawing1.xml.rels. Its series names $C$2:$C$5 on Лист1, a
    // reference that an insertion at row 5 has to stretch.
    addPart(package, "xl/charts/chart1.xml", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
            "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart><c:ser>"
            "<c:val><c:numRef><c:f>Лист1!$C$2:$C$5</c:f></c:numRef></c:val></c:ser></c:chart></c:chartSpace>");
    // The drawing element goes last in the worksheet. The next replacement declares the r
    // namespace it uses on the worksheet root.
    replaceIn(package.find("xl/worksheets/sheet1.xml")->bytes, "</worksheet>", "<drawing r:id=\"rIdX\"/></worksheet>");
    replaceIn(package.find("xl/worksheets/sheet1.xml")->bytes, "<worksheet ",
              "<worksheet xmlns:r=\"" + kRelationships + "\" ");
}

// A second sheet "Итоги" whose A1 sums cells of "Лист1".
void addSecondSheet(Package& package)
{
    // In the second sheet's formula, the qualified range Лист1!B2:B8 names the moved sheet, so it
    // should follow Лист1's rows. The unqualified B2 is this sheet's own cell and must stay.
    addPart(package, "xl/worksheets/sheet2.xml",
            "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml",
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
            "<c r=\"A1\"><f>SUM(Лист1!B2:B8)+B2</f></c></row></sheetData></worksheet>");
    // The sheet entry and the workbook relationship share the id rId9; that id is what links the
    // sheet to sheet2.xml.
    replaceIn(package.find("xl/workbook.xml")->bytes, "</sheets>",
              "<sheet name=\"Итоги\" sheetId=\"2\" r:id=\"rId9\"/></sheets>");
    replaceIn(package.find("xl/_rels/workbook.xml.rels")->bytes, "</Relationships>",
              "<Relationship Id=\"rId9\" Type=\"" + kRelationships +
                  "/worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>");
}

// One scenario for the first test. Its rows and extra elements go into a fresh fixture, its
// operation runs on Лист1, and its expectations are substring searches in the saved parts.
struct MoveCase {
    const char* name;
    std::string rows;      // the sheet's rows
    std::string elements;  // what follows the merges in the sheet
    // The sheet change under test; it must return an empty Refusal.
    std::function<Refusal(Worksheet&)> operation;
    // Every pair must be found: the text must occur somewhere in the named part.
    std::vector<std::pair<std::string, std::string>> expected;  // part, text it holds
    // Every pair must be missing: the text must not occur anywhere in the named part.
    std::vector<std::pair<std::string, std::string>> absent = {};
};

Refusal insertRowsAt(Worksheet& sheet, int row, int count)
{
    return sheet.insertRows(row, count);
}

const std::string kSheet = "xl/worksheets/sheet1.xml";
const std::string kDrawing = "xl/drawings/drawing1.xml";

TEST(MovedReferencesTest, WhatRefersToMovedCellsFollowsThem)
{
    const MoveCase cases[] = {
        {"SharedFormulaGroupMovesCellByCell",
         "<row r=\"20\"><c r=\"A20\"><f t=\"shared\" ref=\"A20:A22\" si=\"0\">B19*2</f></c></row><row r=\"21\"><c "
         "r=\"A21\"><f t=\"shared\" si=\"0\"/></c></row><row r=\"22\"><c r=\"A22\"><f t=\"shared\" "
         "si=\"0\"/></c></row>",
         "",
         [](Worksheet& s) {
             // Range is {firstRow, firstColumn, lastRow, lastColumn}, so this inserts cells at
             // A21:B21. Old A21 becomes A22: its shared formula is B20*2, and B20 is above the
             // band, so it stays. Old A22 becomes A23: its formula B21*2 names a cell in the band,
             // so it turns into B22*2. The group is written out as plain formulas, which is why no
             // si= may remain.
             return s.insertCellsDown(Range{21, 1, 21, 2});
         },
         {{kSheet, "<c r=\"A20\"><f>B19*2</f>"},
          {kSheet, "<c r=\"A22\"><f>B20*2</f>"},
          {kSheet, "<c r=\"A23\"><f>B22*2</f>"}},
         {{kSheet, "si="}}},
        {"ArrayFormulaMovesWhole",
         "<row r=\"30\"><c r=\"B30\"><f t=\"array\" ref=\"B30:C31\">A1:B2*2</f></c></row>",
         "",
         [](Worksheet& s) { return insertRowsAt(s, 5, 1); },
         {{kSheet, "<c r=\"B31\"><f t=\"array\" ref=\"B31:C32\">A1:B2*2</f>"}}},
        {"CopiedFormulaMovesAsACopy",
         "<row r=\"3\"><c r=\"B3\"><f>B2+$B$2+C10</f></c></row>",
         "",
         [](Worksheet& s) {
             // B3:C3 is copied and inserted at B5 (CellRef is {row, column}). First the insertion
             // moves C10 in the original to C11. The copy is then that moved formula offset by two
             // rows: B2 becomes B4, $B$2 is fixed, and C11 becomes C13.
             return s.copyInsert(Range{3, 2, 3, 3}, CellRef{5, 2});
         },
         {{kSheet, "<c r=\"B3\"><f>B2+$B$2+C11</f>"}, {kSheet, "<c r=\"B5\"><f>B4+$B$2+C13</f>"}}},
        {"ConditionalFormatKeepsItsRuleWhenItsFirstCellsGo",
         "",
         "<conditionalFormatting sqref=\"B2:B8\"><cfRule type=\"expression\" priority=\"1\"><formula>B2&gt;$A$1"
         "</formula></cfRule></conditionalFormatting>",
         [](Worksheet& s) {
             // Deleting B2:B4 removes three cells. B5:B8 of the rule's range B2:B8 survive and
             // move to B2:B5. The rule's formula is kept as B2, the new first cell, instead of
             // turning into #REF!.
             return s.deleteCellsUp(Range{2, 2, 4, 2});
         },
         {{kSheet, "sqref=\"B2:B5\""}, {kSheet, "<formula>B2&gt;$A$1</formula>"}},
         {{kSheet, "#REF!"}}},
        {"DataValidationGoesWithItsCells",
         "",
         "<dataValidations count=\"2\"><dataValidation type=\"list\" sqref=\"B3\"><formula1>$C$1</formula1>"
         "</dataValidation><dataValidation type=\"list\" sqref=\"B10\"><formula1>$B$2:$B$4</formula1>"
         "</dataValidation></dataValidations>",
         [](Worksheet& s) {
             // The same deletion drops the validation on B3, since B3 was deleted, and the count
             // falls to 1. The validation on B10 moves to B7. Its list $B$2:$B$4 named only
             // deleted cells, so it becomes #REF!.
             return s.deleteCellsUp(Range{2, 2, 4, 2});
         },
         {{kSheet, "<dataValidations count=\"1\"><dataValidation type=\"list\" sqref=\"B7\"><formula1>#REF!"}}},
        {"HyperlinkAndItsPlaceMove",
         "",
         "<hyperlinks><hyperlink ref=\"C4\" location=\"'Лист1'!C6\"/></hyperlinks>",
         [](Worksheet& s) {
             // Inserting cells at A3:G3 pushes columns A to G down one row from row 3 on. The
             // link's place C4 becomes C5. Its location C6 names this same sheet, so it follows to
             // C7.
             return s.insertCellsDown(Range{3, 1, 3, 7});
         },
         {{kSheet, "<hyperlink ref=\"C5\" location=\"'Лист1'!C7\"/>"}}},
        {"HyperlinkOfRemovedCellsGoes",
         "",
         "<hyperlinks><hyperlink ref=\"C4\" location=\"C6\"/></hyperlinks>",
         [](Worksheet& s) {
             // Deleting the single cell C4 takes the hyperlink anchored there with it, whatever
             // location it points to.
             return s.deleteCellsUp(Range{4, 3, 4, 3});
         },
         {},
         {{kSheet, "hyperlink"}}},
    };
    // Each case builds its own folder, template and workbook, so no case sees another's changes.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        testing::writeFixture(folder.file("fixture.xlsx"), c.rows);
        Package package = *readPackage(folder.file("fixture.xlsx")).package;
        // The case's elements go before pageMargins, which is where the worksheet schema orders
        // conditional formats, validations and hyperlinks.
        replaceIn(package.find(kSheet)->bytes, "<pageMargins", c.elements + "<pageMargins");
        ASSERT_EQ(writePackageAsNew(package, folder.file("template.xlsx")), FileError{});

        auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
        ASSERT_NE(opened.workbook, nullptr) << opened.error;
        // The operation must succeed; a refusal would leave the sheet unchanged and the
        // expectations meaningless.
        EXPECT_EQ(c.operation(*opened.workbook->sheet("Лист1")), Refusal{});
        ASSERT_EQ(opened.workbook->saveAsNew(folder.file("saved.xlsx")), FileError{});
        // checkWorkbook lists the problems it finds in the saved file; an empty list is the pass.
        EXPECT_EQ(checkWorkbook(folder.file("saved.xlsx")), std::vector<std::string>{});
        const Package saved = *readPackage(folder.file("saved.xlsx")).package;
        for (const auto& [part, text] : c.expected)
            EXPECT_NE(saved.find(part)->bytes.find(text), std::string::npos) << text << "\n" << saved.find(part)->bytes;
        for (const auto& [part, text] : c.absent)
            EXPECT_EQ(saved.find(part)->bytes.find(text), std::string::npos) << text << "\n" << saved.find(part)->bytes;
    }
}

// Whole rows inserted at row 5: the chart's anchor grows, its series and the other sheet's sum
// follow, the fixed signature stays and the logo moves at its size; rows inserted below all of
// them leave every part as it was, byte for byte.
TEST(MovedReferencesTest, DrawingsChartsAndOtherSheetsFollowAndUntouchedPartsStay)
{
    testing::TempFolder folder;
    // B2 gives the sheet one value; the moved things themselves live in the drawing, the chart and
    // the second sheet.
    testing::writeFixture(folder.file("fixture.xlsx"), "<row r=\"2\"><c r=\"B2\"><v>1</v></c></row>");
    Package package = *readPackage(folder.file("fixture.xlsx")).package;
    addDrawing(package);
    addSecondSheet(package);
    // `package` stays in memory; the untouched run compares its saved parts against these bytes.
    ASSERT_EQ(writePackageAsNew(package, folder.file("template.xlsx")), FileError{});

    // Each call reopens the written template, so the insertion at row 40 starts from the same
    // state as the one at row 5. Each call inserts two whole rows at `row`, saves to `file` and
    // reads the result back.
    const auto savedAfter = [&](int row, const char* file) {
        auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
        EXPECT_EQ(opened.workbook->sheet("Лист1")->insertRows(row, 2), Refusal{});
        EXPECT_EQ(opened.workbook->saveAsNew(folder.file(file)), FileError{});
        EXPECT_EQ(checkWorkbook(folder.file(file)), std::vector<std::string>{});
        return *readPackage(folder.file(file)).package;
    };

    const Package moved = savedAfter(5, "moved.xlsx");
    const std::string& drawing = moved.find(kDrawing)->bytes;
    // Collects the text of each xdr:row element in document order. The 9 is the length of
    // "<xdr:row>", so the substring is what lies between that tag and the next '<'.
    const auto rowsOf = [&](const std::string& xml) {
        std::vector<std::string> rows;
        for (std::size_t at = xml.find("<xdr:row>"); at != std::string::npos; at = xml.find("<xdr:row>", at + 1))
            rows.push_back(xml.substr(at + 9, xml.find('<', at + 9) - at - 9));
        return rows;
    };
    // After two rows are inserted at row 5 (index 4): the chart's start, index 2, lies above the
    // insertion and stays; its end, index 6, moves to 8, so the chart grows. The logo's start,
    // index 3, stays, and its oneCell anchor keeps its size, so its end stays at 6. The absolute
    // anchor has no row and is not in the list.
    EXPECT_EQ(rowsOf(drawing), (std::vector<std::string>{"2", "8", "3", "6"}));
    EXPECT_NE(drawing.find("<xdr:pos x=\"0\" y=\"90000\"/>"), std::string::npos);
    // $C$5 is at the insertion row, so it moves down two to $C$7, while $C$2 above it stays.
    EXPECT_NE(moved.find("xl/charts/chart1.xml")->bytes.find("<c:f>Лист1!$C$2:$C$7</c:f>"), std::string::npos);
    EXPECT_NE(moved.find("xl/worksheets/sheet2.xml")->bytes.find("<f>SUM(Лист1!B2:B10)+B2</f>"), std::string::npos);

    // Row 40 lies below every anchor and reference, so the drawing, chart and workbook parts must
    // come out byte for byte as written into the template.
    const Package untouched = savedAfter(40, "untouched.xlsx");
    for (const char* part : {"xl/drawings/drawing1.xml", "xl/charts/chart1.xml", "xl/workbook.xml"})
        EXPECT_EQ(untouched.find(part)->bytes, package.find(part)->bytes) << part;
}

}  // namespace
}  // namespace platform::sheet
