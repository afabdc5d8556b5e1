// Protocols from points measured through the window: two four-wire Pt100, one of them 0.08 ohm
// high, at 0 and 100 C against the fixed reference; LibreOffice reads the workbooks back.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include "core/report/protocol_messages.h"
#include "devsim/sensor_curves.h"
#include "main_actions.h"
#include "office_conversion.h"
#include "pages/measurement_page.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "report/ktpr_dialog.h"
#include "widgets/number_edit.h"
#include "window_e2e.h"

namespace workstation::testing {
namespace {

// Measurement-table rows of the two Pt100 channels.
const std::vector<int> kRows = {1, 2};
// Lead resistance of each wire in the simulator; four-wire wiring keeps it out of the measured
// value.
constexpr double kLeadOhm = 0.3;
constexpr double kR0 = 100.0;
// R0 of the second thermometer, 0.08 ohm above nominal. The verdict test expects it to fail its
// set class but to meet class B.
constexpr double kHighR0 = 100.08;
// So at 100 C the rows should show 138.5055 ohm for 100 ohm and about 138.6163 ohm for 100.08 ohm.
constexpr double kPt100At100 = 1.385055;  // R(100 C) / R0

// Two Pt100 (characteristic 14, class A, -50..200 C) wired four-wire at 1 mA on the 150 ohm resistor.
QByteArray twoPt100(const QString& secondTmax)
{
    // Only the two Chan lines of a [Channels] section, encoded as Windows-1251. The second line's
    // Tmax field is the argument, so tests can put unreadable text there.
    return cp1251(QStringLiteral("[Channels]\r\n"
                                 "Chan1=|2|ТС-1|101|14|14|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||\r\n"
                                 "Chan2=|2|ТС-2|102|14|14|0|0|0|0|0|-1|-1|-50|%1|0|1|3|00||\r\n")
                      .arg(secondTmax));
}

class ProtocolWindow : public WindowE2e {
protected:
    // The bath starts at 0 C, so the first wait in measureTwoPoints looks for R0 on both rows.
    ProtocolWindow() : WindowE2e(QStringLiteral("protocol")) { bath(0.0); }

    // Both transducers in one bath; the second one's R0 is 100.08 ohm.
    void bath(double celsius)
    {
        // Simulator channels 0 and 1 feed table rows 1 and 2.
        sim.setChannel(0, devsim::ResistanceThermometer{
                              celsius, devsim::platinumCurve(kR0), devsim::Wiring::FourWire, kLeadOhm, {}});
        sim.setChannel(1, devsim::ResistanceThermometer{
                              celsius, devsim::platinumCurve(kHighR0), devsim::Wiring::FourWire, kLeadOhm, {}});
    }

