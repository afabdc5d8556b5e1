// Rows of wrapped texts against the fonts a spreadsheet prints them with: sheets generated over
// font sizes, weights and families, default row heights, column widths, merged blocks and long
// texts, laid out for print and measured again with the fonts fontconfig finds for the families
// the styles name, as LibreOffice finds them. Every wrapped text's rows are tall enough for its
// lines.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/report/printed_pages.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace workstation::testing {
namespace {

using platform::sheet::CellRef;
using platform::sheet::Range;
using platform::sheet::Worksheet;

// A font as the generated styles name it: the family as written into the style, the size in
// points, and bold written as a b element.
struct TestFont {
    QString family;
    double size = 10.0;
    bool bold = false;
};

struct PlacedText {
    Range block;  // the cell or merged range that shows it
    TestFont font;
    QString text;
};

// One generated sheet. Every field follows from the seed alone, so a failure traced with its seed
// can be rebuilt exactly.
struct SheetCase {
    int seed = 0;
    TestFont normal;  // the workbook's default font
    double defaultRowHeight = 12.75;
    std::vector<double> columnWidths;  // columns A..H, in digits of the default font
    std::vector<PlacedText> texts;
};

// Each family is passed to fc-match as it stands. The test asks only that fc-match name some
// family for each, not that it be the one named here.
const char* const kFamilies[] = {"Arial",   "Times New Roman", "Courier New", "Arial Narrow",
                                 "Verdana", "Calibri",         "Tahoma",      "Quixotic Grotesk"};

// A word of 1 to 14 characters drawn uniformly from a set of Cyrillic and Latin letters, digits
// and punctuation. The set has no blanks or line ends, so linesOf can split a word only through
// its character-by-character path.
QString randomWord(std::mt19937& random)
{
    static const QString kLetters = QStringLiteral(
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯabcdefghijklmnopqrstuvwxyzWM0123456789.,;:-()"
        "№%");
    const int length = std::uniform_int_distribution<int>(1, 14)(random);
    QString word;
    for (int i = 0; i < length; ++i)
        word += kLetters[std::uniform_int_distribution<int>(0, static_cast<int>(kLetters.size()) - 1)(random)];
    return word;
}

// The text grows word by word until it reaches one of four target lengths. It can overshoot by up
// to one 14-character word and its separator, so a 40 target ends between 40 and 54 characters.
QString randomText(std::mt19937& random)
{
    const int lengths[] = {40, 300, 1500, 6500};
    const int length = lengths[std::uniform_int_distribution<int>(0, 3)(random)];
    QString text;
    while (text.size() < length) {
        // Only words after the first get a separator, so a text never begins with a blank. About
        // one separator in 31 is a line end, which starts a new paragraph in linesOf.
        if (!text.isEmpty()) text += std::uniform_int_distribution<int>(0, 30)(random) == 0 ? '\n' : ' ';
        text += randomWord(random);
    }
    return text;
}

// A braced list evaluates its initializers left to right, so the family, size and bold draws
// always happen in this order for a given seed. Sizes are whole points from 8 to 20. Eight
// families divide the mt19937 range evenly, so the modulo picks each one equally often.
TestFont randomFont(std::mt19937& random)
{
    return {QString::fromLatin1(kFamilies[random() % std::size(kFamilies)]),
            static_cast<double>(std::uniform_int_distribution<int>(8, 20)(random)), random() % 2 == 0};
}

SheetCase generatedCase(int seed)
{
    std::mt19937 random(seed);
    SheetCase sheet;
    sheet.seed = seed;
    // One sheet in three gets a random default font, the rest get Arial 10.
    sheet.normal = random() % 3 == 0 ? randomFont(random) : TestFont{QStringLiteral("Arial"), 10.0, false};
    // A drawn default font is forced to regular weight.
    sheet.normal.bold = false;
    // Halving a draw of 12..60 gives row heights from 6.0 to 30.0 in steps of 0.5.
    sheet.defaultRowHeight = std::uniform_int_distribution<int>(12, 60)(random) / 2.0;
    for (int column = 1; column <= 8; ++column)
        sheet.columnWidths.push_back(std::uniform_int_distribution<int>(6, 40)(random));
    // A text in a cell of its own, one across merged columns of one row and one in a block of rows,
    // each far enough below the one before for the rows a long text is continued over.
    sheet.texts.push_back({Range{2, 2, 2, 2}, randomFont(random), randomText(random)});
    // across = 2 merges columns 2..3 of row 10, and across = 7 merges columns 2..8, the last of
    // the eight sized columns.
    const int across = std::uniform_int_distribution<int>(2, 7)(random);
    sheet.texts.push_back({Range{10, 2, 10, 1 + across}, randomFont(random), randomText(random)});
    const int down = std::uniform_int_distribution<int>(2, 3)(random);
    // down = 2 gives rows 20..21 and down = 3 gives rows 20..22, both over columns 3..5.
    sheet.texts.push_back({Range{20, 3, 19 + down, 5}, randomFont(random), randomText(random)});
    return sheet;
}

// Qt's HTML escaping turns &, <, > and " into entities, which keeps random punctuation from
// breaking the inline string's XML.
std::string escaped(const QString& text)
{
    return text.toHtmlEscaped().toStdString();
}

// std::to_string writes a double with six decimals, so size 12 becomes sz val="12.000000".
std::string fontXml(const TestFont& font)
{
    return std::string("<font>") + (font.bold ? "<b/>" : "") + "<sz val=\"" + std::to_string(font.size) +
           "\"/><name val=\"" + font.family.toStdString() + "\"/></font>";
}

// The styles: the default font first, then each text's font with a format that wraps.
std::string stylesXml(const SheetCase& sheet)
{
    // Font 0 and format 0 are the default. Format i+1 points at font i+1, the same index sheetXml
    // writes as text i's style.
    std::string fonts = fontXml(sheet.normal);
    std::string formats = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (std::size_t i = 0; i < sheet.texts.size(); ++i) {
        fonts += fontXml(sheet.texts[i].font);
        formats += "<xf numFmtId=\"0\" fontId=\"" + std::to_string(i + 1) +
                   "\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyAlignment=\"1\">"
                   "<alignment vertical=\"top\" wrapText=\"1\"/></xf>";
    }
    // The fonts and cellXfs lists both hold the default plus one entry per text, so they share one
    // count.
    const std::string count = std::to_string(sheet.texts.size() + 1);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts count=\"" +
           count + "\">" + fonts +
           "</fonts><fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
           "<borders count=\"1\"><border/></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
           "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
           count + "\">" + formats +
           "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

// Each text gets a row element of its own, holding only the top-left cell of its block. Texts are
// generated at rows 2, 10 and 20, so the rows come out in ascending order.
std::string sheetXml(const SheetCase& sheet)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<dimension ref=\"A1\"/><sheetFormatPr defaultRowHeight=\"" +
        std::to_string(sheet.defaultRowHeight) + "\"/><cols>";
    for (std::size_t column = 0; column < sheet.columnWidths.size(); ++column) {
        const std::string number = std::to_string(column + 1);
        xml += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" +
               std::to_string(sheet.columnWidths[column]) + "\" customWidth=\"1\"/>";
    }
    xml += "</cols><sheetData>";
    std::string merges;
    for (std::size_t i = 0; i < sheet.texts.size(); ++i) {
        const PlacedText& placed = sheet.texts[i];
        const CellRef corner{placed.block.firstRow, placed.block.firstColumn};
        const std::string name = platform::sheet::cellName(corner);
        xml += "<row r=\"" + std::to_string(corner.row) + "\"><c r=\"" + name + "\" s=\"" + std::to_string(i + 1) +
               "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(placed.text) + "</t></is></c></row>";
        // A single cell gets no merge entry. The two multi-cell blocks each get one.
        if (placed.block.height() > 1 || placed.block.width() > 1)
            merges += "<mergeCell ref=\"" + platform::sheet::rangeName(placed.block) + "\"/>";
    }
    xml += "</sheetData>";
    if (!merges.empty()) xml += "<mergeCells>" + merges + "</mergeCells>";
    return xml +
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

// The family fontconfig finds for the name, as LibreOffice prints with it; empty when fc-match
// does not run.
QString printedFamily(const QString& family)
{
    // The cache also keeps empty results, so a family fc-match failed on is not asked again during
    // the run.
    static std::map<QString, QString> found;
    if (const auto known = found.find(family); known != found.end()) return known->second;
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), family});
    match.waitForFinished(10000);
    // A non-zero exit gives an empty family. The test's first check turns that into a failure for
    // that family.
    const QString printed =
        match.exitCode() == 0 ? QString::fromUtf8(match.readAllStandardOutput()).trimmed() : QString();
    found[family] = printed;
    return printed;
}

