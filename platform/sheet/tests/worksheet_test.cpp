// The cell operations of a sheet on a 6 x 8 grid whose cells hold their own names (B3 holds
// "B3"), with the merged range E7:F7 and a verifier caption kept as a shared string in E8.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "fixture_workbook.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

// Builds rows 1 to 8 of columns A to F. Every cell holds its own name as an inline string, and
// column B's cells have style 1. Row 3 has a custom height of 30.
std::string gridRows()
{
    std::string rows;
    for (int r = 1; r <= 8; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"" + (r == 3 ? " ht=\"30\" customHeight=\"1\"" : "") + ">";
        for (int c = 1; c <= 6; ++c) {
            std::string name = cellName({r, c});
            // F7 is left out because the merge E7:F7 covers it.
            if (name == "F7") continue;
            if (name == "E8") {
                // E8 is index 0 into the shared strings that writeGrid supplies, so it reads
                // "Поверитель: ".
                rows += "<c r=\"E8\" t=\"s\"><v>0</v></c>";
                continue;
            }
            std::string style = c == 2 ? " s=\"1\"" : "";
            rows += "<c r=\"" + name + "\"" + style + " t=\"inlineStr\"><is><t>" + name + "</t></is></c>";
        }
        rows += "</row>";
    }
    return rows;
}

void writeGrid(const std::filesystem::path& path)
{
    // The preserve attribute keeps the caption's trailing blank, which the expected texts include.
    testing::writeFixture(path, gridRows(), "<mergeCell ref=\"E7:F7\"/>",
                          "<si><t xml:space=\"preserve\">Поверитель: </t></si>");
}

using Operation = std::function<Refusal(Worksheet&)>;

struct OperationCase {
    const char* name;
    Operation operation;
    // An empty expected text checks that the cell has no value after the operation.
    std::vector<std::pair<const char*, const char*>> cells;  // cell, expected text
    // The merges expected after saving and reopening, in the order that merges() returns them.
    std::vector<const char*> merges;
    Refusal refusal = {};  // what stops the operation, which then changes nothing
};

CellRef at(const char* name)
{
    // The name must parse; the optional is dereferenced without a check.
    return *parseCellName(name);
}

Range band(const char* name)
{
    return *parseRangeName(name);
}

// The operation on the template the writer makes; the saved workbook is sound and holds the cells.
void expectOperation(const OperationCase& c, void (*writeTemplate)(const std::filesystem::path&))
{
    testing::TempFolder folder;
    writeTemplate(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");

    // Even a refused operation goes on to be saved and reread, which checks that the refusal
    // changed nothing.
    EXPECT_EQ(c.operation(sheet), c.refusal);

    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});
    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    Worksheet& saved = *reread.workbook->sheet("Лист1");
    for (const auto& [cell, text] : c.cells)
        EXPECT_EQ(saved.text(at(cell)), text) << cell;
    std::vector<std::string> merges;
    for (const Range& merge : saved.merges())
        merges.push_back(rangeName(merge));
    // The whole merge list must match, so a merge that is left over or lost fails as well.
    EXPECT_EQ(merges, std::vector<std::string>(c.merges.begin(), c.merges.end()));
}

class WorksheetOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(WorksheetOperationTest, SavedWorkbookHoldsTheMovedCells)
{
    expectOperation(GetParam(), writeGrid);
}

