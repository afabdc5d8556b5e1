// Verification points from a run through the window: recorded, seen on "Результаты", written
// to the results journal, and kept by the project file over a close and an open.
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "core/points/point_commands.h"
#include "main_actions.h"
#include "pages/measurement_page.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "platform/text/cp1251.h"
#include "window_e2e.h"

namespace workstation::testing {
namespace {

// What the project keeps of the points: each one's string and tick, the choice and the KTPR box.
struct PointsState {
    // Each point's saveToString form, so equality covers everything the point writes of itself.
    QStringList stored;
    // The tick of each point, in the same order as stored.
    std::vector<bool> ticked;
    bool ktpr = false;

    friend bool operator==(const PointsState&, const PointsState&) = default;
};

// The results page as the operator sees it: the ticks of the point list and the choice boxes.
struct ResultsView {
    std::vector<Qt::CheckState> ticks;
    // One state per channel, from the first column of the results grid.
    std::vector<Qt::CheckState> choice;

    friend bool operator==(const ResultsView&, const ResultsView&) = default;
};

class PointsWindow : public WindowE2e {
protected:
    PointsWindow() : WindowE2e(QStringLiteral("points")) {}

    // Read from the point commands rather than the page, so it compares the model behind the
    // widgets.
    PointsState pointsState()
    {
        const PointList& points = window().pointCommands().points();
        PointsState s{{}, {}, points.protocolKtpr};
        for (int k = 0; k < points.count(); ++k) {
            s.stored.append(points.at(k).saveToString());
            s.ticked.push_back(points.ticked(k));
        }
        return s;
    }

    ResultsView resultsView()
    {
        ui::ResultsPage& page = window().resultsPage();
        ResultsView v;
        const QAbstractItemModel* points = page.pointList()->model();
        for (int k = 0; k < points->rowCount(); ++k)
            v.ticks.push_back(static_cast<Qt::CheckState>(points->index(k, 0).data(Qt::CheckStateRole).toInt()));
        for (int r = 0; r < kChannelCount; ++r) {
            const QVariant box = page.grid()->model()->index(r, 0).data(Qt::CheckStateRole);
            // A row whose model gives no check state counts as Unchecked. The vector always has
            // kChannelCount entries and compares equal after a reopen.
            v.choice.push_back(box.isValid() ? static_cast<Qt::CheckState>(box.toInt()) : Qt::Unchecked);
        }
        return v;
    }

    void record() { window().pointGroup().recordButton()->click(); }
};

TEST_F(PointsWindow, TwoPointsAreRecordedJournalledAndKeptByTheProject)
{
    startDemoProject();
    setParameters(0.05, 1, 2);
    startRun();
    ASSERT_TRUE(waitForSamples(kDemoRows, 3));
    record();
    const Point& first = window().pointCommands().points().at(0);
    for (int r : kDemoRows) {
        // channels is zero-based while table rows start at 1. The point's value, shown the way the
        // table shows numbers, must match the cell.
        EXPECT_EQ(tableNumberText(first.channels[r - 1].value), cell(r, MeasurementTable::ValueColumn))
            << "row " << r << ": the point holds what the table shows";
    }
    shot(QStringLiteral("first-point"));
    ASSERT_TRUE(waitForSamples(kDemoRows, 1));
    record();
    stopRun();
    shot(QStringLiteral("second-point"));
    EXPECT_EQ(window().pointGroup().list()->model()->rowCount(), 3) << "two points and the new record";

    QTemporaryDir out;
    const QString journal = out.filePath(QStringLiteral("journal.txt"));
    // The chooser is scripted with the journal path before the button asks for a file.
    h->chooser.script({journal});
    childNamed<QPushButton>(measurementPage(), "btnRezToFile")->click();
    EXPECT_TRUE(h->prompter.shown().isEmpty()) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(h->workstation().settings().resultsFile(), journal);
    QFile written(journal);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The journal is Windows-1251 text; it is converted to UTF-8 and split on CR LF.
    const QStringList lines =
        QString::fromStdString(platform::text::cp1251ToUtf8(bytes.toStdString())).split(QStringLiteral("\r\n"));
    // Equal counts of LF and CR LF mean no line ends in a bare LF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
    for (int r : kDemoRows) {
        const QString serial = QStringLiteral("00%1").arg(r);
        const QString value = cell(r, MeasurementTable::ValueColumn);
        // A row passes when one line holds both its serial, 00 followed by the row number, and the
        // value shown in the table.
        const bool shown = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.contains(serial) && line.contains(value);
        });
        EXPECT_TRUE(shown) << "row " << r << " " << value.toStdString() << " in\n" << bytes.toStdString();
    }

    showPage(ui::MainWindow::ResultsPageIndex);
    ui::ResultsPage& results = window().resultsPage();
    QAbstractItemModel* points = results.pointList()->model();
    // The results list holds only the two recorded points, without the new-record row of the
    // measurement list.
    ASSERT_EQ(points->rowCount(), 2);
    EXPECT_EQ(points->index(1, 0).data().toString(), point_texts::kPointPrefix + QStringLiteral("2"));
    // Only the first point is ticked, which the later check expects as true, false.
    points->setData(points->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Channels 1 and 2 chosen for the protocol.
    emit results.grid()->clicked(results.grid()->model()->index(0, 0));
    emit results.grid()->clicked(results.grid()->model()->index(1, 0));
    shot(QStringLiteral("results"));
    shotPagesOnSmallScreen({{ui::MainWindow::ResultsPageIndex, QStringLiteral("results")}});
    const PointsState recorded = pointsState();
    const ResultsView seen = resultsView();
    ASSERT_EQ(recorded.ticked, (std::vector<bool>{true, false}));
    // choice[1] and choice[2] are grid rows for channels 2 and 3: the second clicked channel is
    // chosen, and the one after it is not.
    ASSERT_EQ(seen.choice[1], Qt::Checked);
    ASSERT_EQ(seen.choice[2], Qt::Unchecked);

    const QString project = out.filePath(QStringLiteral("points.prj"));
    h->chooser.script({project});
    window().actions().saveProject->trigger();
    ASSERT_EQ(h->workstation().projectState(), ProjectState::Saved);
    // Closing must empty the point list, so the comparison after reopening proves the points came
    // back from the file.
    window().actions().closeProject->trigger();
    ASSERT_EQ(h->workstation().projectState(), ProjectState::NoProject);
    EXPECT_TRUE(window().pointCommands().points().isEmpty());

    h->chooser.script({project});
    window().actions().openProject->trigger();
    ASSERT_EQ(h->workstation().projectState(), ProjectState::Saved)
        << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    showPage(ui::MainWindow::ResultsPageIndex);
    shot(QStringLiteral("reopened"));
    // Both the stored point data and what the results page shows must equal the state before the
    // save.
    EXPECT_EQ(pointsState(), recorded);
    EXPECT_EQ(resultsView(), seen);
}

}  // namespace
}  // namespace workstation::testing
