// The grids of the pages and the chart's legend in the real window, at the smallest screen the
// program is used on and at a large one: every text whole in its cell, every row in sight.
#include <gtest/gtest.h>

#include <QChart>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLegend>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <initializer_list>
#include <set>
#include <vector>

#include "chart/chart_page.h"
#include "core/chart/chart_state.h"
#include "core/measurement/measurement_view.h"
#include "core/measurement/program_measurement_inputs.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "pages/channels_page.h"
#include "pages/measurement_page.h"
#include "pages/results_grid_model.h"
#include "pages/results_page.h"
#include "thermometers/thermometer_library_page.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

constexpr int kHostRow = 3;
const QString kHost = QStringLiteral("Термометр 1");

// What a cell shows side by side: a check box, an image, a text, with the view's margins.
int neededWidth(const QTableView& grid, const QModelIndex& index)
{
    const QStyle* style = grid.style();
    int width = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    if (index.data(Qt::CheckStateRole).isValid())
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid);
    if (!index.data(Qt::DecorationRole).value<QIcon>().isNull())
        width += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &grid);
    const QString text = index.data().toString();
    if (!text.isEmpty()) width += grid.fontMetrics().horizontalAdvance(text);
    return width;
}

// Every cell holds what it shows (a merged cell across its columns), every title fits its section,
// no column is out of sight to the right and every row is whole in the viewport.
void expectWhole(const QTableView& grid)
{
    const QAbstractItemModel& model = *grid.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            EXPECT_LE(neededWidth(grid, index), grid.visualRect(index).width())
                << grid.objectName().toStdString() << " row " << row << " column " << column << " "
                << index.data().toString().toStdString();
        }
    }
    const QHeaderView& header = *grid.horizontalHeader();
    if (!header.isHidden()) {
        const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString title = model.headerData(column, Qt::Horizontal).toString();
            EXPECT_LE(header.fontMetrics().horizontalAdvance(title) + margin, header.sectionSize(column))
                << grid.objectName().toStdString() << " title " << title.toStdString();
        }
    }
    const int last = model.columnCount() - 1;
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << grid.objectName().toStdString();
    EXPECT_LE(grid.columnViewportPosition(last) + grid.columnWidth(last), grid.viewport()->width())
        << grid.objectName().toStdString();
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_GE(grid.rowViewportPosition(row), 0) << grid.objectName().toStdString() << " row " << row;
        EXPECT_LE(grid.rowViewportPosition(row) + grid.rowHeight(row), grid.viewport()->height())
            << grid.objectName().toStdString() << " row " << row;
        EXPECT_GE(grid.rowHeight(row), grid.fontMetrics().height())
            << grid.objectName().toStdString() << " row " << row;
    }
}

// Where each column of the grid begins: what the operator's eye holds on to.
std::vector<int> columnPositions(const QTableView& grid)
{
    std::vector<int> positions;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        positions.push_back(grid.horizontalHeader()->sectionPosition(column));
    return positions;
}

// The rectangles the grid's check boxes are drawn in, as the style is asked to draw them.
class CheckBoxRecorder : public QProxyStyle {
public:
    CheckBoxRecorder() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorItemViewItemCheck) drawn.push_back(option->rect);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable std::vector<QRect> drawn;
};

// The open drop-down list holds its whole entry in the field beside its arrow.
void expectWholeEntry(const QComboBox& combo, const QModelIndex& index)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.subControls = QStyle::SC_All;
    option.frame = combo.hasFrame();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QRect arrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    const int text = combo.fontMetrics().horizontalAdvance(combo.currentText());
    EXPECT_LE(text + arrow.width(), combo.width())
        << "row " << index.row() << " column " << index.column() << " " << combo.currentText().toStdString();
    EXPECT_LE(text, field.width()) << "row " << index.row() << " column " << index.column() << " "
                                   << combo.currentText().toStdString();
}

class WholeOnScreen : public ::testing::TestWithParam<QSize> {
protected:
    WholeOnScreen()
    {
        FakeVesk::reset();
        h.start();
        h.window().resize(GetParam());
        h.window().show();
        fillChannels();
        openPage(ui::MainWindow::MeasurementPageIndex);
        measureEveryRow();
        childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    }