// Worked examples. Inserting cells at B3:D4 moves B3 to B5 and B8 to B10, while columns A and E
// stay. Inserting at A3:F3 covers both columns of the merge, so it moves to E8:F8 and the caption
// to E9. Inserting at B3:E3 splits the merge, because E moves and F does not, so it is unmerged.
// Deleting B2:D3 brings B4 up to B2 and leaves B7 empty. Inserting two whole rows at row 3 moves
// everything: the caption goes to E10 and the merge to E9:F9.
INSTANTIATE_TEST_SUITE_P(
    Operations, WorksheetOperationTest,
    ::testing::Values(
        OperationCase{"Untouched",
                      [](Worksheet&) { return Refusal(); },
                      {{"A1", "A1"}, {"F8", "F8"}, {"E8", "Поверитель: "}},
                      {"E7:F7"}},
        OperationCase{"BandInsertLeavesOtherColumns",
                      [](Worksheet& s) { return s.insertCellsDown(band("B3:D4")); },
                      {{"B3", ""}, {"D4", ""}, {"B5", "B3"}, {"D5", "D3"}, {"A3", "A3"}, {"E3", "E3"}, {"B10", "B8"}},
                      {"E7:F7"}},
        OperationCase{"BandInsertMovesAMergeInsideIt",
                      [](Worksheet& s) { return s.insertCellsDown(band("A3:F3")); },
                      {{"E8", "E7"}, {"E9", "Поверитель: "}, {"A3", ""}},
                      {"E8:F8"}},
        OperationCase{"BandInsertThatCutsAMergeUnmergesIt",
                      [](Worksheet& s) { return s.insertCellsDown(band("B3:E3")); },
                      {{"B3", ""}, {"B4", "B3"}, {"E7", "E6"}, {"E8", "E7"}, {"F8", "F8"}},
                      {}},
        OperationCase{"BandDeleteLeavesOtherColumns",
                      [](Worksheet& s) { return s.deleteCellsUp(band("B2:D3")); },
                      {{"B2", "B4"}, {"D6", "D8"}, {"B7", ""}, {"A2", "A2"}, {"E2", "E2"}},
                      {"E7:F7"}},
        OperationCase{"DeleteOfAWholeMergeRemovesIt",
                      [](Worksheet& s) { return s.deleteCellsUp(band("E7:F7")); },
                      {{"E7", "Поверитель: "}, {"F7", "F8"}},
                      {}},
        OperationCase{"DeleteThatCutsAMergeUnmergesIt",
                      [](Worksheet& s) { return s.deleteCellsUp(band("E6:E7")); },
                      {{"E6", "Поверитель: "}, {"E7", ""}, {"F6", "F6"}},
                      {}},
        OperationCase{"WholeRowsMoveEverything",
                      [](Worksheet& s) { return s.insertRows(3, 2); },
                      {{"A3", ""}, {"A5", "A3"}, {"F5", "F3"}, {"E10", "Поверитель: "}},
                      {"E9:F9"}},
        OperationCase{
            "CopyInsertTwice",
            [](Worksheet& s) {
                // The first copy puts B2:C3's texts at B4:C5 and pushes the old B4 down to B6. The
                // second copy goes in at B4 again and pushes the first copy to B6:C7. The old B4
                // ends at B8.
                Refusal first = s.copyInsert(band("B2:C3"), at("B4"));
                // The second copy runs only when the first succeeded; otherwise the first refusal
                // is what the case checks.
                return first.empty() ? s.copyInsert(band("B2:C3"), at("B4")) : first;
            },
            {{"B4", "B2"}, {"C5", "C3"}, {"B6", "B2"}, {"C7", "C3"}, {"B8", "B4"}, {"A4", "A4"}, {"D4", "D4"}},
            {"E7:F7"}},
        OperationCase{"CopyInsertCarriesAMerge",
                      [](Worksheet& s) { return s.copyInsert(band("E7:F7"), at("E2")); },
                      {{"E2", "E7"}, {"E3", "E2"}, {"E8", "E7"}},
                      {"E8:F8", "E2:F2"}},
        OperationCase{"MergeJoinsCells",
                      [](Worksheet& s) { return s.merge(band("A1:B2")); },
                      {{"A1", "A1"}, {"B2", "B2"}},
                      {"E7:F7", "A1:B2"}},
        OperationCase{"MergeOverAMergeIsRefused",
                      [](Worksheet& s) { return s.merge(band("D6:E7")); },
                      {{"D6", "D6"}},
                      {"E7:F7"},
                      {Refusal::Reason::MergedAlready, band("E7:F7")}},
        OperationCase{"CopyPastTheLastRowIsRefused",
                      [](Worksheet& s) { return s.copyInsert(band("A1:B2"), at("A1048576")); },
                      {{"A1", "A1"}, {"A3", "A3"}},
                      {"E7:F7"},
                      {Refusal::Reason::CopyBeyondSheet, Range{1048576, 1, 1048577, 2}}},
        OperationCase{"WritesReplaceTheValueAndKeepTheFormat",
                      [](Worksheet& s) {
                          // B2 keeps style 1 while its value changes. H20 lies outside the grid,
                          // so that write creates a cell.
                          s.setText(at("B2"), "новый");
                          s.clear(at("C2"));
                          s.setText(at("H20"), "далеко");
                          return Refusal();
                      },
                      {{"B2", "новый"}, {"C2", ""}, {"H20", "далеко"}},
                      {"E7:F7"}}),
    [](const ::testing::TestParamInfo<OperationCase>& param) { return std::string(param.param.name); });

// A1 has a value and row 1048575 is a tall row with no cells; both writers below add the last row
// after these.
constexpr const char* kSheetEnd =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A1</t></is></c></row>"
    "<row r=\"1048575\" ht=\"30\" customHeight=\"1\"/>";
// The merge ends five rows above the last row, so a six-row band pushes its end past the sheet.
constexpr const char* kMergeAtTheEnd = "<mergeCell ref=\"D1048570:E1048571\"/>";

// A tall row without cells just above the last row, a merged range six rows higher and a
// formatted cell without a value in the last row.
void writeSheetEnd(const std::filesystem::path& path)
{
    // G1048576 has a format (style 1) but no value, so it can be pushed out and dropped.
    testing::writeFixture(path, std::string(kSheetEnd) + "<row r=\"1048576\"><c r=\"G1048576\" s=\"1\"/></row>",
                          kMergeAtTheEnd);
}

// The same with a value beside the formatted cell.
void writeValueAtTheEnd(const std::filesystem::path& path)
{
    // H1048576 holds a value, which no operation may push past the last row.
    testing::writeFixture(path,
                          std::string(kSheetEnd) +
                              "<row r=\"1048576\"><c r=\"G1048576\" s=\"1\"/>"
                              "<c r=\"H1048576\" t=\"inlineStr\"><is><t>H</t></is></c></row>",
                          kMergeAtTheEnd);
}

