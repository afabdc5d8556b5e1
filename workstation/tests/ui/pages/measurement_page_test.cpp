// The measurement page offscreen: its rows over the channel table, the popup, the large-digit
// windows, and a run through the built libraries against the simulated device.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "core/device/library_binding.h"
#include "core/measurement/program_measurement_inputs.h"
#include "core/testing/fixed_clock.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "devsim_layouts.h"
#include "pages/large_values_window.h"
#include "pages/measurement_page.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

const VeskFunctions& builtVesk()
{
    // A function-local static, so the libraries are loaded once, on the first call, and every
    // later call reuses that result. A failed load stays stored, so each call throws again with
    // the same error text.
    static const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
    return libraries.binding->vesk();
}

// Fixture for one measurement page built offscreen over a fresh program state, the loaded
// libraries and a controller. Every row text, message and "modified" call the page makes is
// captured in the members below.
class MeasurementPageTest : public ::testing::Test {
protected:
    MeasurementPageTest()
    {
        guiApp();
        // Built from the loaded functions, so a library that fails to load makes the fixture's
        // construction throw.
        state.device = std::make_unique<DeviceResources>(builtVesk());
        // rows[i] shows as table row i + 1, because table row 0 is the header, which the tests
        // click. Row 0 is ticked with sensor text, so it gets a box. rows[2] has only a name, so
        // table row 3 is a merged row without a box, and it enters the reference combo as "T1
        // (03)".
        rows[0] = {true, {}, QStringLiteral("123"), QStringLiteral("Pt100")};
        rows[2] = {true, QStringLiteral("T1"), {}, {}};
        // channelRows returns a copy of rows on each call, so a change to rows reaches the page
        // only at the next refreshChannels.
        page = std::make_unique<ui::MeasurementPage>(
            ui::MeasurementPageSetup{.table = state.measurementTable,
                                     .measuring = state.measuring,
                                     .run = controller,
                                     .prompter = prompter,
                                     .showMessage = [this](const QString& text) { messages.push_back(text); },
                                     .markModified = [this] { ++modified; },
                                     .updateState = [] {},
                                     .channelRows = [this] { return rows; }});
        // The controller hears from here when a worker's exchange ends. The button tests depend on
        // this to see the caption and the enabled state come back.
        state.workers.setExchangeEndedHandler([this] { controller.exchangeEnded(); });
        page->resize(900, 500);
        page->show();
    }

    // The run is stopped and every worker is joined before any member is destroyed. The workers
    // still use the state, the inputs and the controller.
    ~MeasurementPageTest() override
    {
        controller.requestStop();
        state.workers.waitForAll();
    }

    QComboBox* combo() const { return page->findChild<QComboBox*>(QStringLiteral("cbIzm1")); }
    QTableView* grid() const { return page->findChild<QTableView*>(QStringLiteral("asgIzm")); }
    QPushButton* goButton() const { return page->findChild<QPushButton*>(QStringLiteral("btnIzmGo")); }
    QMenu* popup() const { return page->findChild<QMenu*>(); }
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < combo()->count(); ++i)
            items.push_back(combo()->itemText(i));
        return items;
    }
    // Emits the view's signal directly instead of moving a mouse, so no geometry or event delivery
    // is involved.
    void click(int row, int column) { emit grid()->clicked(grid()->model()->index(row, column)); }
    // A run's pass: the figures go into the channel, then the page hears of the row.
    void showPass(int row, const ChannelFigures& figures)
    {
        // Table rows are one-based over the channels: table row 5 stores into channel 4.
        inputs.storeFigures(row - 1, figures);
        page->showRow({.row = row});
    }
    void rightClick(int row, int column)
    {
        // visualRect is in viewport coordinates, which is what customContextMenuRequested carries.
        emit grid()->customContextMenuRequested(grid()->visualRect(grid()->model()->index(row, column)).center());
    }

    // Declaration order matters. dir comes before state, which takes its path. state comes before
    // inputs and controller, which hold references into it. page is last, so it is destroyed
    // first.
    QTemporaryDir dir;
    ProgramState state{dir.path() + QDir::separator()};
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(13, 0))};
    ProgramMeasurementInputs inputs{state.channels, state.measurementTable, state.measuring};
    MeasurementController controller{
        {state.workers, state.device, state.deviceInitialized, state.cables, clock, inputs}};
    ScriptedPrompter prompter;
    // Value-initialised, so every channel row starts empty and unticked.
    std::array<ChannelRowText, kChannelCount> rows{};
    QStringList messages;
    int modified = 0;
    std::unique_ptr<ui::MeasurementPage> page;
};

