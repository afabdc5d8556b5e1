// Protocols from templates a site has edited: columns too narrow for any text, stray cells far
// away, a wrapped text merged over two rows, hidden columns, another page setup, the site's own
// page breaks and row heights no spreadsheet takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "edited_template.h"

namespace workstation::testing {
namespace {

using platform::sheet::Worksheet;

constexpr double kDefaultRowHeight = 12.75;  // as the templates state it
constexpr double kSpreadsheetRowHeight = 15.0;
constexpr double kPointsPerInch = 72.0;

int lastFilledRow(const Worksheet& sheet)
{
    return sheet.filledCells().back().row;
}

double rowsHeight(const Worksheet& sheet, int firstRow, int lastRow)
{
    double height = 0.0;
    for (int row = firstRow; row <= lastRow; ++row)
        height += sheet.rowHeight(row);
    return height;
}

// Each printed page, the heading row atop those below it, is no taller than `page` points.
void expectPagesWithin(const Saved& saved, double page)
{
    const Worksheet& sheet = *saved.sheet;
    const int heading = saved.headingRow;
    ASSERT_GT(heading, 0) << "the heading row is printed atop every page";
    std::vector<int> starts{1};
    starts.insert(starts.end(), sheet.pageBreaks().begin(), sheet.pageBreaks().end());
    starts.push_back(lastFilledRow(sheet) + 1);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const double top = starts[i] > heading ? sheet.rowHeight(heading) : 0.0;
        EXPECT_LE(top + rowsHeight(sheet, starts[i], starts[i + 1] - 1), page) << "page from row " << starts[i];
    }
}

struct EndingCase {
    const char* name;
    Edit edit;
};

TEST(EditedTemplateTest, TheLayoutEndsAndBreaksOnlyWhatIsWritten)
{
    // Column D holds the wrapped heading "НСХ" and the characteristics.
    const std::string widthD = "<col min=\"4\" max=\"4\" width=\"16\"";
    const EndingCase cases[] = {
        {"ColumnOfNoWidth", replacing(widthD, "<col min=\"4\" max=\"4\" width=\"0\"")},
        {"ColumnNarrowerThanItsPadding", replacing(widthD, "<col min=\"4\" max=\"4\" width=\"0.5\"")},
        {"ColumnJustWiderThanItsPadding", replacing(widthD, "<col min=\"4\" max=\"4\" width=\"0.6000000001\"")},
        {"StrayCellFarRight", appendingRows("<row r=\"10000\"><c r=\"XFD10000\" s=\"4\"/></row>")},
        {"StrayCellFarDown", appendingRows("<row r=\"1048576\"><c r=\"H1048576\" s=\"4\"/></row>")},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("resistance", c.edit, fourThermometers());
        if (!saved.sheet) continue;
        // A cell too narrow for any text leaves its row as it was.
        for (int row = 5; row <= 9; ++row)
            EXPECT_EQ(saved.sheet->rowHeight(row), kDefaultRowHeight) << "row " << row;
        const auto& breaks = saved.sheet->pageBreaks();
        const int lastBreak = breaks.empty() ? 0 : *std::max_element(breaks.begin(), breaks.end());
        EXPECT_LE(lastBreak, lastFilledRow(*saved.sheet));
    }
}

TEST(EditedTemplateTest, AWrappedTextMergedOverTwoRowsSharesItsHeight)
{
    // Six lines in B2, merged with B3 below it and wrapped.
    const Edit edit = [](std::string& xml) {
        replaceOnce(xml, "<c r=\"B2\" s=\"1\" t=\"inlineStr\"><is><t>термопреобразователей сопротивления</t>",
                    "<c r=\"B2\" s=\"5\" t=\"inlineStr\"><is><t>один\nдва\nтри\nчетыре\nпять\nшесть</t>");
        replaceOnce(xml, "</sheetData>", "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B2:B3\"/></mergeCells>");
    };
    const Saved saved = protocolFrom("resistance", edit, fourThermometers());
    ASSERT_NE(saved.sheet, nullptr);
    EXPECT_GE(rowsHeight(*saved.sheet, 2, 3), 6 * kDefaultRowHeight);
    EXPECT_DOUBLE_EQ(saved.sheet->rowHeight(2), saved.sheet->rowHeight(3));
}

TEST(EditedTemplateTest, AHiddenColumnWrapsAsOneOfNoWidth)
{
    // Three words that fill one line across B to G, and two without C.
    const QString word(20, QChar(0x0416));
    const QString info = QStringLiteral("|%1 %1 %1|").arg(word);
    const std::string widthC = "<col min=\"3\" max=\"3\" width=\"24\" customWidth=\"1\"/>";
    const Saved hidden = protocolFrom(
        "resistance", replacing(widthC, "<col min=\"3\" max=\"3\" width=\"24\" customWidth=\"1\" hidden=\"1\"/>"),
        fourThermometers(info));
    const Saved narrow =
        protocolFrom("resistance", replacing(widthC, "<col min=\"3\" max=\"3\" width=\"0\" customWidth=\"1\"/>"),
                     fourThermometers(info));
    ASSERT_NE(hidden.sheet, nullptr);
    ASSERT_NE(narrow.sheet, nullptr);
    const int infoRow = 22;  // under its title, two rows below the conditions
    ASSERT_EQ(hidden.sheet->text({infoRow, 2}), info.mid(1, info.size() - 2).toStdString());
    EXPECT_GT(narrow.sheet->rowHeight(infoRow), kDefaultRowHeight);
    EXPECT_EQ(hidden.sheet->rowHeight(infoRow), narrow.sheet->rowHeight(infoRow));
}

struct PaperCase {
    const char* name;
    Edit edit;
    double page;  // the printed page's height in the sheet's points
};

TEST(EditedTemplateTest, PagesFollowTheTemplatesPageSetup)
{
    // The templates' margins take 1.2 in of the page's height and 1 in of its width; the printed
    // columns A to G are 125 digits of 5.6 pt.
    const double printedWidth = 125 * 5.6;
    const double a4Width = (8.27 - 1.0) * kPointsPerInch;
    const double a4Height = (11.69 - 1.2) * kPointsPerInch;
    const std::string portrait = "<pageSetup paperSize=\"9\" orientation=\"portrait\"";
    const std::string siteBreak =
        "<rowBreaks count=\"1\" manualBreakCount=\"1\"><brk id=\"21\" max=\"16383\" man=\"1\"/>"
        "</rowBreaks></worksheet>";
    const PaperCase cases[] = {
        {"Landscape", replacing(portrait, "<pageSetup paperSize=\"9\" orientation=\"landscape\""),
         (8.27 - 1.2) * kPointsPerInch},
        {"ActualSize", replacing("<pageSetUpPr fitToPage=\"1\"/>", "<pageSetUpPr fitToPage=\"0\"/>"), a4Height},
        {"FittedToTheWidth", [](std::string&) {}, a4Height * printedWidth / a4Width},
        {"WithTheSitesOwnBreak", replacing("</worksheet>", siteBreak), a4Height * printedWidth / a4Width},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("thermocouple", c.edit, manyPoints());
        if (!saved.sheet) continue;
        EXPECT_GT(saved.sheet->pageBreaks().size(), 0u);
        expectPagesWithin(saved, c.page);
    }
}

TEST(EditedTemplateTest, TheSitesOwnBreakStays)
{
    const Saved saved = protocolFrom("thermocouple",
                                     replacing("</worksheet>",
                                               "<rowBreaks count=\"1\" manualBreakCount=\"1\">"
                                               "<brk id=\"21\" max=\"16383\" man=\"1\"/></rowBreaks></worksheet>"),
                                     manyPoints());
    ASSERT_NE(saved.sheet, nullptr);
    const auto& breaks = saved.sheet->pageBreaks();
    EXPECT_NE(std::find(breaks.begin(), breaks.end(), 22), breaks.end());
}

// The row heights the saved sheet states.
std::vector<double> statedHeights(const std::string& sheetXml)
{
    pugi::xml_document document;
    document.load_string(sheetXml.c_str());
    std::vector<double> heights;
    for (pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        if (row.attribute("ht")) heights.push_back(row.attribute("ht").as_double());
    }
    return heights;
}

struct HeightCase {
    const char* name;
    Edit edit;
    QString info;
    double infoRowAtLeast;  // the height the information line's row must state
};

TEST(EditedTemplateTest, RowHeightsAreOnesASpreadsheetTakes)
{
    const QString twoLines = QStringLiteral("|") + QString(60, QChar(0x0416)) + QStringLiteral(" ") +
                             QString(60, QChar(0x0416)) + QStringLiteral("|");
    QString longest = QStringLiteral("|");
    for (int i = 0; i < 650; ++i)
        longest += QStringLiteral("слово. ");
    longest += QStringLiteral("|");
    const std::string height = "defaultRowHeight=\"12.75\"";
    const HeightCase cases[] = {
        {"InfiniteDefault", replacing(height, "defaultRowHeight=\"inf\""), twoLines, 2 * kSpreadsheetRowHeight},
        {"NegativeDefault", replacing(height, "defaultRowHeight=\"-12.75\""), twoLines, 2 * kSpreadsheetRowHeight},
        {"ZeroDefault", replacing(height, "defaultRowHeight=\"0\""), twoLines, 2 * kSpreadsheetRowHeight},
        {"TallerThanARowMayBe", [](std::string&) {}, longest, platform::sheet::kMaxRowHeight},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("resistance", c.edit, fourThermometers(c.info));
        if (!saved.sheet) continue;
        const std::vector<double> heights = statedHeights(saved.sheetXml);
        EXPECT_FALSE(heights.empty());
        for (double h : heights) {
            EXPECT_TRUE(std::isfinite(h) && h > 0.0 && h <= platform::sheet::kMaxRowHeight) << h;
        }
        EXPECT_GE(saved.sheet->rowHeight(22), c.infoRowAtLeast);
    }
}

}  // namespace
}  // namespace workstation::testing
