/*
 * Tests the cell-text encoding twice over one table of cases: once directly, and once through a
 * workbook that is saved and reopened. Each case pairs a text with the form stored in <t>. Control
 * characters and carriage return become _xHHHH_ escapes, and a run already shaped like an escape
 * gets its underscore escaped as _x005F_. Tab, line feed, markup, blanks and underscores not
 * followed by four hex digits are stored as they are.
 */
#include <gtest/gtest.h>

#include "fixture_workbook.h"
#include "platform/sheet/cell_text.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string stored;  // the form inside the part's <t> element
};

class CellTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTextTest, EncodesForTheFileAndReadsBack)
{
    EXPECT_EQ(encodeCellText(GetParam().text), GetParam().stored);
    EXPECT_EQ(decodeCellText(GetParam().stored), GetParam().text);
}

TEST_P(CellTextTest, SurvivesASavedWorkbook)
{
    testing::TempFolder folder;
    // The template holds only A1, so {2, 2} writes a new cell, B2.
    testing::writeFixture(folder.file("template.xlsx"), "<row r=\"1\"><c r=\"A1\" s=\"1\"/></row>");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    opened.workbook->sheet("Лист1")->setText({2, 2}, GetParam().text);
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});

    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});
    std::string part = readPackage(folder.file("out.xlsx")).package->find("xl/worksheets/sheet1.xml")->bytes;
    // The part must hold no numeric character reference such as &#1;, so control characters reach
    // the file only as _xHHHH_ escapes.
    EXPECT_EQ(part.find("&#"), std::string::npos) << part;
    auto reread = Workbook::openTemplate(folder.file("out.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    EXPECT_EQ(reread.workbook->sheet("Лист1")->text({2, 2}), GetParam().text);
}

// Each case's name becomes the suffix of its test names, such as
// Texts/CellTextTest.EncodesForTheFileAndReadsBack/Plain.
INSTANTIATE_TEST_SUITE_P(Texts, CellTextTest,
                         ::testing::Values(TextCase{"Plain", "Зав. №123", "Зав. №123"},
                                           TextCase{"Markup", "<&>\"'", "<&>\"'"}, TextCase{"Formula", "=1+1", "=1+1"},
                                           TextCase{"ControlCharacter", std::string("a\x01z", 3), "a_x0001_z"},
                                           TextCase{"CarriageReturn", "a\r\nb", "a_x000D_\nb"},
                                           TextCase{"TabAndLineFeed", "a\tb\nc", "a\tb\nc"},
                                           TextCase{"LiteralEscape", "_x0041_", "_x005F_x0041_"},
                                           TextCase{"UnderscoreAlone", "a_b _x12_", "a_b _x12_"},
                                           TextCase{"Blanks", "  two leading and trailing  ",
                                                    "  two leading and trailing  "},
                                           TextCase{"OnlyBlanks", "   ", "   "}),
                         [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::sheet