class WorksheetEndTest : public ::testing::TestWithParam<OperationCase> {};

// What moves past the last row without a value is dropped, as a spreadsheet drops it; the saved
// workbook opens again.
TEST_P(WorksheetEndTest, OnlyValuesStayWithinTheLastRow)
{
    expectOperation(GetParam(), writeSheetEnd);
}

// Inserting two whole rows drops the formatted last row and the tall row, and moves the merge to
// D1048572:E1048573. A band D1:E6 moves the merge down six rows, past the last row, and it is
// dropped because its cells are empty. A band G1:G2 drops only the formatted G cell. A band A1:A2
// touches none of them and simply moves A1 to A3.
INSTANTIATE_TEST_SUITE_P(Operations, WorksheetEndTest,
                         ::testing::Values(OperationCase{"WholeRowsPushAFormattedRowOut",
                                                         [](Worksheet& s) { return s.insertRows(1, 2); },
                                                         {{"A1", ""}, {"A3", "A1"}},
                                                         {"D1048572:E1048573"}},
                                           OperationCase{"ABandPushesAnEmptyMergeOut",
                                                         [](Worksheet& s) { return s.insertCellsDown(band("D1:E6")); },
                                                         {{"A1", "A1"}},
                                                         {}},
                                           OperationCase{"ABandPushesAFormattedCellOut",
                                                         [](Worksheet& s) { return s.insertCellsDown(band("G1:G2")); },
                                                         {{"A1", "A1"}},
                                                         {"D1048570:E1048571"}},
                                           OperationCase{"ABandBesideThemMoves",
                                                         [](Worksheet& s) { return s.insertCellsDown(band("A1:A2")); },
                                                         {{"A1", ""}, {"A3", "A1"}},
                                                         {"D1048570:E1048571"}}),
                         [](const ::testing::TestParamInfo<OperationCase>& param) {
                             return std::string(param.param.name);
                         });

class WorksheetValueAtTheEndTest : public ::testing::TestWithParam<OperationCase> {};

// A value cannot leave the sheet: the operation changes nothing and names the cell.
TEST_P(WorksheetValueAtTheEndTest, AValueStopsTheMove)
{
    expectOperation(GetParam(), writeValueAtTheEnd);
}

// Each refusal of this kind names H1048576, the value that would leave the sheet.
const Refusal kValueAtTheEnd{Refusal::Reason::ValueBeyondLastRow, band("H1048576")};

// A band C1:H1 reaches column H. Copying A1 and inserting it at H1 also pushes column H down one
// row. Every case is refused and leaves H1 empty and the value in place.
INSTANTIATE_TEST_SUITE_P(
    Operations, WorksheetValueAtTheEndTest,
    ::testing::Values(OperationCase{"WholeRows",
                                    [](Worksheet& s) { return s.insertRows(1, 2); },
                                    {{"A1", "A1"}, {"H1048576", "H"}},
                                    {"D1048570:E1048571"},
                                    kValueAtTheEnd},
                      OperationCase{"ABand",
                                    [](Worksheet& s) { return s.insertCellsDown(band("C1:H1")); },
                                    {{"A1", "A1"}, {"H1048576", "H"}},
                                    {"D1048570:E1048571"},
                                    kValueAtTheEnd},
                      OperationCase{"ACopy",
                                    [](Worksheet& s) { return s.copyInsert(band("A1"), at("H1")); },
                                    {{"H1", ""}, {"H1048576", "H"}},
                                    {"D1048570:E1048571"},
                                    kValueAtTheEnd}),
    [](const ::testing::TestParamInfo<OperationCase>& param) { return std::string(param.param.name); });

// A site's value one row above the last.
void writeValueBeforeTheEnd(const std::filesystem::path& path)
{
    // H1048575 takes one insertion to reach the last row and a second one to be pushed past it.
    testing::writeFixture(path,
                          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A1</t></is></c></row>"
                          "<row r=\"1048575\"><c r=\"H1048575\" t=\"inlineStr\"><is><t>H</t></is></c></row>");
}

Refusal valueBeyondLastRow(const char* cell)
{
    return {Refusal::Reason::ValueBeyondLastRow, band(cell)};
}