// Checks the rows and reference combo built from the channel rows, and whether the combo's choice
// is kept or falls back to the fixed item when rows change.
TEST_F(MeasurementPageTest, RowsFromTheChannelTableAndTheReferenceComboKeptOrFallingBack)
{
    page->refreshChannels();
    // The fixed-reference item always comes first. It is followed by each named, ticked row,
    // labelled with its two-digit channel number (rows[2] gives "03").
    EXPECT_EQ(comboItems(), (QStringList{QStringLiteral("Реперная темп-ра"), QStringLiteral("T1 (03)")}));
    EXPECT_FALSE(page->table().row(2).hasCheckBox);
    EXPECT_TRUE(page->table().row(3).merged);

    combo()->setCurrentIndex(1);
    rows[4] = {true, {}, QStringLiteral("7"), QStringLiteral("K")};
    page->refreshChannels();
    EXPECT_EQ(combo()->currentText(), QStringLiteral("T1 (03)")) << "the chosen item is kept";
    EXPECT_TRUE(page->table().rowTicked(5)) << "a newly typed sensor row shows up ticked";

    // Unticks table row 3, the host of "T1 (03)". After the refresh, the combo falls back to index
    // 0, the fixed reference.
    click(3, 1);
    page->refreshChannels();
    EXPECT_EQ(combo()->currentIndex(), 0) << "an unticked host leaves the combo";

    // The header row's tick acts on every row. The first click unticks them all and leaves only
    // the fixed item. The second click ticks them back, T1 included, so two items return.
    click(0, 1);
    EXPECT_FALSE(page->table().rowTicked(1));
    EXPECT_EQ(comboItems(), QStringList{QStringLiteral("Реперная темп-ра")});
    click(0, 1);
    EXPECT_EQ(comboItems().size(), 2);
    EXPECT_GT(modified, 0);
}

TEST_F(MeasurementPageTest, TheParametersShowTheModelAndTheOperatorsEditsGoIntoIt)
{
    page->refreshChannels();
    modified = 0;
    // Loading names channel 03 as the reference, so the fixed-temperature edit hides. Load calls
    // no markModified, so modified stays at 0.
    state.measuring.load({.averaging = 5, .averagingOn = true, .driftLimit = 0.25L, .waitMinutes = 3},
                         QStringLiteral("T1 (03)"), 231.928);
    EXPECT_EQ(page->findChild<QDoubleSpinBox*>(QStringLiteral("seIzm3"))->value(), 5);
    EXPECT_EQ(page->findChild<QDoubleSpinBox*>(QStringLiteral("seIzm1"))->value(), 0.25);
    EXPECT_TRUE(page->findChild<QCheckBox*>(QStringLiteral("chbxIzm1"))->isChecked());
    EXPECT_EQ(combo()->currentText(), QStringLiteral("T1 (03)"));
    EXPECT_TRUE(page->findChild<QLineEdit*>(QStringLiteral("edIzm01_"))->isHidden()) << "a measured reference";
    EXPECT_EQ(modified, 0) << "a loaded project is not modified";

    page->findChild<QDoubleSpinBox*>(QStringLiteral("seIzm2"))->setValue(7);
    // Choosing the fixed reference selects channel 0. The loaded 231.928 is formatted with five
    // decimals as "231.92800". Each of the two edits marks the project once, giving 2.
    combo()->setCurrentIndex(0);
    EXPECT_EQ(inputs.parameters().waitMinutes, 7);
    EXPECT_EQ(inputs.referenceSelection().channel, 0);
    EXPECT_EQ(inputs.referenceSelection().fixedText, QStringLiteral("231.92800"));
    EXPECT_FALSE(page->findChild<QLineEdit*>(QStringLiteral("edIzm01_"))->isHidden());
    EXPECT_EQ(modified, 2);

    // A new project resets averaging to 10 and the fixed temperature to "0.00000".
    page->prepareNewProject();
    EXPECT_EQ(page->findChild<QDoubleSpinBox*>(QStringLiteral("seIzm3"))->value(), 10);
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("edIzm01_"))->text(), QStringLiteral("0.00000"));
}

// One typed value for the fixed-temperature edit: how typing ends, whether it is refused, and the
// text expected afterwards everywhere.
struct FixedTemperatureCase {
    const char* name;
    const char* typed;
    Finish finish;
    bool refused;
    const char* kept;  // what the edit shows and the run, a point and the project get
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FixedTemperatureCase& c, std::ostream* out)
{
    *out << c.name;
}

class FixedTemperatureEdit : public MeasurementPageTest, public ::testing::WithParamInterface<FixedTemperatureCase> {};