// A font's advances and line in points, measured at ten times the resolution of a point so that
// no rounding to whole dots enters them.
class PrintedMetrics {
public:
    // QFontMetricsF is built against the 720-dpi image below, so its figures are in tenths of a
    // point until divided by kDotsPerPoint.
    explicit PrintedMetrics(const TestFont& font) : metrics_(qFont(font), &device()) {}

    double advance(const QString& text) const { return metrics_.horizontalAdvance(text) / kDotsPerPoint; }
    // The larger of height and lineSpacing is used, so a font whose leading is negative still gets
    // its full height per line.
    double line() const { return std::max(metrics_.height(), metrics_.lineSpacing()) / kDotsPerPoint; }
    // Column widths count digits of the default font, so the widest of '0' to '9' gives the points
    // one width unit spans.
    double widestDigit() const
    {
        double widest = 0.0;
        for (char digit = '0'; digit <= '9'; ++digit)
            widest = std::max(widest, advance(QString(QLatin1Char(digit))));
        return widest;
    }

private:
    static constexpr double kDotsPerPoint = 10.0;

    static QFont qFont(const TestFont& font)
    {
        QFont printed(printedFamily(font.family));
        printed.setPointSizeF(font.size);
        printed.setBold(font.bold);
        return printed;
    }

    static const QImage& device()
    {
        static const QImage image = [] {
            QImage dots(1, 1, QImage::Format_RGB32);
            // 72 points per inch times 10 dots per point over 0.0254 m per inch gives 28346.46,
            // rounded to 28346 dots per meter, about 720 dpi.
            const int perMeter = qRound(72 * kDotsPerPoint / 0.0254);
            dots.setDotsPerMeterX(perMeter);
            dots.setDotsPerMeterY(perMeter);
            return dots;
        }();
        return image;
    }

