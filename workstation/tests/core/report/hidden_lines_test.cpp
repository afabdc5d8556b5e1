// Protocols from templates in which a site merged cells, wrote its own labels and hid columns or
// rows: every text and number of the saved sheet is on paper, and every label of the site is kept
// once and stays on paper.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/report/protocol_sheet.h"
#include "edited_template.h"
#include "platform/sheet/workbook.h"

namespace workstation::testing {
namespace {

using platform::sheet::cellName;
using platform::sheet::CellRef;
using platform::sheet::parseCellName;
using platform::sheet::parseRangeName;
using platform::sheet::Range;
using platform::sheet::Worksheet;
using report::ColA;
using report::ColD;
using report::ColE;
using report::ColG;
using report::ColH;

// Text a site wrote into a cell of its own.
struct SiteLabel {
    CellRef cell;
    std::string text;
};

// What a site did to the template in a spreadsheet program. As there, a merge never hides a
// value: the cells it hides are empty.
struct SiteEdit {
    std::vector<Range> merges;
    std::vector<SiteLabel> labels;
    int hiddenColumn = 0;    // none for 0
    bool zeroWidth = false;  // hidden by a width of 0 rather than as hidden
    // Row to hide; as with the column, 0 means none.
    int hiddenRow = 0;
};

// Builds the trace text. It always begins with "merges", even when there are none.
std::string describe(const SiteEdit& site)
{
    std::string text = "merges";
    for (const Range& merge : site.merges)
        text += " " + rangeName(merge);
    for (const SiteLabel& label : site.labels)
        text += ", \"" + label.text + "\" in " + cellName(label.cell);
    if (site.hiddenColumn != 0) text += ", column " + std::to_string(site.hiddenColumn) + " hidden";
    if (site.hiddenRow != 0) text += ", row " + std::to_string(site.hiddenRow) + " hidden";
    return text;
}

// Returns the row element whose r attribute equals `row`. If there is none, a new one is appended
// at the end of sheetData.
pugi::xml_node rowNode(pugi::xml_node data, int row)
{
    for (pugi::xml_node node : data.children("row")) {
        if (node.attribute("r").as_int() == row) return node;
    }
    pugi::xml_node node = data.append_child("row");
    node.append_attribute("r").set_value(row);
    return node;
}

// Looks only for a col element whose min equals the column. A col spanning the column from an
// earlier min does not match, so a new one-column col of width 12 is added.
void hideColumn(pugi::xml_node sheet, int column, bool zeroWidth)
{
    pugi::xml_node cols = sheet.child("cols");
    pugi::xml_node col = cols.find_child([column](pugi::xml_node c) { return c.attribute("min").as_int() == column; });
    if (!col) {
        col = cols.append_child("col");
        col.append_attribute("min").set_value(column);
        col.append_attribute("max").set_value(column);
        col.append_attribute("width").set_value(12);
    }
    if (zeroWidth) {
        col.attribute("width").set_value(0);
    } else {
        col.append_attribute("hidden").set_value(1);
    }
}

// The returned edit parses the sheet XML and writes labels as inline strings, so no shared-strings
// entry is needed. It then marks the row and column and saves without formatting. mergeCells goes
// directly after sheetData, the place the sheet schema gives it.
Edit applying(const SiteEdit& site)
{
    return [site](std::string& xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        pugi::xml_node sheet = document.child("worksheet");
        pugi::xml_node data = sheet.child("sheetData");
        for (const SiteLabel& label : site.labels) {
            pugi::xml_node cell = rowNode(data, label.cell.row).append_child("c");
            cell.append_attribute("r").set_value(cellName(label.cell).c_str());
            cell.append_attribute("t").set_value("inlineStr");
            cell.append_child("is").append_child("t").text().set(label.text.c_str());
        }
        if (site.hiddenRow != 0) rowNode(data, site.hiddenRow).append_attribute("hidden").set_value(1);
        if (site.hiddenColumn != 0) hideColumn(sheet, site.hiddenColumn, site.zeroWidth);
        if (!site.merges.empty()) {
            pugi::xml_node merges = sheet.insert_child_after("mergeCells", data);
            merges.append_attribute("count").set_value(site.merges.size());
            for (const Range& merge : site.merges)
                merges.append_child("mergeCell").append_attribute("ref").set_value(rangeName(merge).c_str());
        }
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        xml = out.str();
    };
}

// The header texts of FixedHeaderSource and the lines every protocol holds.
QStringList protocolLines(const Verification& verification)
{
    // These must match FixedHeaderSource's texts exactly, because expectNothingHidden compares
    // whole cell texts.
    QStringList lines{QStringLiteral("Тип установки: УП-1"),
                      QStringLiteral("Измерительная система ИС класс 0.01 номер 7"),
                      QStringLiteral("Температура окружающей среды 21 °C"),
                      QStringLiteral("Атмосферное давление 750 мм.рт.ст."),
                      QStringLiteral("Относительная влажность 45 %"),
                      QStringLiteral("Дата: 14.12.2026"),
                      QStringLiteral("Поверитель: Иванов И.И."),
                      QStringLiteral("Образцовый термометр")};
    // Without explicit indices, reference 0 is expected. Each distinct index gives one line, so
    // {0, 1, 0, 1} adds two lines.
    const std::vector<int> references = verification.refIndices.empty() ? std::vector<int>{0} : verification.refIndices;
    for (int index : references) {
        const QString line = QStringLiteral("Эталон %1").arg(index);
        if (!lines.contains(line)) lines.append(line);
    }
    QStringList info = verification.additionalInfo.split(QLatin1Char('|'));
    // "|a|b|" splits into "", "a", "b", "" and yields a and b. An empty string splits into one
    // part and "|" into two, so neither adds the heading.
    if (info.size() > 2) {
        lines.append(QStringLiteral("Дополнительные сведения:"));
        lines.append(info.mid(1, info.size() - 2));
    }
    return lines;
}

// The rule: every filled cell of the saved sheet shows, every protocol line is there, and every
// label of the site is there once.
void expectNothingHidden(const Saved& saved, const SiteEdit& site, const QStringList& lines)
{
    // Counts filled cells by their whole text, so a line that appears only inside a longer cell
    // text is not counted. A label must be counted exactly once, and each protocol line at least
    // once.
    ASSERT_NE(saved.sheet, nullptr);
    const Worksheet& sheet = *saved.sheet;
    std::map<std::string, int> found;
    for (const CellRef& cell : sheet.filledCells()) {
        EXPECT_TRUE(sheet.shows(cell)) << cellName(cell) << " \"" << sheet.text(cell) << "\" is not on paper";
        ++found[sheet.text(cell)];
    }
    for (const SiteLabel& label : site.labels)
        EXPECT_EQ(found[label.text], 1) << "the site's \"" << label.text << "\"";
    for (const QString& line : lines)
        EXPECT_GE(found[line.toStdString()], 1) << "\"" << line.toStdString() << "\" is lost";
}

Range range(const char* name)
{
    return *parseRangeName(name);
}

// Merges given by range names, with optional labels placed by the site.
SiteEdit merged(std::vector<const char*> names, std::vector<SiteLabel> labels = {})
{
    SiteEdit site;
    for (const char* name : names)
        site.merges.push_back(range(name));
    site.labels = std::move(labels);
    return site;
}

SiteEdit hidingColumn(int column, bool zeroWidth)
{
    SiteEdit site;
    site.hiddenColumn = column;
    site.zeroWidth = zeroWidth;
    return site;
}

SiteEdit hidingRow(int row)
{
    SiteEdit site;
    site.hiddenRow = row;
    return site;
}

Verification withReferences(Verification verification, std::vector<int> references)
{
    verification.refIndices = std::move(references);
    return verification;
}

// Keeps the first `count` transducers of fourThermometers.
Verification thermometers(int count)
{
    Verification verification = fourThermometers();
    verification.transducers.resize(count);
    return verification;
}

// Two pt100 transducers with one value per reference temperature, starting at 100 and stepping by
// 19. The braces fill trefs, transducers, the KTPR flag, information and reference indices, in
// that order.
Verification ktprPair(std::vector<long double> trefs, std::vector<int> references = {}, QString info = {})
{
    std::vector<Transducer> pair;
    for (int k = 0; k < 2; ++k) {
        Transducer t = pt100(k, QStringLiteral("2024-%1").arg(k));
        t.values = steps(static_cast<int>(trefs.size()), 100.0L, 19.0L);
        pair.push_back(t);
    }
    return {std::move(trefs), pair, true, std::move(info), std::move(references)};
}

// Thermocouples or current outputs at `points` points.
Verification pointsOf(int sensorType, int points, int count)
{
    std::vector<Transducer> list;
    for (int k = 0; k < count; ++k) {
        Transducer t = pt100(k, QStringLiteral("2024-%1").arg(k));
        t.sensorType = sensorType;
        t.nshIndex = sensorType == SensorCurrent ? 1 : 0;
        t.tmin = QStringLiteral("0");
        t.tmax = sensorType == SensorCurrent ? QStringLiteral("100") : QStringLiteral("1000");
        // A current output's step is 16 / points, so 8 points step by 2.
        t.values = sensorType == SensorCurrent ? steps(points, 4.0L, 16.0L / points) : steps(points, 4.0L, 0.2L);
        list.push_back(t);
    }
    return {steps(points, 100.0L, 10.0L), list};
}

struct Kind {
    const char* name;
    int lastPrinted;  // the last printed column
};

// The names are the template file names used by builtTemplate and protocolFrom.
constexpr Kind kKinds[] = {{"resistance", ColG}, {"thermocouple", ColG}, {"current", ColG}, {"ktpr", ColH}};

// Opens each kind's template once and keeps it in a static map for the whole test run, so later
// calls reuse the same workbook.
const Worksheet& builtTemplate(const char* kind)
{
    static std::map<std::string, std::unique_ptr<platform::sheet::Workbook>> opened;
    auto& workbook = opened[kind];
    if (!workbook)
        workbook =
            platform::sheet::Workbook::openTemplate(std::string(VESK_BIN_DIR "/plug-ins/") + kind + ".xlsx").workbook;
    return *workbook->sheet("Лист1");
}

// Bounds are inclusive, so ranges that share one row or column overlap, while rows 1–3 and 4–5 do
// not.
bool overlap(const Range& a, const Range& b)
{
    return !(a.lastRow < b.firstRow || a.firstRow > b.lastRow || a.lastColumn < b.firstColumn ||
             a.firstColumn > b.lastColumn);
}

// Only the top-left cell of a merge keeps its value, so a merge counts as hiding a value if any
// other cell is filled. B14:G15 passes only if C14:G14 and B15:G15 are empty.
bool hidesAValue(const Worksheet& sheet, const Range& merge)
{
    for (int row = merge.firstRow; row <= merge.lastRow; ++row) {
        for (int column = merge.firstColumn; column <= merge.lastColumn; ++column) {
            const bool corner = row == merge.firstRow && column == merge.firstColumn;
            if (!corner && !sheet.text({row, column}).empty()) return true;
        }
    }
    return false;
}

struct HiddenCase {
    const char* name;
    const char* kind;
    SiteEdit site;
    Verification verification;
};

TEST(HiddenLinesTest, NoLineTheProtocolWritesIsHiddenByWhatTheSiteDid)
{
    const QString info = QStringLiteral("|первая строка|вторая строка|");
    const HiddenCase cases[] = {
        {"SystemLineUnderTwoRowMerge", "resistance", merged({"B14:G15"}), withReferences(fourThermometers(), {0, 1})},
        {"KtprThirdHeaderLineUnderMerge", "ktpr", merged({"B12:H13"}), ktprPair({0, 50, 100}, {0, 1, 2})},
        {"KtprSystemLineUnderMerge", "ktpr", merged({"B12:H13"}), ktprPair({0, 100}, {0, 1})},
        {"AmbientUnderConditionsMerge", "resistance", merged({"B16:G17"}), fourThermometers()},
        {"PressureUnderAmbientMerge", "resistance", merged({"B17:G18"}), fourThermometers()},
        {"KtprAmbientUnderMerge", "ktpr", merged({"B14:H15"}), ktprPair({0, 100})},
        {"InformationRowsInsideMerge", "resistance", merged({"B19:G20"}), fourThermometers(info)},
        {"SiteLabelBesideSystemLine", "resistance", merged({"A14:G14"}, {{{14, 1}, "Система:"}}), fourThermometers()},
        {"HeadingRowMerged", "resistance", merged({"B23:G23"}), fourThermometers()},
        {"ResultsBlockMerged", "resistance", merged({"D28:G33"}), fourThermometers()},
        {"VerdictRowMerged", "resistance", merged({"A36:G36"}), fourThermometers()},
        {"TransducerTableMerged", "resistance", merged({"A6:G7"}), fourThermometers()},
        {"ResultsRowMerged", "resistance", merged({"C28:G28"}), fourThermometers()},
        {"KtprTableMerged", "ktpr", merged({"A34:F35"}), ktprPair({0, 100})},
        {"ReferenceLabelMerged", "resistance", merged({"C22:C23"}), fourThermometers()},
        {"DateRowMerged", "resistance", merged({"B39:G39"}), thermometers(1)},
        {"PointBlockRowMergedAcrossCopies", "thermocouple", merged({"B47:G48"}), pointsOf(SensorThermocouple, 9, 2)},
        {"PointBlockColumnMergedAcrossCopies", "current", merged({"B47:B48"}), pointsOf(SensorCurrent, 8, 1)},
        {"ResultColumnHidden", "resistance", hidingColumn(ColD, false), fourThermometers()},
        {"ResultColumnOfNoWidth", "thermocouple", hidingColumn(ColE, true), pointsOf(SensorThermocouple, 3, 2)},
        {"KtprPositionColumnHidden", "ktpr", hidingColumn(ColH, false), ktprPair({0, 100})},
        {"AmbientRowHidden", "resistance", hidingRow(17), fourThermometers()},
        {"ConditionsMovedIntoHiddenRow", "ktpr", hidingRow(15), ktprPair({0, 100}, {0, 1})},
        {"TemplateLinesMovedIntoHiddenRow", "thermocouple", hidingRow(53), pointsOf(SensorThermocouple, 7, 2)},
    };
    // For each case, first checks that every merge is one a spreadsheet program would allow
    // without losing a value, then builds the protocol with the edit and checks the result.
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Range& merge : c.site.merges)
            ASSERT_FALSE(hidesAValue(builtTemplate(c.kind), merge)) << "no site could merge " << rangeName(merge);
        expectNothingHidden(protocolFrom(c.kind, applying(c.site), c.verification), c.site,
                            protocolLines(c.verification));
    }
}