TEST_P(FixedTemperatureEdit, TakesANumberInItsRangeAndRefusesAnyOtherTextWithAMessage)
{
    const FixedTemperatureCase& c = GetParam();
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("edIzm01_"));
    // Sets a known accepted value first. It comes back as "12.50000", five decimals, and each
    // refused case must leave exactly this text.
    typeText(*edit, QStringLiteral("12.5"));
    ASSERT_EQ(edit->text(), QStringLiteral("12.50000"));
    // Reset after the setup edit, so only the case's own edit is counted.
    modified = 0;

    typeText(*edit, QString::fromUtf8(c.typed), c.finish);
    const QString kept = QString::fromUtf8(c.kept);
    EXPECT_EQ(edit->text(), kept);
    EXPECT_EQ(inputs.referenceSelection().fixedText, kept) << "the run";
    EXPECT_EQ(page->fixedTemperatureText(), kept) << "a point";
    EXPECT_EQ(state.measuring.fixedTemperature(), kept) << "the project";
    // A refused value produces exactly one range message through the prompter and no "modified"
    // mark. An accepted one produces no message and exactly one mark.
    EXPECT_EQ(prompter.texts(),
              c.refused ? QStringList{QStringLiteral("Значение должно быть числом от -275 до 9999")} : QStringList());
    EXPECT_EQ(modified, c.refused ? 0 : 1);
}

// Both Enter and leaving the field commit. "1e6" parses but lies above 9999. Both bounds are
// inclusive. A comma reads as the decimal point: "25,5" becomes "25.50000". Blanks are trimmed and
// the value is rounded to five decimals: " 0.123456 " becomes "0.12346". The name generator needs
// every case name unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTemperatureEdit,
    ::testing::Values(FixedTemperatureCase{"Letters", "abc", Finish::Enter, true, "12.50000"},
                      FixedTemperatureCase{"BeyondTheRangeInExponentForm", "1e6", Finish::Enter, true, "12.50000"},
                      FixedTemperatureCase{"BelowTheRange", "-300", Finish::Leave, true, "12.50000"},
                      FixedTemperatureCase{"AboveTheRange", "10000", Finish::Enter, true, "12.50000"},
                      FixedTemperatureCase{"Empty", "", Finish::Leave, true, "12.50000"},
                      FixedTemperatureCase{"TwoPoints", "1.2.3", Finish::Enter, true, "12.50000"},
                      FixedTemperatureCase{"ACommaAsTheDecimalMark", "25,5", Finish::Enter, false, "25.50000"},
                      FixedTemperatureCase{"TheLowestBound", "-275", Finish::Leave, false, "-275.00000"},
                      FixedTemperatureCase{"TheHighestBound", "9999", Finish::Enter, false, "9999.00000"},
                      FixedTemperatureCase{"BlanksAround", " 0.123456 ", Finish::Leave, false, "0.12346"}),
    [](const ::testing::TestParamInfo<FixedTemperatureCase>& param) { return std::string(param.param.name); });

TEST_F(MeasurementPageTest, ThePopupOpensOnlyOnFiguresAndTheLargeWindowFollowsItsRow)
{
    page->setExtendedFunctions(true);
    rows[4] = {true, {}, QStringLiteral("7"), QStringLiteral("K")};
    page->refreshChannels();
    // The deviation is left without a value, so its cell shows "-". The drift of 0.25 gives the
    // popup a figure.
    showPass(5, {.measured = true, .value = 1.5L, .deviation = kNoValue, .drift = 0.25L});

    rightClick(5, MeasurementTable::DeviationColumn);
    EXPECT_FALSE(popup()->isVisible()) << "no popup on \"-\"";
    rightClick(5, MeasurementTable::DriftColumn);
    ASSERT_TRUE(popup()->isVisible());
    const QList<QAction*> actions = popup()->actions();
    // With extended functions on, the popup holds three actions, and the third opens the
    // large-digit window for the cell's row and column.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[2]->isVisible());
    actions[2]->trigger();
    popup()->hide();

    ui::LargeValuesWindow* window = page->largeWindow(5);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->headerText(), QStringLiteral("КАНАЛ 5 : Дрейф"));
    EXPECT_EQ(window->valueText(), QStringLiteral("0.25000"));
    // The window tracks its row. A later pass without a drift turns its digits back to "-".
    showPass(5, {.measured = true, .value = 1.5L, .deviation = kNoValue, .drift = kNoValue});
    EXPECT_EQ(window->valueText(), QStringLiteral("-"));
}