    // Sensors of three kinds on every row but one, which hosts the reference thermometer.
    void fillChannels()
    {
        h.window().thermometerPage().list()->item(0)->setCheckState(Qt::Checked);
        ChannelTable& table = h.window().channelTable();
        const QStringList types = {QStringLiteral("сопрот.3xW"), QStringLiteral("термопара"), QStringLiteral("ток")};
        const QStringList designations = {QStringLiteral("ТСП-8040"), QStringLiteral("ТХА-9312"),
                                          QStringLiteral("Метран-274")};
        for (int row = 1; row <= kChannelCount; ++row) {
            if (row == kHostRow) {
                table.choose(row, ColType, kHost);
                continue;
            }
            const auto kind = static_cast<qsizetype>(row % types.size());
            table.choose(row, ColType, types.at(kind));
            table.commitText(row, ColDesignation, designations.at(kind));
            table.commitText(row, ColSerial, QStringLiteral("24-01%1").arg(16 + row));
            table.commitText(row, ColTmin, QStringLiteral("-50"));
            table.commitText(row, ColTmax, QStringLiteral("200"));
            table.commitText(row, ColLength, QStringLiteral("250"));
        }
    }

    // A pass over every sensor row, shown when the page is entered again.
    void measureEveryRow()
    {
        for (int row = 1; row <= kChannelCount; ++row) {
            if (row == kHostRow) continue;
            h.window().measurementInputs().storeFigures(row - 1, {.measured = true,
                                                                  .value = 107.80633L,
                                                                  .temperature = 20.01L,
                                                                  .deviation = -0.03125L,
                                                                  .drift = -0.00123L,
                                                                  .refTemperature = 19.98L,
                                                                  .ready = true});
        }
        openPage(ui::MainWindow::ChannelsPageIndex);
        openPage(ui::MainWindow::MeasurementPageIndex);
    }

    // A click on the page's tab, as the operator changes pages; the page laid out.
    void openPage(int page) { openPageOf(h.window(), page); }
    static void openPageOf(ui::MainWindow& window, int page)
    {
        QTabBar* tabs = childNamed<QTabWidget>(window, "pcMain")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_EQ(tabs->currentIndex(), page);
        QApplication::processEvents();
    }

    // The fixture's point and one more saved as a project; its path.
    QString saveTwoPoints()
    {
        childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
        const QString saved = h.path(QStringLiteral("short.prj"));
        h.chooser.script({saved});
        h.window().actions().saveProjectAs->trigger();
        EXPECT_TRUE(QFileInfo::exists(saved));
        return saved;
    }

    QTableView& measurementGrid() { return *childNamed<QTableView>(h.window(), "asgIzm"); }

    // A run's pass over row 1 as the page is told of it, drawn once the page redraws its rows.
    void showReading(long double value, long double deviation, long double drift)
    {
        h.window().measurementInputs().storeFigures(
            0, {.measured = true, .value = value, .deviation = deviation, .drift = drift, .ready = true});
        h.window().measurementPage().showRow({.row = 1, .value = value, .deviation = deviation, .drift = drift});
        QTest::qWait(100);
    }

    QApplication& app = guiApp();
    WindowHarness h{FakeVesk::functions()};
};

TEST_P(WholeOnScreen, EveryGridShowsEachCellWholeAndEveryRow)
{
    openPage(ui::MainWindow::ChannelsPageIndex);
    expectWhole(*h.window().channelsPage().grid());
    openPage(ui::MainWindow::MeasurementPageIndex);
    expectWhole(measurementGrid());
    openPage(ui::MainWindow::ResultsPageIndex);
    ASSERT_TRUE(h.window().resultsPage().resultsForm()->isVisible());
    expectWhole(*h.window().resultsPage().grid());
}

// The row marker and the ticks take the room of an image and a check box, not of a value.
TEST_P(WholeOnScreen, TheMarkerAndTickColumnsAreNarrow)
{
    constexpr int kImageAndMargins = 32;
    EXPECT_LE(measurementGrid().columnWidth(MeasurementTable::MarkerColumn), kImageAndMargins);
    EXPECT_LE(measurementGrid().columnWidth(MeasurementTable::TickColumn), kImageAndMargins);
}

TEST_P(WholeOnScreen, ALongerSerialTypedIntoTheChannelTableWidensItsColumn)
{
    openPage(ui::MainWindow::ChannelsPageIndex);
    QTableView& grid = *h.window().channelsPage().grid();
    const QModelIndex serial = grid.model()->index(0, ColSerial);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(serial).center());
    auto* edit = qobject_cast<QLineEdit*>(grid.indexWidget(serial));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("24-0117/2026-12"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The grid commits an editor's text on the next turn of the event loop.
    QApplication::processEvents();
    ASSERT_EQ(serial.data().toString(), QStringLiteral("24-0117/2026-12"));
    expectWhole(grid);
}

// At the ice point with noise the reading crosses 100 ohm back and forth; from the first value of
// a run on, no column moves.
TEST_P(WholeOnScreen, FiguresComingAndGoingMoveNoColumnOfTheMeasurementGrid)
{
    h.window().measurementPage().clearValues();
    QApplication::processEvents();
    const std::vector<int> atStart = columnPositions(measurementGrid());
    struct Reading {
        long double value, deviation, drift;
    };
    const Reading readings[] = {{99.99974L, -0.00066L, kNoValue},
                                {100.00002L, 0.00005L, -0.01234L},
                                {99.99987L, -0.00033L, 0.10002L},
                                {3903.81234L, -12.50001L, -1234.56789L}};
    for (const Reading& reading : readings) {
        showReading(reading.value, reading.deviation, reading.drift);
        EXPECT_EQ(columnPositions(measurementGrid()), atStart) << static_cast<double>(reading.value);
    }
    expectWhole(measurementGrid());
}

