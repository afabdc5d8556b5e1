// Protocols from templates a site has edited: columns too narrow for any text, stray cells far
// away, a wrapped text merged over two rows, hidden columns, another page setup, the site's own
// page breaks and row heights no spreadsheet takes; texts taller than a row, and page ends that
// fall at the information title or at the closing lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "edited_template.h"

namespace workstation::testing {
namespace {

using platform::sheet::kMaxRowHeight;
using platform::sheet::Range;
using platform::sheet::Worksheet;

constexpr double kDefaultRowHeight = 12.75;  // as the templates state it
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
    const Saved usual = protocolFrom(
        "resistance", [](std::string&) {}, fourThermometers());
    ASSERT_NE(usual.sheet, nullptr);
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("resistance", c.edit, fourThermometers());
        if (!saved.sheet) continue;
        // A cell too narrow for any text leaves its row as its other cells make it.
        for (int row = 5; row <= 9; ++row)
            EXPECT_EQ(saved.sheet->rowHeight(row), usual.sheet->rowHeight(row)) << "row " << row;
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

// The protocol writes into column C, so a site's hidden C shows again: with its own width, or with
// the default one where the site hid it by a width of 0. The line wraps at the width shown.
TEST(EditedTemplateTest, AHiddenColumnTheProtocolWritesShowsAgain)
{
    // Three words that fill one line across B to G, and two with C of the default width.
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
    // One line, as in the protocol from the template as shipped.
    const Saved usual = protocolFrom(
        "resistance", [](std::string&) {}, fourThermometers(info));
    ASSERT_NE(usual.sheet, nullptr);
    EXPECT_EQ(hidden.sheet->rowHeight(infoRow), usual.sheet->rowHeight(infoRow));
    EXPECT_GT(narrow.sheet->rowHeight(infoRow), usual.sheet->rowHeight(infoRow));
    EXPECT_EQ(hidden.sheet->columnWidth(3), 24.0);
    EXPECT_EQ(narrow.sheet->columnWidth(3), 8.43);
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
    // Two lines of the template's font, whatever height the sheet states for a row of its own.
    const Saved usual = protocolFrom(
        "resistance", [](std::string&) {}, fourThermometers(twoLines));
    ASSERT_NE(usual.sheet, nullptr);
    const double twoLinesHeight = usual.sheet->rowHeight(22);
    EXPECT_GE(twoLinesHeight, 2 * kDefaultRowHeight);
    const HeightCase cases[] = {
        {"InfiniteDefault", replacing(height, "defaultRowHeight=\"inf\""), twoLines, twoLinesHeight},
        {"NegativeDefault", replacing(height, "defaultRowHeight=\"-12.75\""), twoLines, twoLinesHeight},
        {"ZeroDefault", replacing(height, "defaultRowHeight=\"0\""), twoLines, twoLinesHeight},
        {"TallerThanARowMayBe", [](std::string&) {}, longest, kMaxRowHeight},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("resistance", c.edit, fourThermometers(c.info));
        if (!saved.sheet) continue;
        const std::vector<double> heights = statedHeights(saved.sheetXml);
        EXPECT_FALSE(heights.empty());
        for (double h : heights) {
            EXPECT_TRUE(std::isfinite(h) && h > 0.0 && h <= kMaxRowHeight) << h;
        }
        EXPECT_GE(saved.sheet->rowHeight(22), c.infoRowAtLeast);
    }
}

// The rows that hold a cell that prints, ascending.
std::vector<int> printedRows(const Worksheet& sheet)
{
    std::vector<int> rows;
    for (const auto& cell : sheet.filledCells()) {
        if (rows.empty() || rows.back() != cell.row) rows.push_back(cell.row);
    }
    return rows;
}

// Where the template is printed at four times its size with a heading row taller than a page:
// every row that prints wants a page of its own.
void printHugely(std::string& xml)
{
    replaceOnce(xml, "<pageSetUpPr fitToPage=\"1\"/>", "<pageSetUpPr fitToPage=\"0\"/>");
    replaceOnce(xml, "<pageSetup paperSize=\"9\"", "<pageSetup scale=\"400\" paperSize=\"9\"");
    replaceOnce(xml, "<row r=\"23\">", "<row r=\"23\" ht=\"300\" customHeight=\"1\">");
}

const std::string kValueAtTheLastRow = "<row r=\"1048576\"><c r=\"H1048576\"><v>1</v></c></row>";

struct BreaksCase {
    const char* name;
    Edit edit;
    std::size_t mostBreaks;
};

TEST(EditedTemplateTest, BreaksGoOnlyBeforePagesThatPrintAndNoMoreThanASpreadsheetTakes)
{
    constexpr std::size_t kSpreadsheetsBreaks = 1026;
    constexpr std::size_t kSmallSheet = 1'000'000;  // bytes
    std::string numbers;
    for (int row = 100; row < 1600; ++row)
        numbers += "<row r=\"" + std::to_string(row) + "\"><c r=\"B" + std::to_string(row) + "\"><v>1</v></c></row>";
    const BreaksCase cases[] = {
        // The protocol's one page and the page of the last row.
        {"OneValueAtTheLastRow", appendingRows(kValueAtTheLastRow), 1},
        {"TallHeadingAtFourTimesTheSize",
         [](std::string& xml) {
             printHugely(xml);
             replaceOnce(xml, "</sheetData>", kValueAtTheLastRow + "</sheetData>");
         },
         kSpreadsheetsBreaks},
        {"MoreRowsThatPrintThanBreaks",
         [numbers](std::string& xml) {
             printHugely(xml);
             replaceOnce(xml, "</sheetData>", numbers + "</sheetData>");
         },
         kSpreadsheetsBreaks},
    };
    for (const BreaksCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom("resistance", c.edit, fourThermometers());
        if (!saved.sheet) continue;
        const std::vector<int>& breaks = saved.sheet->pageBreaks();
        EXPECT_LE(breaks.size(), c.mostBreaks);
        EXPECT_LE(saved.sheetXml.size(), kSmallSheet);
        const std::vector<int> printed = printedRows(*saved.sheet);
        std::vector<int> blankPages;
        for (std::size_t i = 0; i < breaks.size(); ++i) {
            const int pageEnd = i + 1 < breaks.size() ? breaks[i + 1] : platform::sheet::kMaxRow + 1;
            const auto row = std::lower_bound(printed.begin(), printed.end(), breaks[i]);
            if (row == printed.end() || *row >= pageEnd) blankPages.push_back(breaks[i]);
        }
        EXPECT_TRUE(blankPages.empty()) << blankPages.size() << " pages print nothing, the first from row "
                                        << blankPages.front();
    }
}

// The merged range that shows the cell.
std::optional<Range> mergeAt(const Worksheet& sheet, int row, int column)
{
    for (const Range& merge : sheet.merges()) {
        if (merge.firstRow == row && merge.firstColumn == column) return merge;
    }
    return std::nullopt;
}

TEST(EditedTemplateTest, AnInformationLineTallerThanARowContinuesOverRowsUnderIt)
{
    QString line;
    for (int word = 1; line.size() < 6500; ++word)
        line += QStringLiteral("слово%1 ").arg(word);
    line = line.trimmed();
    const Saved saved = protocolFrom(
        "resistance", [](std::string&) {}, fourThermometers("|" + line + "|"));
    ASSERT_NE(saved.sheet, nullptr);
    const Worksheet& sheet = *saved.sheet;
    const int infoRow = 22;
    ASSERT_EQ(sheet.text({infoRow, 2}), line.toStdString());
    const auto shown = mergeAt(sheet, infoRow, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lastColumn, 7);
    // Each character at least 0.8 of a digit wide, across B to G, 122 digits.
    const double lines = std::ceil(line.size() * 0.8 / 122.0);
    EXPECT_GE(rowsHeight(sheet, infoRow, shown->lastRow), lines * kDefaultRowHeight);
    for (double h : statedHeights(saved.sheetXml))
        EXPECT_LE(h, kMaxRowHeight);
    // The rest of the protocol moved under it, its heading row with it.
    const int headingUnderOneRow = 26;
    EXPECT_EQ(saved.headingRow, headingUnderOneRow + shown->lastRow - infoRow);
    EXPECT_EQ(sheet.text({saved.headingRow, 2}), "Параметр");
}

TEST(EditedTemplateTest, AMergedTextBesideARowNearTheTallestTakesItsHeightFromTheOtherRow)
{
    QStringList lines;
    for (int i = 1; i <= 45; ++i)
        lines.append(QString::number(i));
    const std::string text = lines.join(QLatin1Char('\n')).toStdString();
    const Edit edit = [text](std::string& xml) {
        replaceOnce(xml, "<row r=\"2\">", "<row r=\"2\" ht=\"400\" customHeight=\"1\">");
        replaceOnce(xml, "<c r=\"B2\" s=\"1\" t=\"inlineStr\"><is><t>термопреобразователей сопротивления</t>",
                    "<c r=\"B2\" s=\"5\" t=\"inlineStr\"><is><t>" + text + "</t>");
        replaceOnce(xml, "</sheetData>", "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B2:B3\"/></mergeCells>");
    };
    const Saved saved = protocolFrom("resistance", edit, fourThermometers());
    ASSERT_NE(saved.sheet, nullptr);
    EXPECT_GE(rowsHeight(*saved.sheet, 2, 3), 45 * kDefaultRowHeight);
    EXPECT_LE(saved.sheet->rowHeight(2), kMaxRowHeight);
}

// "|строка 1|строка 2|...|"
QString informationLines(int count)
{
    QString info = QStringLiteral("|");
    for (int i = 1; i <= count; ++i)
        info += QStringLiteral("строка %1|").arg(i);
    return info;
}

// The first row whose cell in B begins with the text, from `from` on; 0 for none.
int rowStartingWith(const Worksheet& sheet, const std::string& text, int from = 1)
{
    for (const auto& cell : sheet.filledCells()) {
        if (cell.row >= from && cell.column == 2 && sheet.text(cell).rfind(text, 0) == 0) return cell.row;
    }
    return 0;
}

// The first row of the page that prints the row.
int pageStartOf(const Worksheet& sheet, int row)
{
    int start = 1;
    for (int first : sheet.pageBreaks()) {
        if (first <= row) start = std::max(start, first);
    }
    return start;
}

bool breaksAt(const Worksheet& sheet, int row)
{
    const auto& breaks = sheet.pageBreaks();
    return std::find(breaks.begin(), breaks.end(), row) != breaks.end();
}

struct ClosingCase {
    const char* kind;
    Verification verification;
    int fewestLines;  // the information lines, over a range that moves the closing lines
    int mostLines;    // across a page end
};

TEST(EditedTemplateTest, TheClosingLinesNeverStandAloneUnderTheHeadingRow)
{
    // Two thermocouples at ten points.
    Verification thermocouples = manyPoints();
    thermocouples.transducers.resize(2);
    thermocouples.trefs.resize(10);
    for (Transducer& t : thermocouples.transducers)
        t.values.resize(10);
    const ClosingCase cases[] = {{"resistance", fourThermometers(), 24, 40}, {"thermocouple", thermocouples, 0, 16}};
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.kind);
        std::set<std::ptrdiff_t> pagesOfTheDate;
        for (int lines = c.fewestLines; lines <= c.mostLines; ++lines) {
            SCOPED_TRACE(lines);
            Verification verification = c.verification;
            verification.additionalInfo = informationLines(lines);
            const Saved saved = protocolFrom(
                c.kind, [](std::string&) {}, verification);
            if (!saved.sheet) break;
            const Worksheet& sheet = *saved.sheet;
            const int dateRow = rowStartingWith(sheet, "Дата:");
            int lastVerdict = 0;
            for (int row = rowStartingWith(sheet, "Зав. №"); row > 0 && row < dateRow;
                 row = rowStartingWith(sheet, "Зав. №", row + 1))
                lastVerdict = row;
            ASSERT_GT(lastVerdict, 0);
            for (int row = lastVerdict + 1; row <= dateRow; ++row)
                EXPECT_FALSE(breaksAt(sheet, row)) << "a page begins at row " << row;
            EXPECT_LT(pageStartOf(sheet, dateRow), lastVerdict) << "the page holds the closing lines alone";
            const auto& breaks = sheet.pageBreaks();
            pagesOfTheDate.insert(std::count_if(breaks.begin(), breaks.end(), [&](int row) { return row <= dateRow; }));
        }
        EXPECT_GT(pagesOfTheDate.size(), 1u) << "the closing lines never went over a page end";
    }
}

