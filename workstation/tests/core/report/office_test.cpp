// Every protocol kind, and one whose texts hold markup, a control character and a formula, read
// by LibreOffice: headless conversions with a private profile to UTF-8 CSV (the texts as shown),
// to a workbook of its own (which cells it holds as numbers) and to PDF (how the pages print).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "office_conversion.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

// LibreOffice's own workbook of what it read.
const QString kOfficeWorkbookFilter = QStringLiteral("xlsx:Calc MS Excel 2007 XML");

// cells holds the texts expected in the UTF-8 CSV export. numbers holds the values LibreOffice's
// re-saved workbook stores as numbers. texts lists cells that must hold non-empty text and no
// number.
struct OfficeCase {
    QString name;
    Verification verification;
    std::optional<report::KtprHandOver> ktpr;
    std::vector<std::tuple<int, int, QString>> cells;   // row, column, text
    std::vector<std::tuple<int, int, double>> numbers;  // row, column, the number the cell holds
    std::vector<std::pair<int, int>> texts;             // cells that hold text
};

// A resistance thermometer whose serial is made of markup characters, with a lower limit of -50.
Transducer strangeTexts()
{
    Transducer t = pt100(0, QStringLiteral("<&>"));
    t.tmin = QStringLiteral("-50");
    return t;
}

// Each case is one protocol kind with the cells to check. In the resistance case, the thermometer
// built with 0.08L is expected to be reported as not meeting class A. Values such as 138.5855 must
// appear as seven-decimal text in the CSV and also as the number itself in the workbook.
std::vector<OfficeCase> officeCases()
{
    const QString classA = QStringLiteral("удовлетворяет заданному классу допуска/удовлетворяет классу A");
    Transducer k = pt100(0, QStringLiteral("K1"));
    k.sensorType = SensorThermocouple;
    k.nshIndex = 0;
    k.tmin = QStringLiteral("0");
    k.tmax = QStringLiteral("1000");
    k.values = {4.096L, 8.138L};
    Transducer current = pt100(0, QStringLiteral("I1"));
    current.sensorType = SensorCurrent;
    current.nshIndex = 1;
    current.tmin = QStringLiteral("0");
    current.tmax = QStringLiteral("100");
    current.values = {4.0L, 12.0L, 20.0L};
    Transducer cold = pt100(0, QStringLiteral("C"));
    Transducer hot = pt100(1, QStringLiteral("H"));
    report::KtprHandOver table;
    table.tx = {20.0L};
    table.dT = {10.0L};
    table.deviation = {0.5L};

    // The information line between the bars holds a formula-like text and a control character.
    // These are expected on rows 22 and 23 of column 2: the first as text that is not evaluated,
    // the second unchanged in the CSV.
    Verification strange{{0, 100}, {strangeTexts()}, false, QString::fromUtf8("|=1+1|a\x01z|")};
    return {
        {QStringLiteral("resistance"),
         {{0, 100}, {pt100(0, QStringLiteral("101")), pt100(1, QStringLiteral("102"), 0.08L)}},
         std::nullopt,
         {{36, 2, QStringLiteral("Зав. №101 - ") + classA},
          {37, 2, QStringLiteral("Зав. №102 - не удовлетворяет заданному классу допуска/удовлетворяет классу B")},
          {27, 5, QStringLiteral("138.5855000")}},
         {{27, 5, 138.5855}, {24, 3, 0.0}, {32, 4, 1.385}},
         {{6, 3}, {6, 7}}},
        {QStringLiteral("thermocouple"),
         {{100, 200}, {k}},
         std::nullopt,
         {{34, 2, QStringLiteral("Зав. №K1 - удовлетворяет заданному классу допуска/удовлетворяет классу 1")},
          {29, 4, QStringLiteral("8.1380000")}},
         {{29, 4, 8.138}, {28, 3, 200.0}},
         {}},
        {QStringLiteral("current"),
         {{0, 50, 100}, {current}},
         std::nullopt,
         {{38, 2, QStringLiteral("Зав. №I1 - удовлетворяет заданному классу допуска/удовлетворяет классу 0.10 %.")},
          {33, 4, QStringLiteral("20.0000000")}},
         {{33, 4, 20.0}, {35, 4, 0.1}},
         {}},
        {QStringLiteral("ktpr"),
         {{0, 100}, {cold, hot}, true},
         table,
         {{38, 2, QStringLiteral("Зав. №C - ") + classA},
          {40, 2, QStringLiteral("КТПР - основная погрешность КТПР удовлетворяет заданным погрешностям")},
          {34, 6, QStringLiteral("0.50000")}},
         {{34, 6, 0.5}, {34, 2, 20.0}, {23, 4, 100.0}},
         {}},
        {QStringLiteral("strange"),
         strange,
         std::nullopt,
         {{6, 3, QStringLiteral("<&>")},
          {40, 2, QStringLiteral("Зав. №<&> - ") + classA},
          {22, 2, QStringLiteral("=1+1")},
          {23, 2, QString::fromUtf8("a\x01z")}},
         {},
         {{22, 2}}},
    };
}