// An earlier insertion moved the value to the last row: the refusal names the cell where the site
// put it, which is where the site looks; a cell the program wrote is named where it is.
TEST(WorksheetValueAtTheEndTest, TheRefusalNamesTheCellWhereTheTemplateHeldIt)
{
    // In each case a first operation moves the value from H1048575 to H1048576, and a second one
    // would push it off the sheet. The refusal then names H1048575, where the template held the
    // value. Only in the last case, where setText has replaced the value after the move, does the
    // refusal name H1048576.
    const OperationCase cases[] = {
        {"RowsTwice",
         [](Worksheet& s) {
             EXPECT_EQ(s.insertRows(1, 1), Refusal{});
             // The first insertion succeeded, so this is the refusal the case compares.
             return s.insertRows(1, 1);
         },
         {{"H1048576", "H"}},
         {},
         valueBeyondLastRow("H1048575")},
        {"ABandThenRows",
         [](Worksheet& s) {
             EXPECT_EQ(s.insertCellsDown(band("H1:H1")), Refusal{});
             return s.insertRows(2, 1);
         },
         {{"H1048576", "H"}, {"A1", "A1"}},
         {},
         valueBeyondLastRow("H1048575")},
        {"ACopyAboveThenABand",
         [](Worksheet& s) {
             EXPECT_EQ(s.copyInsert(band("A1"), at("H2")), Refusal{});
             // The copy at H2 pushed column H down by one, and the band G3:H3 would push it down
             // once more.
             return s.insertCellsDown(band("G3:H3"));
         },
         {{"H1048576", "H"}, {"H2", "A1"}},
         {},
         valueBeyondLastRow("H1048575")},
        {"WrittenOverAfterItMoved",
         [](Worksheet& s) {
             EXPECT_EQ(s.insertRows(1, 1), Refusal{});
             // The value is now the program's, not the template's, so it is named where it stands.
             s.setText(at("H1048576"), "записано");
             return s.insertRows(1, 1);
         },
         {{"H1048576", "записано"}},
         {},
         valueBeyondLastRow("H1048576")},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectOperation(c, writeValueBeforeTheEnd);
    }
}

// An attribute of the cell format that a cell of the saved sheet uses.
std::string formatAttribute(const std::filesystem::path& path, const std::string& cell, const char* attribute)
{
    // Reads the saved package directly rather than through Worksheet, to see the format index that
    // a cell actually uses.
    auto package = readPackage(path).package;
    pugi::xml_document sheet;
    pugi::xml_document styles;
    sheet.load_string(package->find("xl/worksheets/sheet1.xml")->bytes.c_str());
    styles.load_string(package->find("xl/styles.xml")->bytes.c_str());
    // A cell without an s attribute reads as format 0, the default of as_int.
    int format = sheet.select_node(("//c[@r='" + cell + "']").c_str()).node().attribute("s").as_int();
    auto formats = styles.child("styleSheet").child("cellXfs").children("xf");
    auto xf = formats.begin();
    // Steps to the xf at that index in cellXfs; value() gives an empty text when the attribute is
    // absent.
    std::advance(xf, format);
    return xf->attribute(attribute).value();
}

TEST(WorksheetBoldTest, BoldDerivesAFormatFromTheCellsOwn)
{
    testing::TempFolder folder;
    writeGrid(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // B2 starts with style 1, which has a border and a plain font.
    ASSERT_FALSE(sheet.isBold(at("B2")));
    EXPECT_EQ(sheet.setBold(at("B2")), Refusal{});
    // B3 also has style 1, so it must receive the bold format already derived for B2, not a new
    // one.
    EXPECT_EQ(sheet.setBold(at("B3")), Refusal{});  // the same format again: no second copy
    // A2 has style 0, so its bold format is derived from a different base.
    EXPECT_EQ(sheet.setBold(at("A2")), Refusal{});
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});

    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    Worksheet& saved = *reread.workbook->sheet("Лист1");
    EXPECT_TRUE(saved.isBold(at("B2")));
    EXPECT_TRUE(saved.isBold(at("B3")));
    EXPECT_TRUE(saved.isBold(at("A2")));
    EXPECT_FALSE(saved.isBold(at("B4")));
    EXPECT_EQ(saved.text(at("B2")), "B2");
    // Each derived format keeps the rest of its cell's own format: B2 keeps border 1 from style 1,
    // and A2 keeps border 0 from style 0.
    EXPECT_EQ(formatAttribute(folder.file("out.xlsx"), "B2", "borderId"), "1");
    EXPECT_EQ(formatAttribute(folder.file("out.xlsx"), "A2", "borderId"), "0");
}

TEST(WorksheetAlignmentTest, AlignmentDerivesAFormatFromTheCellsOwn)
{
    testing::TempFolder folder;
    writeGrid(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // The third member of the alignment turns wrapping on or off; wrapsText below reads it back.
    EXPECT_EQ(sheet.setAlignment(at("B2"), {"right", {}, false}), Refusal{});
    EXPECT_EQ(sheet.setAlignment(at("A2"), {{}, "top", true}), Refusal{});
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});

    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    Worksheet& saved = *reread.workbook->sheet("Лист1");
    EXPECT_FALSE(saved.wrapsText(at("B2")));
    EXPECT_TRUE(saved.wrapsText(at("A2")));
    EXPECT_EQ(saved.text(at("B2")), "B2");
    EXPECT_EQ(formatAttribute(folder.file("out.xlsx"), "B2", "borderId"), "1");
    // The derived format both keeps B2's border and declares that its alignment applies.
    EXPECT_EQ(formatAttribute(folder.file("out.xlsx"), "B2", "applyAlignment"), "1");
}