// Columns A to I, the width randomSite draws merges in.
constexpr std::array<int, 9> kColumns{1, 2, 3, 4, 5, 6, 7, 8, 9};

// A generator with inclusive integer draws; one seed always gives the same sequence.
class Draw {
public:
    explicit Draw(unsigned seed) : random_(seed) {}
    int operator()(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

// Merges anywhere in A1:I60, some holding a label of the site in column A or beyond the printed
// columns, and now and then a column or an empty row hidden.
SiteEdit randomSite(Draw& draw, const Kind& kind)
{
    const Worksheet& original = builtTemplate(kind.name);
    SiteEdit site;
    // Up to 100 attempts are made for one to five merges, so a crowded template can end with
    // fewer. Each merge spans one to three rows and one to seven columns, clipped at row 60 and
    // column I.
    const std::size_t count = draw(1, 5);
    for (int attempt = 0; attempt < 100 && site.merges.size() < count; ++attempt) {
        const int row = draw(1, 60);
        const int column = draw(1, 9);
        const Range merge{row, column, std::min(60, row + draw(0, 2)), std::min(9, column + draw(0, 6))};
        const bool overlaps =
            std::any_of(site.merges.begin(), site.merges.end(), [&](const Range& m) { return overlap(m, merge); });
        // Single cells, overlaps with an earlier merge, and merges that would hide a template
        // value are skipped.
        if (merge.height() * merge.width() == 1 || overlaps || hidesAValue(original, merge)) continue;
        site.merges.push_back(merge);
        // A label goes only in the merge's top-left cell, in column A or right of the last printed
        // column, when the template leaves that cell empty, and then on half the draws.
        const bool labelPlace = column == ColA || column > kind.lastPrinted;
        if (labelPlace && original.text({row, column}).empty() && draw(0, 1) == 1)
            site.labels.push_back({{row, column}, "метка участка " + std::to_string(site.labels.size() + 1)});
    }
    // The column is drawn on every call, used one time in four, and never when a label sits in it.
    const int hidden = draw(1, 9);
    const bool labelled = std::any_of(site.labels.begin(), site.labels.end(),
                                      [hidden](const SiteLabel& l) { return l.cell.column == hidden; });
    if (draw(0, 3) == 0 && !labelled) {
        site.hiddenColumn = hidden;
        site.zeroWidth = draw(0, 1) == 1;
    }
    // A site hides a row it left empty.
    const int row = draw(1, 60);
    const bool empty =
        std::all_of(kColumns.begin(), kColumns.end(),
                    [&](int column) {
                        return original.text({row, column}).empty();
                    }) &&
        std::none_of(site.labels.begin(), site.labels.end(), [row](const SiteLabel& l) { return l.cell.row == row; });
    if (draw(0, 3) == 0 && empty) site.hiddenRow = row;
    return site;
}

// What the operator could have ticked for the kind: points, transducers, one or two reference
// thermometers and up to five information lines.
Verification randomInputs(Draw& draw, const Kind& kind)
{
    const std::string name = kind.name;
    // KTPR gets three points 50 apart or two 100 apart, resistance one to four thermometers, and
    // the other kinds 2 to 60 points with one to four transducers.
    Verification verification = name == "ktpr"         ? ktprPair(draw(0, 1) == 1 ? steps(3, 0, 50) : steps(2, 0, 100))
                                : name == "resistance" ? thermometers(draw(1, 4))
                                : name == "thermocouple" ? pointsOf(SensorThermocouple, draw(2, 60), draw(1, 4))
                                                         : pointsOf(SensorCurrent, draw(2, 60), draw(1, 4));
    const int points = static_cast<int>(verification.trefs.size());
    // On half the draws, the first point uses reference 0, the last uses reference 1, and the
    // points between pick either. So with two or more points both references appear.
    if (draw(0, 1) == 1) {
        for (int j = 0; j < points; ++j)
            verification.refIndices.push_back(j == 0 ? 0 : j == points - 1 ? 1 : draw(0, 1));
    }
    const int lines = draw(0, 5);
    if (lines > 0) {
        // Written in the "|line|line|" form that protocolLines splits.
        verification.additionalInfo = QStringLiteral("|");
        for (int i = 1; i <= lines; ++i)
            verification.additionalInfo += QStringLiteral("сведения %1|").arg(i);
    }
    return verification;
}

TEST(HiddenLinesTest, EveryLineShowsOnEveryTemplateASiteMergedAtRandom)
{
    // The fixed seed gives the same 120 protocols on every run, 30 rounds of four kinds. The site
    // and the inputs come from one Draw in turn, so changing either function shifts every later
    // round. The trace records what is needed to rebuild a failing round.
    Draw draw(20261215);
    for (int round = 0; round < 30; ++round) {
        for (const Kind& kind : kKinds) {
            const SiteEdit site = randomSite(draw, kind);
            const Verification verification = randomInputs(draw, kind);
            SCOPED_TRACE(std::string(kind.name) + " round " + std::to_string(round) + ": " + describe(site) + "; " +
                         std::to_string(verification.trefs.size()) + " points, " +
                         std::to_string(verification.transducers.size()) + " transducers, references " +
                         std::to_string(verification.refIndices.size()) + ", information \"" +
                         verification.additionalInfo.toStdString() + "\"");
            expectNothingHidden(protocolFrom(kind.name, applying(site), verification), site,
                                protocolLines(verification));
        }
    }
}

}  // namespace
}  // namespace workstation::testing