// A point without values ("9999.00000") beside one with them: switching between the two moves
// no column.
TEST_P(WholeOnScreen, AnotherPointShownMovesNoColumnOfTheResultsGrid)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        if (row != kHostRow) h.window().measurementInputs().storeFigures(row - 1, {.measured = true});
    }
    childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    openPage(ui::MainWindow::ResultsPageIndex);
    ui::ResultsPage& page = h.window().resultsPage();
    const auto showPoint = [&page](int k) {
        emit page.pointList()->clicked(page.pointList()->model()->index(k, 0));
        QApplication::processEvents();
    };
    showPoint(1);
    ASSERT_EQ(page.grid()->model()->index(0, 6).data().toString(), QStringLiteral("9999.00000"));
    const std::vector<int> withoutValues = columnPositions(*page.grid());
    showPoint(0);
    ASSERT_EQ(page.grid()->model()->index(0, 6).data().toString(), QStringLiteral("107.80633"));
    EXPECT_EQ(columnPositions(*page.grid()), withoutValues);
    expectWhole(*page.grid());
}

// Each point clicked in turn, as the mouse gives it, moves no column from where the grid had them
// when the points were loaded.
void expectClicksMoveNoColumn(ui::ResultsPage& page)
{
    ASSERT_EQ(page.pointList()->model()->rowCount(), 2);
    ASSERT_EQ(page.grid()->model()->index(0, 2).data().toString(), QStringLiteral("24-0117"));
    const std::vector<int> loaded = columnPositions(*page.grid());
    QListView& list = *page.pointList();
    for (int k : {1, 0}) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(k, 0)).center());
        QApplication::processEvents();
        EXPECT_EQ(columnPositions(*page.grid()), loaded) << "point " << k;
    }
    expectWhole(*page.grid());
}

// The project opened through File → Open holds shorter serials than the one shown before it.
TEST_P(WholeOnScreen, AnotherPointShownAfterOpeningAProjectMovesNoColumnOfTheResultsGrid)
{
    const QString opened = saveTwoPoints();
    for (int row = 1; row <= kChannelCount; ++row) {
        if (row != kHostRow)
            h.window().channelTable().commitText(row, ColSerial, QStringLiteral("24-0117/2026-12-%1").arg(row));
    }
    childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    openPage(ui::MainWindow::ResultsPageIndex);
    ui::ResultsPage& page = h.window().resultsPage();
    ASSERT_TRUE(page.grid()->model()->index(0, 2).data().toString().startsWith(QStringLiteral("24-0117/")));

    h.prompter.script({Button::Yes, Button::No});
    h.chooser.script({opened});
    h.window().actions().openProject->trigger();
    QApplication::processEvents();
    expectClicksMoveNoColumn(page);
}

// The project the program opens as it starts, before its window is shown.
TEST_P(WholeOnScreen, AnotherPointShownAfterAProjectOpenedAtStartUpMovesNoColumnOfTheResultsGrid)
{
    const QString saved = saveTwoPoints();
    WindowHarness started{FakeVesk::functions()};
    started.writeFile(QStringLiteral("vesk.ini"), cp1251("[Program]\r\nAutoLoad=1\r\nPrjLoad=" + saved + "\r\n"));
    started.start();
    started.window().resize(GetParam());
    started.window().show();
    openPageOf(started.window(), ui::MainWindow::ResultsPageIndex);
    expectClicksMoveNoColumn(started.window().resultsPage());
}

// Where the check boxes of a row land when the grid is drawn: in the middle of their cells, as
// every text of the grid is.
void expectCheckBoxesCentred(QTableView& grid, int row, std::initializer_list<int> columns)
{
    CheckBoxRecorder style;
    grid.setStyle(&style);
    grid.grab();
    for (const int column : columns) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        const auto drawn = std::find_if(style.drawn.begin(), style.drawn.end(),
                                        [&cell](const QRect& box) { return cell.contains(box.center()); });
        ASSERT_NE(drawn, style.drawn.end()) << "column " << column;
        EXPECT_LE(std::abs(drawn->center().x() - cell.center().x()), 1) << "column " << column;
        EXPECT_LE(std::abs(drawn->center().y() - cell.center().y()), 1) << "column " << column;
    }
    grid.setStyle(nullptr);
}