// Page breaks and print titles set before whole rows are inserted above them, a band of cells
// inserted and the workbook saved and opened again.
TEST(WorksheetPrintTest, PagesFollowTheRowsTheyBelongTo)
{
    testing::TempFolder folder;
    writeGrid(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // 15 is the default row height that the fixture states.
    EXPECT_EQ(sheet.defaultRowHeight(), 15.0);
    sheet.setRowHeight(5, 40.5);
    // Breaks are given as rows, here 4 and 7; the whole-row insertion below moves them.
    sheet.setPageBreaks({4, 7});
    sheet.setPrintTitleRows(2, 3);
    // Inserting two rows at row 3 moves the breaks to 6 and 9 and row 5's height to row 7. Row 3
    // itself moves to row 5, carrying its height of 30. The insertion lies inside the title rows 2
    // to 3, so they grow to 2 to 5.
    EXPECT_EQ(sheet.insertRows(3, 2), Refusal{});
    // Cells A1:B1 are inserted without whole rows, so the breaks, the heights and the titles must
    // not move again.
    EXPECT_EQ(sheet.insertCellsDown(band("A1:B1")), Refusal{});
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});

    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    Worksheet& saved = *reread.workbook->sheet("Лист1");
    EXPECT_EQ(saved.pageBreaks(), (std::vector<int>{6, 9}));
    EXPECT_EQ(saved.rowHeight(7), 40.5);
    EXPECT_EQ(saved.rowHeight(5), 30.0);
    EXPECT_EQ(saved.rowHeight(6), 15.0);

    auto package = readPackage(folder.file("out.xlsx")).package;
    pugi::xml_document book;
    book.load_string(package->find("xl/workbook.xml")->bytes.c_str());
    pugi::xml_node titles = book.select_node("//definedName[@name='_xlnm.Print_Titles']").node();
    // Print titles are saved as a defined name in workbook.xml rather than in the sheet part.
    EXPECT_EQ(std::string(titles.text().get()), "'Лист1'!$2:$5");
    // localSheetId 0 ties the name to the first sheet, which is Лист1.
    EXPECT_EQ(std::string(titles.attribute("localSheetId").value()), "0");
}

// The grid's template with its worksheet part edited: `from` replaced by `to`.
void writeEditedGrid(const std::filesystem::path& path, const std::string& from, const std::string& to)
{
    // The grid is written into a folder that is removed when this function returns; only the
    // edited package is written to `path`.
    testing::TempFolder parts;
    writeGrid(parts.file("grid.xlsx"));
    Package package = *readPackage(parts.file("grid.xlsx")).package;
    std::string& sheet = package.find("xl/worksheets/sheet1.xml")->bytes;
    ASSERT_NE(sheet.find(from), std::string::npos);
    // Only the first occurrence is replaced. A failed assertion above returns from this helper
    // alone.
    sheet.replace(sheet.find(from), from.size(), to);
    ASSERT_EQ(writePackageAsNew(package, path), FileError{});
}

// The worksheet part of the template saved again after `change`.
std::string savedSheetXml(const std::filesystem::path& path, const std::function<void(Worksheet&)>& change)
{
    auto opened = Workbook::openTemplate(path);
    EXPECT_TRUE(opened.workbook) << opened.error;
    // When the template does not open, the empty result loads as an empty document, so the
    // caller's checks fail instead of crashing.
    if (!opened.workbook) return {};
    change(*opened.workbook->sheet("Лист1"));
    // The result is saved next to the template as "<stem>-saved.xlsx", so the template is never
    // overwritten.
    const std::filesystem::path saved = path.parent_path() / (path.stem().string() + "-saved.xlsx");
    EXPECT_EQ(opened.workbook->saveAsNew(saved), FileError{});
    EXPECT_EQ(checkWorkbook(saved), std::vector<std::string>{});
    return readPackage(saved).package->find("xl/worksheets/sheet1.xml")->bytes;
}

struct HeightCase {
    const char* stated;
    // An empty text expects no ht attribute on row 3.
    const char* rowHeight;      // as saved; empty for none
    const char* defaultHeight;  // as saved
};

// A spreadsheet takes a row height above 0 and up to 409.5 pt; the schema requires the default.
TEST(WorksheetHeightTest, SavedHeightsAreOnesASpreadsheetTakes)
{
    // Row 3's ht of inf, nan, -5 or 0 is dropped, while 1000 is capped at 409.5 and 12.75 is kept.
    // The default height falls back to 15 when it is not taken, and is capped the same way.
    const HeightCase cases[] = {
        {"inf", "", "15"},          {"nan", "", "15"},           {"-5", "", "15"},           {"0", "", "15"},
        {"1000", "409.5", "409.5"}, {"409.5", "409.5", "409.5"}, {"12.75", "12.75", "12.75"}};
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.stated);
        testing::TempFolder folder;
        const std::string height = std::string("\"") + c.stated + "\"";
        // The first template changes only row 3's height.
        writeEditedGrid(folder.file("template.xlsx"), "<row r=\"3\" ht=\"30\"", "<row r=\"3\" ht=" + height);
        // The second template adds a sheetFormatPr with the same figure as the default row height.
        writeEditedGrid(folder.file("edited.xlsx"), "<dimension ref=\"A1\"/>",
                        "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=" + height + "/>");
        pugi::xml_document sheet;
        sheet.load_string(savedSheetXml(folder.file("template.xlsx"), [](Worksheet&) {}).c_str());
        const pugi::xml_node row = sheet.select_node("//row[@r='3']").node();
        EXPECT_STREQ(row.attribute("ht").value(), c.rowHeight);
        // customHeight must be present exactly when a height is kept.
        EXPECT_EQ(row.attribute("customHeight").empty(), *c.rowHeight == '\0');

        pugi::xml_document edited;
        edited.load_string(savedSheetXml(folder.file("edited.xlsx"), [](Worksheet&) {}).c_str());
        EXPECT_STREQ(edited.child("worksheet").child("sheetFormatPr").attribute("defaultRowHeight").value(),
                     c.defaultHeight);
    }
}