    // A point at 0 C and one at 100 C, each once the averaged values hold only samples of its bath.
    void measureTwoPoints(const QByteArray& channels)
    {
        startNewProject(channels);
        setParameters(0.05, 1, 2);
        startRun();
        ASSERT_TRUE(waitUntil([this] { return near(1, kR0) && near(2, kHighR0); }));
        window().pointGroup().recordButton()->click();
        bath(100.0);
        // The fixed reference temperature is set to the new bath before the second point, in
        // five-decimal text.
        setFixedTemperature(QStringLiteral("100.00000"));
        ASSERT_TRUE(waitUntil([this] { return near(1, kR0 * kPt100At100) && near(2, kHighR0 * kPt100At100); }))
            << cell(1, MeasurementTable::ValueColumn).toStdString();
        window().pointGroup().recordButton()->click();
        stopRun();
        showPage(ui::MainWindow::ResultsPageIndex);
        QAbstractItemModel* points = window().resultsPage().pointList()->model();
        ASSERT_EQ(points->rowCount(), 2);
        // Every point is ticked, then each channel row is clicked and must come out checked.
        for (int k = 0; k < points->rowCount(); ++k)
            points->setData(points->index(k, 0), Qt::Checked, Qt::CheckStateRole);
        QTableView* grid = window().resultsPage().grid();
        for (int r : kRows) {
            const QModelIndex choice = grid->model()->index(r - 1, 0);
            emit grid->clicked(choice);
            ASSERT_EQ(choice.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "channel " << r << " chosen";
        }
    }

    // A row is near when its value cell reads as a number within 0.01 ohm; an empty or unreadable
    // cell is never near.
    bool near(int row, double ohm)
    {
        bool ok = false;
        const double shown = cell(row, MeasurementTable::ValueColumn).toDouble(&ok);
        return ok && std::abs(shown - ohm) < 0.01;
    }

    // Workbooks in the temporary folder, sorted by name; the csv helper below finds each one by
    // its resistance- or ktpr- name start.
    QStringList protocolsWritten() const
    {
        return QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    }

    QPushButton* protocolButton() { return window().resultsPage().protocolButton(); }

    // "Протокол": one message naming the second transducer and its range text; nothing is written.
    void expectRangeRefused(const QString& tmax)
    {
        // Counting the messages before the click lets the check require exactly one new message.
        const qsizetype before = h->prompter.shown().size();
        protocolButton()->click();
        shot(QStringLiteral("range-refused"));
        ASSERT_EQ(h->prompter.shown().size(), before + 1) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
        // kBadRange gets the second transducer's serial 102 and the Tmax text exactly as stored.
        EXPECT_EQ(h->prompter.shown().back().text, report::messages::kBadRange.arg(QStringLiteral("102"), tmax));
        EXPECT_TRUE(protocolsWritten().isEmpty());
        EXPECT_TRUE(h->documents.opened.isEmpty());
        EXPECT_TRUE(protocolButton()->isEnabled());
    }

    QTemporaryDir out;
    // Members are built in declaration order, so out exists before its path is handed to
    // TemporaryFolder.
    TemporaryFolder temporary{out.path()};
};

// Every cell of the sheet that starts with the text.
QStringList cellsStartingWith(const std::vector<QStringList>& rows, const QString& start)
{
    // Verdict texts are matched by their start wherever they land on the sheet.
    QStringList found;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) {
            if (cell.startsWith(start)) found.append(cell);
        }
    }
    return found;
}

TEST_F(ProtocolWindow, ResistanceAndKtprProtocolsCarryTheMeasuredValuesAndVerdicts)
{
    measureTwoPoints(twoPt100(QStringLiteral("200")));
    // An ASSERT in the helper returns only from the helper; HasFatalFailure ends the test as well.
    if (HasFatalFailure()) return;
    shot(QStringLiteral("points"));

    // Without the KTPR box, one workbook is expected, with no message and the button enabled
    // again.
    protocolButton()->click();
    ASSERT_EQ(protocolsWritten().size(), 1u) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(h->prompter.shown().isEmpty()) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(protocolButton()->isEnabled());

    window().resultsPage().ktprBox()->click();
    ui::KtprDialog& dialog = window().ktprDialog();
    // Queued on a zero-delay timer, so the dialog is driven from the event loop once the click
    // below opens it.
    QTimer::singleShot(0, &dialog, [&] {
        shot(QStringLiteral("ktpr-dialog"));
        // Linear formula with x0 0.1 and x1 0.004, and one calculation row of 50 and 20, then
        // calculate and confirm.
        dialog.formulaButton(report::FormulaLinear)->click();
        typeText(*dialog.x0Edit(), QStringLiteral("0.1"));
        typeText(*dialog.x1Edit(), QStringLiteral("0.004"));
        QAbstractItemModel* table = dialog.calcGrid()->model();
        table->setData(table->index(0, 0), QStringLiteral("50"));
        table->setData(table->index(0, 1), QStringLiteral("20"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnCalc"))->click();
        shot(QStringLiteral("ktpr-calculated"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    protocolButton()->click();
    const QStringList written = protocolsWritten();
    // Now two workbooks, resistance and KTPR, and both are handed to the document opener.
    ASSERT_EQ(written.size(), 2u) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(h->documents.opened.size(), 2);

    QStringList inputs;
    for (const QString& name : written)
        inputs.append(out.filePath(name));
    // LibreOffice converts each workbook into a CSV of the same base name in the csv subfolder.
    const QString failure =
        convertWithOffice(inputs, kOfficeCsvFilter, out.path(), out.filePath(QStringLiteral("csv")));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Picks the workbook whose name starts with the kind and a dash; value(0) gives an empty name
    // when none matches.
    const auto csv = [&](const QString& kind) {
        const QString name =
            written.filter(QRegularExpression(QStringLiteral("^") + kind + QStringLiteral("-"))).value(0);
        return readOfficeCsv(
            out.filePath(QStringLiteral("csv/") + QFileInfo(name).completeBaseName() + QStringLiteral(".csv")));
    };

    const auto resistance = csv(QStringLiteral("resistance"));
    // Serial 101 has the nominal R0 and passes class A. Serial 102 is 0.08 ohm high and fails its
    // set class while meeting class B.
    EXPECT_EQ(cellsStartingWith(resistance, QStringLiteral("Зав. №101 - ")),
              QStringList{QStringLiteral("Зав. №101 - удовлетворяет заданному классу допуска/удовлетворяет классу A")});
    EXPECT_EQ(
        cellsStartingWith(resistance, QStringLiteral("Зав. №102 - ")),
        QStringList{QStringLiteral("Зав. №102 - не удовлетворяет заданному классу допуска/удовлетворяет классу B")});
    // The cell at 27, 5 must hold ТС-2 at 100 C, about 138.616 ohm, within 0.005.
    EXPECT_NEAR(csvCell(resistance, 27, 5).toDouble(), kHighR0 * kPt100At100, 0.005) << "ТС-2 at 100 C";

    const auto ktpr = csv(QStringLiteral("ktpr"));
    // The KTPR sheet holds exactly one pair verdict and one line for serial 101.
    EXPECT_EQ(cellsStartingWith(ktpr, QStringLiteral("КТПР - ")).size(), 1) << "the pair's verdict";
    EXPECT_EQ(cellsStartingWith(ktpr, QStringLiteral("Зав. №101 - ")).size(), 1);
}

// The run measures an empty Tmax as 1 and writes "1" into the channel, so an empty one reaches a
// point only from a project whose channel has none; a text that is no number stays as typed.
TEST_F(ProtocolWindow, AnUnreadableTmaxIsNamedAndNoProtocolIsWritten)
{
    const QString unreadable = QStringLiteral("2ОО");  // Cyrillic letters O
    measureTwoPoints(twoPt100(unreadable));
    if (HasFatalFailure()) return;
    expectRangeRefused(unreadable);
}

TEST_F(ProtocolWindow, AnEmptyTmaxFromAProjectIsNamedAndNoProtocolIsWritten)
{
    measureTwoPoints(twoPt100(QStringLiteral("200")));
    if (HasFatalFailure()) return;
    const QString project = out.filePath(QStringLiteral("old.prj"));
    h->chooser.script({project});
    window().actions().saveProject->trigger();
    h->prompter.script({Button::Yes});  // "Закрыть текущий проект?"
    window().actions().closeProject->trigger();
    ASSERT_EQ(h->workstation().projectState(), ProjectState::NoProject);

    // The project of an older program whose second channel has no Tmax.
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // This exact field run of channel 102 must be present, so the replace edits that channel and
    // no other.
    const QByteArray stored = "|102|14|14|0|0|0|0|0|-1|-1|-50|200|";
    ASSERT_TRUE(bytes.contains(stored)) << bytes.toStdString();
    bytes.replace(stored, "|102|14|14|0|0|0|0|0|-1|-1|-50||");
    // Truncate, so the shorter contents leave no old bytes at the end.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    h->chooser.script({project});
    window().actions().openProject->trigger();
    // The edited project must still open and count as saved.
    ASSERT_EQ(h->workstation().projectState(), ProjectState::Saved)
        << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    showPage(ui::MainWindow::ResultsPageIndex);
    // An empty Tmax appears as empty text in the message.
    expectRangeRefused(QString());
}

}  // namespace
}  // namespace workstation::testing