// The tick of a channel and its "Гот." box, and the tick that takes a channel into a protocol.
TEST_P(WholeOnScreen, TheCheckBoxesOfTheMeasurementAndResultsGridsAreDrawnInTheMiddleOfTheirCells)
{
    expectCheckBoxesCentred(measurementGrid(), 1, {MeasurementTable::TickColumn, MeasurementTable::ReadyColumn});
    h.window().measurementInputs().storeFigures(0, {.measured = true});
    childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    openPage(ui::MainWindow::ResultsPageIndex);
    expectCheckBoxesCentred(*h.window().resultsPage().grid(), 0, {ui::ResultsGridModel::ChoiceColumn});
}

// Each column of the channel table is at least as wide as the operator knows it; the last one
// takes the rest of the grid.
TEST_P(WholeOnScreen, TheChannelColumnsKeepTheirKnownWidthsAsTheLeast)
{
    const int known[] = {34, 104, 64, 56, 65, 80, 42, 42, 48, 81, 66, 70};
    QTableView& grid = *h.window().channelsPage().grid();
    for (int column = 0; column < kChannelColumnCount; ++column)
        EXPECT_GE(grid.columnWidth(column), known[column]) << "column " << column;
    const int last = kChannelColumnCount - 1;
    EXPECT_EQ(grid.columnViewportPosition(last) + grid.columnWidth(last), grid.viewport()->width());
}

// Every drop-down cell opened as the operator opens it, with the longest entries among them
// ("сопрот.4xW", "0-5мА" of a current output): the entry and the arrow are whole.
TEST_P(WholeOnScreen, AnOpenDropDownShowsItsWholeEntryAndItsArrow)
{
    // Channel 2 is a current output.
    h.window().channelTable().choose(1, ColType, QStringLiteral("сопрот.4xW"));
    openPage(ui::MainWindow::ChannelsPageIndex);
    QTableView& grid = *h.window().channelsPage().grid();
    ASSERT_EQ(grid.model()->index(1, ColCharacteristic).data().toString(), QStringLiteral("0-5мА"));
    std::set<int> opened;
    for (int row = 0; row < kChannelCount; ++row) {
        for (int column = ColType; column < kChannelColumnCount; column += grid.columnSpan(row, column)) {
            const QModelIndex index = grid.model()->index(row, column);
            if (!index.data(ChannelTable::kChoicesRole).isValid() || !index.flags().testFlag(Qt::ItemIsEditable))
                continue;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
            auto* combo = qobject_cast<QComboBox*>(grid.indexWidget(index));
            ASSERT_NE(combo, nullptr) << "row " << row << " column " << column;
            expectWholeEntry(*combo, index);
            opened.insert(column);
            QTest::keyClick(combo, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(opened, (std::set<int>{ColType, ColCharacteristic, ColClass, ColResistor, ColCurrent, ColCable}));
}

// The reference thermometer's name is one cell over the serial and the characteristic while the
// row hosts it, and the two cells are apart again once it does not.
TEST_P(WholeOnScreen, TheHostingRowOfTheMeasurementGridIsOneCellWhileItHosts)
{
    EXPECT_EQ(measurementGrid().columnSpan(kHostRow, MeasurementTable::SerialColumn), 2);
    EXPECT_EQ(measurementGrid().columnSpan(kHostRow - 1, MeasurementTable::SerialColumn), 1);

    h.window().channelTable().choose(kHostRow, ColType, QStringLiteral("термопара"));
    openPage(ui::MainWindow::ChannelsPageIndex);
    openPage(ui::MainWindow::MeasurementPageIndex);
    EXPECT_EQ(measurementGrid().columnSpan(kHostRow, MeasurementTable::SerialColumn), 1);
    EXPECT_EQ(measurementGrid().columnSpan(kHostRow, MeasurementTable::NshColumn), 1);
}

// With the legend on and every channel drawn, each entry reads its channel's whole name.
TEST_P(WholeOnScreen, TheChartLegendShowsEveryEntryWhole)
{
    ui::ChartPage& chart = h.window().chartPage();
    for (int no = 1; no <= kChannelCount; ++no)
        chart.state().setChannelVisible(true, no);
    openPage(ui::MainWindow::ChartPageIndex);
    childNamed<QToolButton>(h.window(), "BtnLegend")->click();
    ASSERT_TRUE(chart.state().legend());
    QApplication::processEvents();

    std::set<QString> shown;
    QList<QGraphicsItem*> items = chart.chart(chart.state().navigator().current())->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        items.append(item->childItems());
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->isVisible())
            shown.insert(text->toPlainText());
    }
    std::set<QString> names;
    for (int no = 1; no <= kChannelCount; ++no)
        names.insert(QStringLiteral("Канал %1").arg(no));
    EXPECT_EQ(shown, names);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeOnScreen, ::testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const auto& size) {
                             return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });

}  // namespace
}  // namespace workstation::testing