// A page break's id is the last row of the page before it; one outside the sheet, as read or as
// moved by inserted rows, is dropped, and none overflows on reading.
TEST(WorksheetBreakTest, BreaksOutsideTheSheetAreDropped)
{
    testing::TempFolder folder;
    // Of the four ids, -1 is below the sheet and 2147483647 is at the top of a 32-bit int. Adding
    // 1 to the latter on reading must not overflow.
    writeEditedGrid(folder.file("template.xlsx"), "</worksheet>",
                    "<rowBreaks count=\"4\" manualBreakCount=\"4\"><brk id=\"-1\" man=\"1\"/>"
                    "<brk id=\"4\" man=\"1\"/><brk id=\"1048575\" man=\"1\"/>"
                    "<brk id=\"2147483647\" man=\"1\"/></rowBreaks></worksheet>");
    pugi::xml_document sheet;
    sheet.load_string(savedSheetXml(folder.file("template.xlsx"), [](Worksheet& s) {
                          // pageBreaks gives the first row of each new page, which is id + 1: id 4
                          // becomes 5 and 1048575 becomes 1048576. The other two ids are dropped.
                          EXPECT_EQ(s.pageBreaks(), (std::vector<int>{5, 1048576}));
                          s.setPrintTitleRows(1048575, 1048576);
                          // The insertion moves break 5 to 6, saved as id 5, and pushes 1048576
                          // past the sheet, so it is dropped. The title rows at the end are pushed
                          // out as well.
                          EXPECT_EQ(s.insertRows(2, 1), Refusal{});
                          EXPECT_EQ(s.printTitleRows(), std::nullopt);
                      }).c_str());
    std::vector<std::string> ids;
    for (pugi::xml_node brk : sheet.child("worksheet").child("rowBreaks").children("brk"))
        ids.push_back(brk.attribute("id").value());
    EXPECT_EQ(ids, std::vector<std::string>{"5"});
}

// A cell is on paper unless a merge hides it or its column is hidden or has no width. Showing one
// column of several hidden together leaves the others hidden; an unmerged range keeps its values.
TEST(WorksheetShowTest, OnlyTheColumnShownAgainComesBack)
{
    testing::TempFolder folder;
    // Columns B to D are hidden with width 20, and column E has width 0 without being hidden.
    writeEditedGrid(folder.file("template.xlsx"), "<sheetData>",
                    "<cols><col min=\"2\" max=\"4\" width=\"20\" customWidth=\"1\" hidden=\"1\"/>"
                    "<col min=\"5\" max=\"5\" width=\"0\" customWidth=\"1\"/></cols><sheetData>");
    const auto shown = [](const Worksheet& s) {
        std::string cells;
        for (const char* name : {"A1", "B1", "C1", "D1", "E1", "F1", "E7", "F7"})
            cells += s.shows(at(name)) ? name : "-";
        return cells;
    };
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // One character group per cell: its name when shown, "-" when not. Initially only A1 and F1
    // show. E7 lies in column E, which has no width, and F7 is hidden by the merge.
    EXPECT_EQ(shown(sheet), "A1----F1--");

    sheet.showColumn(3);
    // Showing C leaves B and D hidden even though they shared one col element. Showing E, which
    // had no width, gives it width 8.43.
    sheet.showColumn(5);
    // Unmerging reveals F7, and E7 keeps its text.
    sheet.unmerge(band("E7:F7"));
    EXPECT_EQ(shown(sheet), "A1-C1-E1F1E7F7");
    EXPECT_EQ(sheet.text(at("E7")), "E7");
    // C comes back at the width that was stated for the whole hidden group.
    EXPECT_DOUBLE_EQ(sheet.columnWidth(3), 20.0);
    EXPECT_DOUBLE_EQ(sheet.columnWidth(5), 8.43);

    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});
    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    // The shown columns and the unmerge survive saving and reopening.
    EXPECT_EQ(shown(*reread.workbook->sheet("Лист1")), "A1-C1-E1F1E7F7");
}

struct StatedAttributeCase {
    const char* name;
    std::string from;  // in the grid's worksheet part
    std::string to;
    const char* node;       // XPath of the element in the saved part
    const char* attribute;  // as saved; empty for none
    const char* saved;
};

