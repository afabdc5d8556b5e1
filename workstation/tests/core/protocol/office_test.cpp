// Every protocol kind, and one whose texts hold markup, a control character and a formula, read
// by LibreOffice: one headless conversion to UTF-8 CSV with a private profile.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "office_conversion.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

// One workbook to write and read back: `name` is the file stem used for both the copied `.xlsx`
// and the `csv/<name>.csv` read later, `ktpr` is what the KTPR dialog answers on that run, and
// each entry of `cells` is a row, a column and the exact text the CSV must hold there.
struct OfficeCase {
    QString name;
    Verification verification;
    std::optional<protocol::KtprHandOver> ktpr;
    std::vector<std::tuple<int, int, QString>> cells;  // row, column, text
};

// A Pt100 whose number is the markup characters "<&>", so the number must reach the cells as text;
// the CSV shows it at row 6 and in the verdict line.
Transducer strangeTexts()
{
    Transducer t = pt100(0, QStringLiteral("<&>"));
    t.tmin = QStringLiteral("-50");
    return t;
}

std::vector<OfficeCase> officeCases()
{
    // The verdict ending shared by every transducer that meets its class, joined after "Зав.
    // №<number> - " in the expected cells.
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
    // A one-row KTPR table; the CSV of the "ktpr" case must show its deviation 0.5 as "0.50000" at
    // row 34, column 6.
    protocol::KtprHandOver table;
    table.tx = {20.0L};
    table.dT = {10.0L};
    table.deviation = {0.5L};

    // The information text splits at '|' into one line for "=1+1" and one holding a control
    // character; rows 22 and 23 must give back each line's text as written, so the formula is not
    // computed and the control character is not dropped.
    Verification strange{{0, 100}, {strangeTexts()}, false, QString::fromUtf8("|=1+1|a\x01z|")};
    return {
        {QStringLiteral("resistance"),
         {{0, 100}, {pt100(0, QStringLiteral("101")), pt100(1, QStringLiteral("102"), 0.08L)}},
         std::nullopt,
         {{36, 2, QStringLiteral("Зав. №101 - ") + classA},
          {37, 2, QStringLiteral("Зав. №102 - не удовлетворяет заданному классу допуска/удовлетворяет классу B")},
          {27, 5, QStringLiteral("138.5855000")}}},
        {QStringLiteral("thermocouple"),
         {{100, 200}, {k}},
         std::nullopt,
         {{34, 2, QStringLiteral("Зав. №K1 - удовлетворяет заданному классу допуска/удовлетворяет классу 1")},
          {29, 4, QStringLiteral("8.1380000")}}},
        {QStringLiteral("current"),
         {{0, 50, 100}, {current}},
         std::nullopt,
         {{38, 2, QStringLiteral("Зав. №I1 - удовлетворяет заданному классу допуска/удовлетворяет классу 0.10 %.")},
          {33, 4, QStringLiteral("20.0000000")}}},
        {QStringLiteral("ktpr"),
         {{0, 100}, {cold, hot}, true},
         table,
         {{38, 2, QStringLiteral("Зав. №C - ") + classA},
          {40, 2, QStringLiteral("КТПР - основная погрешность КТПР удовлетворяет заданным погрешностям")},
          {34, 6, QStringLiteral("0.50000")}}},
        {QStringLiteral("strange"),
         strange,
         std::nullopt,
         {{6, 3, QStringLiteral("<&>")},
          {40, 2, QStringLiteral("Зав. №<&> - ") + classA},
          {22, 2, QStringLiteral("=1+1")},
          {23, 2, QString::fromUtf8("a\x01z")}}},
    };
}

TEST(OfficeTest, LibreOfficeReadsEveryProtocol)
{
    ProtocolHarness harness;
    QTemporaryDir work;
    QStringList inputs;
    const auto cases = officeCases();
    for (const OfficeCase& c : cases) {
        // Set on every pass, so a case with no table answers with nullopt instead of keeping the
        // table of an earlier case.
        harness.ktprDialog.answer = c.ktpr;
        const QString saved = harness.run(makeRequest(c.verification));
        ASSERT_FALSE(saved.isEmpty()) << c.name.toStdString();
        // The conversion names each CSV after its input's stem, so the saved file is copied under
        // the case name to find its CSV again below.
        const QString input = work.filePath(c.name + QStringLiteral(".xlsx"));
        ASSERT_TRUE(QFile::copy(saved, input));
        inputs.append(input);
    }

    // All inputs go to LibreOffice in one conversion; an empty returned string means it succeeded,
    // and otherwise the string is shown as the failure.
    const QString failure =
        convertWithOffice(inputs, kOfficeCsvFilter, work.path(), work.filePath(QStringLiteral("csv")));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    for (const OfficeCase& c : cases) {
        // Every cell check below carries the case name, since all five CSVs are checked in one
        // test.
        SCOPED_TRACE(c.name.toStdString());
        const auto rows = readOfficeCsv(work.filePath(QStringLiteral("csv/") + c.name + QStringLiteral(".csv")));
        for (const auto& [row, column, text] : c.cells) {
            EXPECT_EQ(csvCell(rows, row, column), text) << "row " << row << " column " << column;
        }
    }
}

}  // namespace
}  // namespace workstation::testing
