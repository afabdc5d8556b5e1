// Protocols from templates whose layout a site has made its own: merged lines and verifier cells,
// formatted cells at the sheet's end, row heights and page breaks no spreadsheet takes. The program
// writes around what the template holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/report/protocol_messages.h"
#include "edited_template.h"

namespace workstation::testing {
namespace {

using platform::sheet::Range;

constexpr const char* kInfo = "|первая строка|вторая строка|";

Edit withMerge(const std::string& range)
{
    return replacing("</sheetData>",
                     "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"" + range + "\"/></mergeCells>");
}

Edit both(Edit first, Edit second)
{
    return [first, second](std::string& xml) {
        first(xml);
        second(xml);
    };
}

Verification pair(QString info = {}, std::vector<int> references = {})
{
    return {{0, 100},
            {pt100(0, QStringLiteral("2024-0")), pt100(1, QStringLiteral("2024-1"))},
            true,
            std::move(info),
            std::move(references)};
}

bool overlap(const Range& a, const Range& b)
{
    return !(a.lastRow < b.firstRow || a.firstRow > b.lastRow || a.lastColumn < b.firstColumn ||
             a.firstColumn > b.lastColumn);
}

struct MergeCase {
    const char* name;
    const char* kind;
    const char* merge;  // the site's merged range
    Verification verification;
    const char* cell;  // where the operator reads the line
    QString text;
};

// The header texts of FixedHeaderSource.
const QString kMeasuringSystem = QStringLiteral("Измерительная система ИС класс 0.01 номер 7");
const QString kVerifier = QStringLiteral("Поверитель: Иванов И.И.");

TEST(SiteTemplateTest, ALineTheSiteMergedIsWrittenIntoTheMerge)
{
    const MergeCase cases[] = {
        {"ResistanceSystemLine", "resistance", "B14:G14", fourThermometers(), "B14", kMeasuringSystem},
        {"ResistanceSystemOverTwoRows", "resistance", "B14:G15", fourThermometers(), "B14", kMeasuringSystem},
        {"ResistanceVerifier", "resistance", "E42:G42", fourThermometers(), "E42", kVerifier},
        {"KtprSystemLine", "ktpr", "B12:H12", pair(), "B12", kMeasuringSystem},
        {"KtprSystemOverTwoRows", "ktpr", "B12:H13", pair(), "B12", kMeasuringSystem},
        {"KtprVerifier", "ktpr", "E45:H45", pair(), "E45", kVerifier},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Saved saved = protocolFrom(c.kind, withMerge(c.merge), c.verification);
        if (!saved.sheet) continue;
        EXPECT_EQ(saved.sheet->text(*platform::sheet::parseCellName(c.cell)), c.text.toStdString());
        const auto& merges = saved.sheet->merges();
        EXPECT_EQ(std::count(merges.begin(), merges.end(), *platform::sheet::parseRangeName(c.merge)), 1);
        for (std::size_t i = 0; i < merges.size(); ++i) {
            for (std::size_t j = i + 1; j < merges.size(); ++j)
                EXPECT_FALSE(overlap(merges[i], merges[j])) << rangeName(merges[i]) << " " << rangeName(merges[j]);
        }
    }
}

// A site's own text beside the line stays in view and in its cell.
TEST(SiteTemplateTest, ALineNeverCoversWhatTheSiteWrote)
{
    const Edit stamp = replacing("<row r=\"16\">",
                                 "<row r=\"14\"><c r=\"F14\" t=\"inlineStr\"><is><t>м.п.</t></is></c>"
                                 "</row><row r=\"16\">");
    const Saved beside = protocolFrom("resistance", stamp, fourThermometers());
    ASSERT_NE(beside.sheet, nullptr);
    EXPECT_EQ(beside.sheet->text({14, 2}), kMeasuringSystem.toStdString());
    EXPECT_EQ(beside.sheet->text({14, 6}), "м.п.");
    const auto& merges = beside.sheet->merges();
    EXPECT_NE(std::find(merges.begin(), merges.end(), Range{14, 2, 14, 5}), merges.end());

    const Edit caption = both(replacing("<row r=\"16\">",
                                        "<row r=\"14\"><c r=\"A14\" t=\"inlineStr\"><is><t>ИС:</t>"
                                        "</is></c></row><row r=\"16\">"),
                              withMerge("A14:G14"));
    const Saved over = protocolFrom("resistance", caption, fourThermometers());
    ASSERT_NE(over.sheet, nullptr);
    EXPECT_EQ(over.sheet->text({14, 1}), "ИС:");
    EXPECT_EQ(over.sheet->text({14, 2}), kMeasuringSystem.toStdString());
}

// The second reference line inserts the cells A14:G14, which would cut the merged ambient line.
TEST(SiteTemplateTest, AMergeTheInsertedCellsWouldCutGivesWay)
{
    const Saved saved = protocolFrom("ktpr", withMerge("B15:H15"), pair({}, {0, 1}));
    ASSERT_NE(saved.sheet, nullptr);
    EXPECT_EQ(saved.sheet->text({16, 2}), "Температура окружающей среды 21 °C");
    EXPECT_EQ(saved.sheet->text({15, 2}), "Условия поверки:");
}

const Edit kFormattedEnd = appendingRows("<row r=\"1048576\"><c r=\"H1048576\" s=\"4\"/></row>");
const Edit kValueAtTheEnd =
    appendingRows("<row r=\"1048576\"><c r=\"H1048576\" t=\"inlineStr\"><is><t>конец</t></is></c></row>");

TEST(SiteTemplateTest, AnEmptyCellAtTheSheetsEndMakesRoomForInformationLines)
{
    const Saved resistance = protocolFrom("resistance", kFormattedEnd, fourThermometers(kInfo));
    const Saved ktpr = protocolFrom("ktpr", kFormattedEnd, pair(kInfo));
    ASSERT_NE(resistance.sheet, nullptr);
    ASSERT_NE(ktpr.sheet, nullptr);
    EXPECT_EQ(resistance.sheet->text({22, 2}), "первая строка");
    EXPECT_EQ(ktpr.sheet->text({20, 2}), "первая строка");
}

TEST(SiteTemplateTest, AValueAtTheSheetsEndStopsTheProtocolAndIsNamed)
{
    const QString expected = report::messages::kSheetRefused.arg(
        QStringLiteral("значение в ячейке H1048576 сдвинулось бы за последнюю строку листа (1048576)"));
    for (const char* kind : {"resistance", "ktpr"}) {
        SCOPED_TRACE(kind);
        const Verification verification = std::string(kind) == "ktpr" ? pair(kInfo) : fourThermometers(kInfo);
        EXPECT_EQ(refusalFrom(kind, kValueAtTheEnd, verification), QStringList{expected});
    }
}

// A text taller than a row continues over rows inserted under it; with a value at the sheet's
// last row there is no room for them, and a protocol with the text cut on paper is no protocol.
TEST(SiteTemplateTest, ATextWithNoRoomToContinueStopsTheProtocolAndNamesTheValueAtTheEnd)
{
    const QString expected = report::messages::kSheetRefused.arg(
        QStringLiteral("значение в ячейке H1048576 сдвинулось бы за последнюю строку листа (1048576)"));
    const auto longInstallation = [](ProtocolHarness& harness) {
        harness.headers.texts.installation = QStringLiteral("установка ").repeated(700);
    };
    EXPECT_EQ(refusalFrom("resistance", kValueAtTheEnd, fourThermometers(), longInstallation), QStringList{expected});
}

// The second reference line moves the site's value from the last row but one to the last; the
// information lines then cannot move it on. The site is told of the cell where it put the value.
TEST(SiteTemplateTest, TheRefusalNamesTheCellWhereTheSitePutIt)
{
    const Edit valueBeforeTheEnd =
        appendingRows("<row r=\"1048575\"><c r=\"A1048575\" t=\"inlineStr\"><is><t>конец</t></is></c></row>");
    const QString expected = report::messages::kSheetRefused.arg(
        QStringLiteral("значение в ячейке A1048575 сдвинулось бы за последнюю строку листа (1048576)"));
    Verification twoReferences = fourThermometers(kInfo);
    twoReferences.refIndices = {0, 1};
    EXPECT_EQ(refusalFrom("resistance", valueBeforeTheEnd, twoReferences), QStringList{expected});
    EXPECT_EQ(refusalFrom("ktpr", valueBeforeTheEnd, pair(kInfo, {0, 1})), QStringList{expected});
}

// The saved sheet states only row heights a spreadsheet takes and breaks within the sheet; the
// information lines push the site's break at the last row out of it.
TEST(SiteTemplateTest, TheSavedSheetHoldsOnlyWhatASpreadsheetTakes)
{
    for (const char* height : {"inf", "nan", "-5", "0", "1000"}) {
        SCOPED_TRACE(height);
        const std::string stated = std::string("\"") + height + "\"";
        const Edit edit =
            both(both(replacing("<row r=\"4\">", "<row r=\"3\" ht=" + stated + " customHeight=\"1\"/><row r=\"4\">"),
                      replacing("defaultRowHeight=\"12.75\"", "defaultRowHeight=" + stated)),
                 replacing("</worksheet>",
                           "<rowBreaks count=\"3\" manualBreakCount=\"3\"><brk id=\"-1\" man=\"1\"/>"
                           "<brk id=\"1048575\" man=\"1\"/><brk id=\"2147483647\" man=\"1\"/>"
                           "</rowBreaks></worksheet>"));
        const Saved saved = protocolFrom("resistance", edit, fourThermometers(kInfo));
        if (!saved.sheet) continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(saved.sheetXml.c_str()));
        const pugi::xml_node sheet = document.child("worksheet");
        const double defaultHeight = sheet.child("sheetFormatPr").attribute("defaultRowHeight").as_double(-1.0);
        EXPECT_TRUE(std::isfinite(defaultHeight) && defaultHeight > 0.0 && defaultHeight <= 409.5) << defaultHeight;
        for (pugi::xml_node row : sheet.child("sheetData").children("row")) {
            if (!row.attribute("ht")) continue;
            const double h = row.attribute("ht").as_double();
            EXPECT_TRUE(std::isfinite(h) && h > 0.0 && h <= 409.5) << row.attribute("r").value() << ": " << h;
        }
        for (pugi::xml_node brk : sheet.child("rowBreaks").children("brk")) {
            const long long id = brk.attribute("id").as_llong();
            EXPECT_TRUE(id >= 1 && id < 1048576) << id;
        }
    }
}

}  // namespace
}  // namespace workstation::testing