    QFontMetricsF metrics_;
};

// A cell's text keeps this much off the cell's sides together, in points.
constexpr double kCellMargins = 3.0;

// Lines the text takes in `room` points: breaks at blanks and line ends, a word wider than the
// room broken where it fills a line.
int linesOf(const QString& text, const PrintedMetrics& metrics, double room)
{
    // Every paragraph counts one line up front, so an empty paragraph between two line ends still
    // takes a line. Example, with every character and blank 10 points wide and 40 points of room:
    // "aa bb" fits "aa" (20); "aa bb" (50) does not fit, so the count becomes 2 and "bb" (20)
    // starts the new line, giving 2 lines.
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        ++lines;
        QString line;
        // Skipping empty parts means a run of blanks counts as one blank between words.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.advance(longer) <= room) {
                line = longer;
                continue;
            }
            // A word that does not fit first closes the current line, then is laid out alone
            // character by character.
            if (!line.isEmpty()) ++lines;
            line.clear();
            for (QChar c : word) {
                // A line's first character is always placed, even when wider than the room, so
                // room at or below zero yields one character per line instead of an endless loop.
                // The broken word's last characters remain the current line, so the next word can
                // still join them.
                if (!line.isEmpty() && metrics.advance(line + c) > room) {
                    ++lines;
                    line.clear();
                }
                line += c;
            }
        }
    }
    return lines;
}

double rowsHeight(const Worksheet& sheet, const Range& block)
{
    double height = 0.0;
    for (int row = block.firstRow; row <= block.lastRow; ++row)
        height += sheet.rowHeight(row);
    return height;
}