// A sheetFormatPr and a cols element that the schema takes, so they must survive as written.
const std::string kColumns =
    "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"15\"/><cols><col min=\"2\" max=\"3\" width=\"20\" "
    "customWidth=\"1\"/></cols>";

std::string column(const std::string& attributes)
{
    return "<dimension ref=\"A1\"/><cols><col " + attributes + "/></cols>";
}

// A figure with a decimal comma, or in hexadecimal, reads as a number to a lenient reader and as
// nothing to the schema: what the sheet passes on is what the schema takes, figures normalised to
// what a spreadsheet reads and anything else left out.
TEST(WorksheetHeightTest, AttributesOfRowsAndColumnsPassedOnAreOfTheirType)
{
    // Every figure that the schema would not read is left out: a comma, hexadecimal, a leading
    // blank, a word for a boolean, an outline level above a byte, or a negative style. Unreadable
    // default heights fall back to 15. A col without min, or whose max passes column 16384, loses
    // the attribute checked. Only 12.75 and kColumns' width 20 are kept as written.
    const StatedAttributeCase cases[] = {
        {"RowHeightWithAComma", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" ht=\"1,5\"", "//row[@r='3']", "ht", ""},
        {"RowHeightInHex", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" ht=\"0x1A\"", "//row[@r='3']", "ht", ""},
        {"RowHeightWithABlank", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" ht=\" 30\"", "//row[@r='3']", "ht", ""},
        {"DefaultHeightWithAComma", "<dimension ref=\"A1\"/>",
         "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"1,5\"/>", "//sheetFormatPr", "defaultRowHeight",
         "15"},
        {"DefaultHeightInHex", "<dimension ref=\"A1\"/>",
         "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"0x1A\" outlineLevelRow=\"2\"/>", "//sheetFormatPr",
         "defaultRowHeight", "15"},
        {"DefaultColumnWidthWithAComma", "<dimension ref=\"A1\"/>",
         "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"15\" defaultColWidth=\"8,5\"/>", "//sheetFormatPr",
         "defaultColWidth", ""},
        {"RowHiddenAsAWord", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" hidden=\"yes\" ht=\"30\"", "//row[@r='3']",
         "hidden", ""},
        {"RowOutlineBeyondAByte", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" outlineLevel=\"300\" ht=\"30\"",
         "//row[@r='3']", "outlineLevel", ""},
        {"RowFormatNegative", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" s=\"-1\" customFormat=\"1\" ht=\"30\"",
         "//row[@r='3']", "s", ""},
        {"RowHeightKeptAsWritten", "<row r=\"3\" ht=\"30\"", "<row r=\"3\" ht=\"12.75\"", "//row[@r='3']", "ht",
         "12.75"},
        {"ColumnWidthWithAComma", "<dimension ref=\"A1\"/>", column("min=\"2\" max=\"3\" width=\"20,5\""), "//col",
         "width", ""},
        {"ColumnWidthInHex", "<dimension ref=\"A1\"/>", column("min=\"2\" max=\"3\" width=\"0x14\""), "//col", "width",
         ""},
        {"ColumnHiddenAsAWord", "<dimension ref=\"A1\"/>", column("min=\"2\" max=\"3\" hidden=\"no\""), "//col",
         "hidden", ""},
        {"ColumnWithoutARange", "<dimension ref=\"A1\"/>", column("max=\"4\" width=\"9\""), "//cols/col", "max", ""},
        {"ColumnBeyondTheSheet", "<dimension ref=\"A1\"/>", column("min=\"2\" max=\"16385\" width=\"9\""), "//col",
         "min", ""},
        {"ColumnRangeInHex", "<dimension ref=\"A1\"/>", column("min=\"0x2\" max=\"3\" width=\"9\""), "//col", "min",
         ""},
        {"ColumnKept", "<dimension ref=\"A1\"/>", kColumns, "//col", "width", "20"},
    };
    for (const StatedAttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        writeEditedGrid(folder.file("template.xlsx"), c.from, c.to);
        pugi::xml_document sheet;
        sheet.load_string(savedSheetXml(folder.file("template.xlsx"), [](Worksheet&) {}).c_str());
        // value() is empty both for a missing attribute and for a missing element, so an empty
        // expectation passes either way.
        EXPECT_STREQ(sheet.select_node(c.node).node().attribute(c.attribute).value(), c.saved);
    }
}

// A column the sheet no longer states takes the sheet's default width.
TEST(WorksheetHeightTest, AnUnreadableWidthLeavesTheDefault)
{
    testing::TempFolder folder;
    // Both column widths are unreadable, and so is the default row height; the default column
    // width of 12 is readable.
    writeEditedGrid(folder.file("template.xlsx"), "<dimension ref=\"A1\"/>",
                    "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"0x1A\" defaultColWidth=\"12\"/>"
                    "<cols><col min=\"2\" max=\"2\" width=\"0x30\"/><col min=\"3\" max=\"3\" width=\"1,5\"/></cols>");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    const Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // Columns 2 and 3 fall back to the stated defaultColWidth of 12.
    EXPECT_EQ(sheet.columnWidth(2), 12.0);
    EXPECT_EQ(sheet.columnWidth(3), 12.0);
    // The unreadable default row height falls back to 15.
    EXPECT_EQ(sheet.defaultRowHeight(), 15.0);
}