// The keyboard comes into the grid at the first channel, framed, not in the header's empty corner.
TEST_F(MeasurementPageTest, TabIntoTheGridFocusesTheFirstChannelsFirstCell)
{
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QTableView& table = *grid();
    QWidget* before = table.previousInFocusChain();
    // Walks back along the focus chain to the nearest widget Tab could really stop on, so that a
    // single Tab must land in the grid.
    while (!before->isVisible() || !before->isEnabled() || (before->focusPolicy() & Qt::TabFocus) == 0)
        before = before->previousInFocusChain();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(page->focusWidget(), &table);
    // Row 0 is the header, so the first channel's row 1, marker column, is the expected current
    // cell.
    const QModelIndex first = table.model()->index(1, MeasurementTable::MarkerColumn);
    EXPECT_EQ(table.currentIndex(), first);

    // The pixels that change when focus leaves the grid are the focus mark. They must exist and
    // lie within the first cell.
    const QImage focused = table.viewport()->grab().toImage();
    QTest::keyClick(&table, Qt::Key_Tab);
    const QRect changed = differingArea(focused, table.viewport()->grab().toImage());
    const QRect cell = table.visualRect(first);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(cell.contains(changed)) << "only the focused cell shows the focus";
}

TEST_F(MeasurementPageTest, AnotherExchangeDisablesTheButtonAndAClickStartsNothing)
{
    std::atomic<bool> release{false};
    // The worker spins until release is set. This keeps another exchange active for as long as the
    // test needs.
    auto link = state.workers.startExchange(QStringLiteral("link"), [&release](Worker&) {
        while (!release.load())
            std::this_thread::yield();
    });
    page->applyExchangeState(state.exchangeActive());
    EXPECT_FALSE(goButton()->isEnabled());
    // A click that reached the button before it was disabled.
    emit goButton()->clicked();
    EXPECT_FALSE(controller.running());
    EXPECT_EQ(goButton()->text(), QStringLiteral("Вкл."));
    // Set before waitFor, since the worker only returns once it sees release.
    release = true;
    state.workers.waitFor(link);
    page->applyExchangeState(state.exchangeActive());
    EXPECT_TRUE(goButton()->isEnabled());
}

TEST_F(MeasurementPageTest, CaptionsAndMessagesThroughARunAgainstTheSimulatedDevice)
{
    devsim::SimulatedDevice sim({.portName = "COM6"});
    // Points the port layer's environment variable at the simulator's port directory, so "COM6"
    // below reaches the simulated device.
    ASSERT_EQ(0, setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1));
    sim.setChannel(
        0, devsim::ResistanceThermometer{20.0, devsim::platinumCurve(100.0), devsim::Wiring::FourWire, 0.5, {}});
    const TADCCfgHandle cfg = state.device->preset(1).handle();
    const std::string pack = devsimLayoutPack(DevsimLayout::FourWire, 0);
    // Cleared so that rows[0], channel 0, is the only ticked sensor for the run.
    rows[2] = {};
    inputs.readLink = [] { return LinkSettings{QStringLiteral("COM6"), 9600, 1}; };
    // Only channel 0 gets a setup. Its last callable applies the four-wire layout pack to the
    // preset's handle. cfg and pack are captured by reference, so the run must end before the test
    // returns, which the waitForAll below ensures.
    inputs.readChannelSetup = [&](int index) {
        if (index != 0) return ChannelSetup{};
        return ChannelSetup{{SensorRtd4Wire, 14, {}}, QStringLiteral("0"), QStringLiteral("100"), {}, cfg, [&] {
                                return DeviceStatus{builtVesk().VESK_ADCCfg_SetPack(cfg, pack.c_str())};
                            }};
    };
    page->refreshChannels();

    // The first click starts the run: the caption flips to "Выкл." and an exchange becomes active.
    goButton()->click();
    EXPECT_EQ(goButton()->text(), QStringLiteral("Выкл."));
    EXPECT_TRUE(controller.running());
    EXPECT_TRUE(state.exchangeActive());
    QElapsedTimer timer;
    timer.start();
    // Pumps events in 10 ms slices for up to 20 s, until channel 0's value cell (table row 1) is
    // filled by the run.
    while (page->table().cellText(1, MeasurementTable::ValueColumn).isEmpty() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_NEAR(page->table().cellText(1, MeasurementTable::ValueColumn).toDouble(), 107.79, 0.05);
    // The reference defaults to the fixed temperature, whose text starts at "0.00000", so the
    // stored reference is 0.
    EXPECT_EQ(state.channels[0].figures.refTemperature, 0.0L) << "the fixed temperature starts at 0.00000";

    // The second click requests a stop. The button stays disabled until every worker has ended,
    // then returns as "Вкл.".
    goButton()->click();
    EXPECT_FALSE(goButton()->isEnabled());
    state.workers.waitForAll();
    EXPECT_EQ(goButton()->text(), QStringLiteral("Вкл."));
    EXPECT_TRUE(goButton()->isEnabled());
    EXPECT_FALSE(state.exchangeActive());
    EXPECT_EQ(messages.front(), QStringLiteral("Идет подготовка к измерению..."));
    EXPECT_EQ(messages.back(), QStringLiteral("Измерение завершено"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Завершение измерения...")));
}

}  // namespace
}  // namespace workstation::testing