// Each case's protocol written and copied into the folder under the case's name.
template <typename Case>
QStringList writeProtocols(const std::vector<Case>& cases, const QTemporaryDir& work)
{
    // One harness writes every case. The KTPR dialog's answer is set on each pass, so cases
    // without a table hand over nullopt. Each saved file is copied under the case's name because
    // the converted outputs are found by that base name. EXPECT is used so every case still runs,
    // and the caller checks HasFailure afterwards.
    ProtocolHarness harness;
    QStringList inputs;
    for (const Case& c : cases) {
        harness.ktprDialog.answer = c.ktpr;
        const QString saved = harness.run(makeRequest(c.verification));
        EXPECT_FALSE(saved.isEmpty()) << c.name.toStdString();
        const QString input = work.filePath(c.name + QStringLiteral(".xlsx"));
        EXPECT_TRUE(QFile::copy(saved, input)) << c.name.toStdString();
        inputs.append(input);
    }
    return inputs;
}

// The pages of a PDF file as LibreOffice writes it: one page object each.
int pdfPages(const QString& path)
{
    // A file that cannot be read counts as -1 pages, which never passes a check for one page.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 maps each byte to one character, so binary streams cannot break the decoding.
    const QString bytes = QString::fromLatin1(file.readAll());
    // The lookahead keeps "/Type /Pages", the page-tree node, out of the count.
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

TEST(OfficeTest, LibreOfficeReadsEveryProtocol)
{
    QTemporaryDir work;
    const auto cases = officeCases();
    const QStringList inputs = writeProtocols(cases, work);
    // Conversion is pointless if any protocol was not written.
    ASSERT_FALSE(HasFailure());

    // A single call converts all inputs into the given output folder and returns an empty string
    // on success. CSV files and re-saved workbooks go to separate folders because the two share
    // base names.
    const QString failure =
        convertWithOffice(inputs, kOfficeCsvFilter, work.path(), work.filePath(QStringLiteral("csv")));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString reread =
        convertWithOffice(inputs, kOfficeWorkbookFilter, work.path(), work.filePath(QStringLiteral("office")));
    ASSERT_TRUE(reread.isEmpty()) << reread.toStdString();

    for (const OfficeCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto rows = readOfficeCsv(work.filePath(QStringLiteral("csv/") + c.name + QStringLiteral(".csv")));
        for (const auto& [row, column, text] : c.cells) {
            EXPECT_EQ(csvCell(rows, row, column), text) << "row " << row << " column " << column;
        }
        const std::string office =
            work.filePath(QStringLiteral("office/") + c.name + QStringLiteral(".xlsx")).toStdString();
        auto opened = platform::sheet::Workbook::openTemplate(office);
        ASSERT_TRUE(opened.workbook) << opened.error;
        const platform::sheet::Worksheet* sheet = opened.workbook->sheet("Лист1");
        ASSERT_NE(sheet, nullptr);
        for (const auto& [row, column, number] : c.numbers) {
            // number() gives an optional, and here it must hold exactly the expected double.
            EXPECT_EQ(sheet->number({row, column}), number) << "row " << row << " column " << column;
        }
        // These cells must keep a text and no number, so "=1+1" stays a string and is not turned
        // into 2.
        for (const auto& [row, column] : c.texts) {
            EXPECT_EQ(sheet->number({row, column}), std::nullopt) << "row " << row << " column " << column;
            EXPECT_NE(sheet->text({row, column}), "") << "row " << row << " column " << column;
        }
    }
}

struct PrintCase {
    QString name;
    Verification verification;
    std::optional<report::KtprHandOver> ktpr;
};

// Takes the transducer by value and returns a changed copy with the new kind, a range from "0" to
// tmax, and the new values.
Transducer ofType(Transducer t, int sensorType, int nshIndex, QString tmax, std::vector<long double> values)
{
    t.sensorType = sensorType;
    t.nshIndex = nshIndex;
    t.tmin = QStringLiteral("0");
    t.tmax = std::move(tmax);
    t.values = std::move(values);
    return t;
}

// Protocols as wide as each kind's sheet gets: four transducers, or the pair with its table.
std::vector<PrintCase> widestProtocols()
{
    std::vector<Transducer> thermometers;
    std::vector<Transducer> thermocouples;
    std::vector<Transducer> currents;
    for (int k = 0; k < 4; ++k) {
        const Transducer t = pt100(k, QStringLiteral("2026-%1").arg(1000 + k), 0.01L * k);
        thermometers.push_back(t);
        thermocouples.push_back(ofType(t, SensorThermocouple, 0, QStringLiteral("1000"), {4.096L, 8.138L}));
        currents.push_back(ofType(t, SensorCurrent, 1, QStringLiteral("100"), {4.0L, 20.0L}));
    }
    report::KtprHandOver table;
    table.tx = {20.0L, 40.0L, 60.0L};
    table.dT = {10.0L, 10.0L, 10.0L};
    table.deviation = {0.5L, 0.5L, 0.5L};
    return {{QStringLiteral("resistance-filled"), {{0, 100}, thermometers}, std::nullopt},
            {QStringLiteral("thermocouple-filled"), {{100, 200}, thermocouples}, std::nullopt},
            {QStringLiteral("current-filled"), {{0, 100}, currents}, std::nullopt},
            {QStringLiteral("ktpr-filled"), {{0, 100}, {thermometers[0], thermometers[1]}, true}, table}};
}

// Printed on A4, every template and every protocol, its widest included, is one page wide; none of
// these is taller than a page, so each prints on a single page.
TEST(OfficeTest, EveryProtocolPrintsOnePageWide)
{
    QTemporaryDir work;
    QStringList inputs = writeProtocols(widestProtocols(), work);
    ASSERT_FALSE(HasFailure());
    for (const char* kind : {"resistance", "thermocouple", "current", "ktpr"}) {
        const QString input = work.filePath(QString::fromLatin1(kind) + QStringLiteral(".xlsx"));
        // The four shipped templates are copied in beside the protocols so the same conversion
        // prints them too.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_BIN_DIR "/plug-ins/") + kind + QStringLiteral(".xlsx"), input));
        inputs.append(input);
    }

    const QString failure =
        convertWithOffice(inputs, QStringLiteral("pdf"), work.path(), work.filePath(QStringLiteral("pdf")));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    for (const QString& input : inputs) {
        // LibreOffice names each PDF after its input's complete base name.
        const QString pdf = work.filePath(QStringLiteral("pdf/") + QFileInfo(input).completeBaseName() + ".pdf");
        EXPECT_EQ(pdfPages(pdf), 1) << QFileInfo(input).fileName().toStdString();
    }
}

}  // namespace
}  // namespace workstation::testing