// The ids of the saved sheet's breaks of that kind ("rowBreaks", "colBreaks").
std::vector<long long> savedBreakIds(const std::string& sheetXml, const char* kind)
{
    pugi::xml_document sheet;
    sheet.load_string(sheetXml.c_str());
    std::vector<long long> ids;
    for (pugi::xml_node brk : sheet.child("worksheet").child(kind).children("brk"))
        ids.push_back(brk.attribute("id").as_llong());
    return ids;
}

std::string breaksXml(const char* kind, const std::vector<std::string>& ids)
{
    // Writes manual breaks only, without the count attributes.
    std::string xml = std::string("<") + kind + ">";
    for (const std::string& id : ids)
        xml += "<brk id=\"" + id + "\" man=\"1\"/>";
    return xml + "</" + kind + ">";
}

struct BreakKind {
    const char* element;
    long long lastId;  // the last row or column but one: a break after the last begins no page
};

// Sheets have 1048576 rows and 16384 columns, so the last id that still begins a page is one less.
const BreakKind kBreakKinds[] = {{"rowBreaks", 1048575}, {"colBreaks", 16383}};

// Breaks a site wrote, row and column breaks alike: those that begin no page within the sheet, and
// repeated ones, go; ids at the edge of every integer type read without overflow.
TEST(WorksheetBreakTest, BreaksASpreadsheetWouldNotTakeAreDropped)
{
    // The list mixes ids below 1, a repeated 3, ids past each kind's last id, and the extremes of
    // 32-bit and 64-bit integers.
    const std::vector<std::string> stated = {
        "-1", "0", "3", "3", "16383", "16384", "1048575", "2147483647", "9223372036854775807", "-9223372036854775808"};
    // Rows keep 3, 16383, 16384 and 1048575, while columns keep only 3 and 16383. Ids below 1 and
    // past the last id go, and the repeated 3 is saved once.
    const std::map<std::string, std::vector<long long>> kept = {{"rowBreaks", {3, 16383, 16384, 1048575}},
                                                                {"colBreaks", {3, 16383}}};
    for (const BreakKind& kind : kBreakKinds) {
        SCOPED_TRACE(kind.element);
        testing::TempFolder folder;
        writeEditedGrid(folder.file("template.xlsx"), "</worksheet>", breaksXml(kind.element, stated) + "</worksheet>");
        EXPECT_EQ(savedBreakIds(savedSheetXml(folder.file("template.xlsx"), [](Worksheet&) {}), kind.element),
                  kept.at(kind.element));
    }
}

// Over generated lists of ids, edges and repeats among them: the saved breaks are the distinct ids
// that begin a page within the sheet, ascending, the lowest of them up to the most a spreadsheet
// takes.
TEST(WorksheetBreakTest, SavedBreaksAreDistinctAndWithinTheSheetForAnyIds)
{
    // The fixed seed makes the generated lists the same on every run.
    std::mt19937 random(20261215);
    for (const BreakKind& kind : kBreakKinds) {
        // Edge ids just inside and just outside 1..lastId, plus the largest 32-bit and 64-bit
        // values.
        const long long edges[] = {-1, 0, 1, kind.lastId, kind.lastId + 1, 2147483647, 9223372036854775807};
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(std::string(kind.element) + " round " + std::to_string(round));
            std::vector<std::string> ids;
            std::set<long long> valid;
            // Up to 2500 ids per round, so the lists can exceed the number of breaks kept.
            const int count = std::uniform_int_distribution<int>(0, 2500)(random);
            for (int i = 0; i < count; ++i) {
                // About one id in ten is taken from the edges; the rest are drawn from -5 to
                // lastId + 5.
                const bool edge = std::uniform_int_distribution<int>(0, 9)(random) == 0;
                const long long id = edge ? edges[random() % std::size(edges)]
                                          : std::uniform_int_distribution<long long>(-5, kind.lastId + 5)(random);
                ids.push_back(std::to_string(id));
                // The set keeps only ids from 1 to lastId, drops repeats and sorts them, which is
                // what the save must produce.
                if (id >= 1 && id <= kind.lastId) valid.insert(id);
            }
            testing::TempFolder folder;
            writeEditedGrid(folder.file("template.xlsx"), "</worksheet>",
                            breaksXml(kind.element, ids) + "</worksheet>");
            const std::vector<long long> saved =
                savedBreakIds(savedSheetXml(folder.file("template.xlsx"), [](Worksheet&) {}), kind.element);
            std::vector<long long> expected(valid.begin(), valid.end());
            // At most the 1026 lowest valid ids are expected.
            expected.resize(std::min<std::size_t>(expected.size(), 1026));
            EXPECT_EQ(saved, expected);
        }
    }
}

}  // namespace
}  // namespace platform::sheet