TEST(EditedTemplateTest, TheInformationTitleNeverEndsAPage)
{
    bool titleBeginsAPage = false;
    // Two tall empty rows above the header push the title towards the first page's end.
    for (double height = 250.0; height <= kMaxRowHeight; height += 5.0) {
        SCOPED_TRACE(height);
        const std::string tallRows = "<row r=\"10\" ht=\"" + std::to_string(height) +
                                     "\" customHeight=\"1\"/><row r=\"11\" ht=\"409.5\" customHeight=\"1\"/>";
        const Saved saved = protocolFrom("resistance", replacing("<row r=\"16\">", tallRows + "<row r=\"16\">"),
                                         fourThermometers(informationLines(2)));
        if (!saved.sheet) break;
        const int title = rowStartingWith(*saved.sheet, "Дополнительные сведения:");
        ASSERT_GT(title, 0);
        EXPECT_FALSE(breaksAt(*saved.sheet, title + 1)) << "the title ends its page";
        titleBeginsAPage = titleBeginsAPage || breaksAt(*saved.sheet, title);
    }
    EXPECT_TRUE(titleBeginsAPage) << "no height put the title at a page end";
}

TEST(EditedTemplateTest, TheConclusionTitleNeverEndsAPage)
{
    // Verdict rows so tall that the closing lines cannot go on one page with the last point.
    const std::string tallVerdicts =
        "<row r=\"36\" ht=\"409.5\" customHeight=\"1\"/>"
        "<row r=\"37\" ht=\"409.5\" customHeight=\"1\"/>"
        "<row r=\"38\" ht=\"409.5\" customHeight=\"1\"/>";
    bool titleBeginsAPage = false;
    for (int lines = 0; lines <= 60; lines += 2) {
        SCOPED_TRACE(lines);
        const Saved saved = protocolFrom("resistance", replacing("<row r=\"42\">", tallVerdicts + "<row r=\"42\">"),
                                         fourThermometers(informationLines(lines)));
        if (!saved.sheet) break;
        const int title = rowStartingWith(*saved.sheet, "Заключение:");
        ASSERT_GT(title, 0);
        EXPECT_FALSE(breaksAt(*saved.sheet, title + 1)) << "the title ends its page";
        titleBeginsAPage = titleBeginsAPage || breaksAt(*saved.sheet, title);
    }
    EXPECT_TRUE(titleBeginsAPage) << "no information put the title at a page end";
}

}  // namespace
}  // namespace workstation::testing