// The cell that holds the text after the layout, which may have moved it down, and what shows it.
std::optional<Range> shownBlock(const Worksheet& sheet, const QString& text)
{
    for (const CellRef& cell : sheet.filledCells()) {
        if (QString::fromStdString(sheet.text(cell)) != text) continue;
        return sheet.mergeHolding(cell).value_or(Range::of(cell, cell));
    }
    return std::nullopt;
}

class WrappedRowsTest : public ::testing::Test {
protected:
    // Font metrics need a QGuiApplication. The offscreen platform lets one start without a display
    // unless a platform is already set.
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc and argv are static because QGuiApplication keeps references to them for its whole
        // life. The application is created once per process and never deleted.
        static int argc = 1;
        static char name[] = "wrapped_rows_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    }
};

TEST_F(WrappedRowsTest, EveryWrappedTextsRowsAreTallEnoughForItsFont)
{
    // Stops at once when fc-match is missing or finds nothing, instead of measuring with an empty
    // family.
    for (const char* family : kFamilies)
        ASSERT_FALSE(printedFamily(QString::fromLatin1(family)).isEmpty()) << "fc-match finds no font for " << family;
    QTemporaryDir work;
    for (int seed = 1; seed <= 60; ++seed) {
        const SheetCase generated = generatedCase(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The workbook package is reused as a container, and its styles and first sheet are
        // replaced by the generated ones.
        auto package = platform::sheet::readPackage(VESK_BIN_DIR "/plug-ins/resistance.xlsx").package;
        ASSERT_TRUE(package);
        package->find("xl/styles.xml")->bytes = stylesXml(generated);
        package->find("xl/worksheets/sheet1.xml")->bytes = sheetXml(generated);
        const std::string templatePath = work.filePath(QStringLiteral("template-%1.xlsx").arg(seed)).toStdString();
        // Success is a FileError equal to a default-constructed one.
        ASSERT_EQ(platform::sheet::writePackageAsNew(*package, templatePath), platform::sheet::FileError{});

        auto opened = platform::sheet::Workbook::openTemplate(templatePath);
        ASSERT_TRUE(opened.workbook) << opened.error;
        // The print layout runs on the sheet named Лист1 and is expected to return an empty list.
        EXPECT_TRUE(report::layOutPrintedPages(*opened.workbook->sheet("Лист1"), report::PrintPlan{0, 8, {}}).empty());
        const std::string savedPath = work.filePath(QStringLiteral("laid-out-%1.xlsx").arg(seed)).toStdString();
        // Saving, checking and reopening means the row heights measured are those actually written
        // to the file.
        ASSERT_EQ(opened.workbook->saveAsNew(savedPath), platform::sheet::FileError{});
        EXPECT_EQ(platform::sheet::checkWorkbook(savedPath), std::vector<std::string>{});
        auto saved = platform::sheet::Workbook::openTemplate(savedPath);
        ASSERT_TRUE(saved.workbook) << saved.error;
        const Worksheet& sheet = *saved.workbook->sheet("Лист1");

        // The digit width comes from the default font, the unit every column width is counted in.
        const double digit = PrintedMetrics(generated.normal).widestDigit();
        for (const PlacedText& placed : generated.texts) {
            const auto block = shownBlock(sheet, placed.text);
            ASSERT_TRUE(block) << "a text went missing";
            double width = 0.0;
            // The width spans every column of the shown block. A merged block's room is the sum of
            // its columns.
            for (int column = block->firstColumn; column <= block->lastColumn; ++column)
                width += sheet.columnWidth(column) * digit;
            const PrintedMetrics metrics(placed.font);
            // Example: 10 digit widths at 7 points give 70 points, so the text is wrapped in 67
            // points, and 5 lines of 12-point line height need 60 points of rows.
            const double needed = linesOf(placed.text, metrics, width - kCellMargins) * metrics.line();
            EXPECT_GE(rowsHeight(sheet, *block), needed)
                << rangeName(*block) << " in " << placed.font.family.toStdString() << " " << placed.font.size
                << (placed.font.bold ? " bold" : "") << ", default " << generated.normal.family.toStdString() << " "
                << generated.normal.size << ", " << placed.text.size() << " characters";
        }
    }
}

}  // namespace
}  // namespace workstation::testing
