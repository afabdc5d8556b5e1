// A measurement run through the built libraries against the simulated device on a pseudo-terminal,
// with a recording view, a scripted model and a clock that steps at every reading.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "../core_app.h"
#include "core/channels/channel_sections.h"
#include "core/channels/channel_table.h"
#include "core/device/library_binding.h"
#include "core/measurement/channel_row_texts.h"
#include "core/measurement/measurement_controller.h"
#include "core/measurement/measurement_run.h"
#include "core/measurement/program_measurement_inputs.h"
#include "core/program/program_state.h"
#include "core/testing/recording_measurement_view.h"
#include "core/testing/settable_run_record.h"
#include "core/text/ini_document.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "devsim_layouts.h"

namespace workstation::testing {
namespace {

// The command code of a measure request; the fault cases target it so the device's reply to a
// reading is corrupted or withheld.
constexpr uint8_t kMeasureCommand = 1;
// The code the run reports when the simulated device stays silent; it appears in the broken status
// text.
constexpr int32_t kTimedOut = -14;

// Static, so the libraries load once per test binary; a failed load throws, failing the first test
// that needs them.
const VeskFunctions& vesk()
{
    static const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
    return libraries.binding->vesk();
}

// Narrows the run's long double figures so EXPECT_NEAR and std::abs take plain doubles.
double d(long double v)
{
    return static_cast<double>(v);
}

// The status a run ends with on a device error, e.g. code -14 gives kBroken followed by "-14".
QString brokenWith(int32_t code)
{
    return run_texts::kBroken + QString::number(code);
}

class MeasurementRunPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        coreApp();
        // The serial library finds the simulated port through this variable, so it is set before
        // any run opens the link.
        ASSERT_EQ(0, setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1));
        QFile ini(programDir.filePath(QStringLiteral("vesk.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Gives cable 01 the value 10 in the program folder's vesk.ini; the current channel below
        // uses cable 01.
        ini.write("[Current Cable Values]\r\n01=10\r\n");
        ini.close();

        // Freed in TearDown together with every channel configuration.
        device = vesk().VESK_Device_Create();
        // The port name matches the simulated device's COM5, so the run's link reaches it.
        inputs.link = {QStringLiteral("COM5"), 9600, 1};
        // The simulated truth: a platinum four-wire thermometer at 50 °C on channel 0, a type K
        // thermocouple at 400 °C, a 12 mA current output and a 150 voltage source; the expected
        // values in the first test follow from these.
        sim.setChannel(
            0, devsim::ResistanceThermometer{50.0, devsim::platinumCurve(100.0), devsim::Wiring::FourWire, 0.5, {}});
        sim.setChannel(1, devsim::Thermocouple{400.0, devsim::typeKCurve(), 0.0, {}});
        sim.setChannel(2, devsim::CurrentOutput{12.0, 10.0, {}});
        sim.setChannel(3, devsim::VoltageSource{150.0, {}});
        // Each sensor gets the matching devsim layout and a range; the voltage channel is left
        // with an empty range, which the run fills with its default.
        setChannel(0, {SensorRtd4Wire, 14, {}}, DevsimLayout::FourWire, QStringLiteral("-50"), QStringLiteral("200"));
        setChannel(1, {SensorThermocoupleNoJunction, 0, {}}, DevsimLayout::Thermocouple, QStringLiteral("0"),
                   QStringLiteral("800"));
        setChannel(2, {SensorCurrent, 1, {}}, DevsimLayout::Signal, QStringLiteral("0"), QStringLiteral("100"));
        setChannel(3, {SensorVoltage, 0, {}}, DevsimLayout::Signal, {}, {});
        inputs.channels[2].cable = QStringLiteral("01");
        // Rows are one-based, so ticking rows 1 to 4 covers channels 0 to 3.
        for (int row = 1; row <= 4; ++row)
            inputs.ticked[row] = true;
        // Averaging over two samples means the first two readings of a row only fill the window
        // and show no drift.
        inputs.parameters_ = {.averaging = 2, .averagingOn = true, .driftLimit = 1.0L, .waitMinutes = 0};
        // Reference item 0 with the text "25.0" is a fixed reference, so each deviation is the
        // temperature minus 25.
        inputs.reference = {0, QStringLiteral("25.0")};
    }

    void TearDown() override
    {
        for (TADCCfgHandle& cfg : cfgs)
            vesk().VESK_ADCCfg_Free(&cfg);
        vesk().VESK_Device_Free(&device);
    }

    // Creates an ADC configuration for the channel and records its handle in cfgs for TearDown.
    // The prepare callback captures the handle and the layout pack by value, so it stays valid
    // after this call returns and sets the pack whenever the run prepares the channel.
    void setChannel(int index, ChannelSensor sensor, DevsimLayout layout, QString tmin, QString tmax)
    {
        TADCCfgHandle cfg = cfgs[index] = vesk().VESK_ADCCfg_Create();
        const std::string pack = devsimLayoutPack(layout, static_cast<uint8_t>(index));
        inputs.channels[index] = {
            std::move(sensor), std::move(tmin), std::move(tmax), QStringLiteral("00"), cfg, [cfg, pack] {
                return DeviceStatus{vesk().VESK_ADCCfg_SetPack(cfg, pack.c_str())};
            }};
    }

    void stopAfterRows(std::size_t count)
    {
        // Requests a stop once the view has shown count rows; the run still goes through its
        // finishing steps afterwards.
        view.onRow = [this, count](const RowDisplay&) {
            if (view.rows.size() >= count) worker->requestStop();
        };
    }

    void runToEnd() { runToEnd(inputs); }

    // Builds a run over the fixture's device, flag, cables, clock, view and the given inputs, then
    // starts it as the host's exchange. The lambda holds its own shared pointer, so the run lives
    // as long as the worker uses it. waitFor blocks until the run ends, after which no exchange
    // may remain active.
    void runToEnd(MeasurementInputs& from)
    {
        run = std::make_shared<MeasurementRun>(MeasurementRunSetup{MeasuringDevice(vesk(), device), deviceInitialized,
                                                                   cables, clock, view, from, nullptr, &writer});
        worker = host.startExchange(QStringLiteral("measure"), [run = run](Worker& w) { run->run(w); });
        ASSERT_TRUE(worker);
        host.waitFor(worker);
        EXPECT_FALSE(host.exchangeActive());
    }

    // Counts measure requests carrying the closing ADC pack among everything the simulated device
    // has received.
    int closingMeasurements() const { return measureRequestsOf(sim.received(), kClosingAdcPack); }

    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM5"}};
    QTemporaryDir programDir;
    const CableList cables{ProgramIni(programDir.path() + QDir::separator())};
    std::atomic<bool> deviceInitialized{false};
    // Steps at every reading, so the minutes shown grow from one row to the next.
    SteppingClock clock{5.0};
    RecordingMeasurementView view;
    ScriptedMeasurementInputs inputs;
    RecordingResultsWriter writer;
    WorkerHost host;
    TDeviceHandle device = 0;
    // One configuration per simulated channel, zero-initialised and filled by setChannel.
    std::array<TADCCfgHandle, 4> cfgs{};
    std::shared_ptr<MeasurementRun> run;
    std::shared_ptr<Worker> worker;
};

TEST_F(MeasurementRunPty, EveryTickedRowNearTheSimulatedTruthAgainstAFixedReference)
{
    // Twelve rows are three passes over the four ticked rows, enough for the averaging window to
    // fill and show a drift.
    stopAfterRows(12);
    runToEnd();

    ASSERT_EQ(view.rows.size(), 12u);
    EXPECT_EQ(view.statuses.front(), run_texts::kPreparing);
    EXPECT_TRUE(view.statuses.contains(run_texts::kMeasuring));
    EXPECT_EQ(view.statuses.mid(view.statuses.size() - 2), (QStringList{run_texts::kFinishing, run_texts::kFinished}));
    EXPECT_EQ(view.stopped, 1);
    EXPECT_TRUE(deviceInitialized.load());
    // A stopped run sends exactly one closing measurement once it has measured.
    EXPECT_EQ(closingMeasurements(), 1);

    struct Truth {
        double value;
        double temperature;
    };
    // Expected value and temperature per row, e.g. the platinum resistance is near 119.397 at 50
    // °C, and 12 mA in a 0 to 100 range gives 50.
    const std::array<Truth, 4> truth = {Truth{119.397, 50.0}, Truth{16.397, 400.0}, Truth{12.0, 50.0},
                                        Truth{150.0, 150.0}};
    for (int row = 1; row <= 4; ++row) {
        const std::vector<RowDisplay> shown = view.rowsOf(row);
        ASSERT_EQ(shown.size(), 3u) << row;
        EXPECT_EQ(shown[0].drift, kNoValue) << "the first samples fill the window";
        EXPECT_EQ(shown[1].drift, kNoValue);
        EXPECT_LT(std::abs(d(shown[2].drift)), 0.5) << row;
        const RowDisplay& last = shown.back();
        // The tolerance grows with the value, e.g. row 1 allows 0.05 + 0.119 = 0.169.
        EXPECT_NEAR(d(last.value), truth[row - 1].value, 0.05 + 1e-3 * truth[row - 1].value) << row;
        EXPECT_NEAR(d(last.temperature), truth[row - 1].temperature, 0.2) << row;
        EXPECT_EQ(last.reference, 25.0L);
        EXPECT_NEAR(d(last.deviation), d(last.temperature) - 25.0, 1e-9);
        // The channel store must hold the same figures the view showed, including the fixed
        // reference of 25.
        const ChannelFigures& stored = inputs.stored.at(row - 1).back();
        EXPECT_EQ(stored.value, last.value);
        EXPECT_EQ(stored.refTemperature, 25.0L);
        EXPECT_EQ(stored.deviation, last.deviation);
        EXPECT_EQ(stored.drift, last.drift);
        EXPECT_EQ(stored.ready, last.settled);
        EXPECT_TRUE(stored.measured);
    }
    for (std::size_t i = 1; i < view.rows.size(); ++i)
        EXPECT_GT(view.rows[i].minutes, view.rows[i - 1].minutes) << "minutes follow the monotonic reading";
    EXPECT_EQ(view.selections.at(4), (std::pair{4, 1}));
    // Channel 3 started with an empty range and is stored with the default "0" to "1".
    EXPECT_EQ(inputs.storedRanges.at(3), (std::pair{QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(MeasurementRunPty, OnlyAMeasuredChannelGetsTheDefaultRange)
{
    // With only tmax cleared, channel 0 keeps its -50 and gets "1" as its upper limit.
    inputs.channels[0].tmax.clear();
    // Row 5 is left unticked although the channel has a sensor, so its empty range must stay
    // unfilled.
    inputs.channels[4] = {{SensorVoltage, 0, {}}, {}, {}, QStringLiteral("00"), 0, {}};  // a sensor, unticked
    stopAfterRows(4);
    runToEnd();
    const std::map<int, std::pair<QString, QString>> filled{{0, {QStringLiteral("-50"), QStringLiteral("1")}},
                                                            {3, {QStringLiteral("0"), QStringLiteral("1")}}};
    EXPECT_EQ(inputs.storedRanges, filled) << "unticked rows and rows without a sensor keep their range";
}

// The run reads a range as the channel table and the protocols do: a decimal comma is a decimal
// mark, and blanks are no limit, measured and filled as an empty one.
TEST_F(MeasurementRunPty, ReadsARangeAsEveryOtherReaderDoes)
{
    // With a decimal comma the range is -50.5 to 49.5, whose middle is -0.5, where a 12 mA reading
    // should land.
    inputs.channels[2].tmin = QStringLiteral("-50,5");
    inputs.channels[2].tmax = QStringLiteral("49,5");
    // A blank-only limit counts as empty, so channel 3 has its minimum filled with "0" and keeps
    // its maximum of 150.
    inputs.channels[3].tmin = QStringLiteral("  ");
    inputs.channels[3].tmax = QStringLiteral("150");
    stopAfterRows(12);
    runToEnd();

    // Row 3 is channel 2, the current output.
    ASSERT_EQ(view.rowsOf(3).size(), 3u);
    EXPECT_NEAR(d(view.rowsOf(3).back().temperature), -0.5, 0.2) << "12 mA in the middle of the range";
    const std::map<int, std::pair<QString, QString>> filled{{3, {QStringLiteral("0"), QStringLiteral("150")}}};
    EXPECT_EQ(inputs.storedRanges, filled);
}

TEST_F(MeasurementRunPty, AReferenceChangedDuringTheResetIsReadAgainAndItsChannelGoesFirst)
{
    // Fires only once because it clears itself, switching the reference to row 3 while the run
    // reads it and telling the run the reference changed.
    inputs.onReferenceRead = [this] {
        inputs.onReferenceRead = {};
        inputs.reference = {3, {}};
        run->referenceChanged();
    };
    stopAfterRows(6);
    runToEnd();

    ASSERT_GE(view.rows.size(), 6u);
    // The first row still uses the fixed 25, then row 3 is measured next as the new reference.
    EXPECT_EQ(view.rows[0].row, 1);
    EXPECT_EQ(view.rows[0].reference, 25.0L);
    EXPECT_EQ(view.rows[1].row, 3);
    EXPECT_TRUE(view.rows[1].isReference);
    const RowDisplay& later = view.rows[5];
    EXPECT_EQ(later.row, 3);
    // By the second measurement of row 3 the reference is that channel's own temperature, near 50.
    EXPECT_NEAR(d(later.reference), 50.0, 0.2);
    EXPECT_NEAR(d(view.rows[3].deviation), d(view.rows[3].temperature) - d(view.rows[3].reference), 1e-9);
}

TEST_F(MeasurementRunPty, AnUntickedReferenceRowLeavesNoReference)
{
    // Row 1 is the platinum thermometer, so it serves as a reference near 50 °C.
    inputs.reference = {1, {}};
    view.onRow = [this](const RowDisplay&) {
        // Unticking the reference row after the first pass leaves the later rows without a
        // reference and without a deviation.
        if (view.rows.size() == 4) inputs.ticked[1] = false;
        if (view.rows.size() >= 7) worker->requestStop();
    };
    runToEnd();

    ASSERT_EQ(view.rows.size(), 7u);
    EXPECT_NEAR(d(view.rows[1].reference), 50.0, 0.2);
    for (std::size_t i = 4; i < 7; ++i) {
        EXPECT_EQ(view.rows[i].reference, kNoValue) << i;
        EXPECT_EQ(view.rows[i].deviation, kNoValue) << i;
    }
}

// The program's own readers over a project whose channels name a thermometer the library does not
// have: channel 2 names it beside its own thermocouple, channel 3 names nothing else. The run
// measures the rows as they show, each channel its own sensor, and ends as asked.
TEST_F(MeasurementRunPty, AProjectNamingADeletedThermometerMeasuresTheRowsAsTheyShow)
{
    ProgramState state{programDir.path() + QDir::separator()};
    SettableRunRecord record;
    // The channel table and channel store are built by the program's own readers from the project
    // entries below.
    ChannelTable table{state.channelData(record)};
    IniDocument project = IniDocument::parsed(QStringLiteral("/tmp/p.prj"), "");
    const std::map<QString, QString> stored{
        {QStringLiteral("Chan1"), QStringLiteral("|2|ТС|1|14|14|0|0|0|0|0|-1|-1|-50|200|0|1|3|00||")},
        {QStringLiteral("Chan2"), QStringLiteral("|4|ТП|2|0|0|0|0|0|0|-1|0|-1|0|800|0|-1|-1|00|Удалённый|")},
        {QStringLiteral("Chan3"), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|00|Удалённый|")}};
    for (const auto& [key, text] : stored)
        ASSERT_TRUE(project.writeText(project_sections::kChannels, key, text));
    ChannelsSection(table).load(project);
    // The reference items are refreshed from the loaded rows, as the program does before a run.
    state.measuring.setReferenceItems(state.measurementTable.refreshChannels(channelRowTexts(state.channels, table)));

    ProgramMeasurementInputs program{state.channels, state.measurementTable, state.measuring};
    program.readLink = [this] { return inputs.link; };
    // The sensors' configurations are laid out for the simulated device.
    program.readChannelSetup = [&](int index) {
        // No device is given, so no configuration is prepared here; the first two channels take
        // the fixture's configurations laid out for the simulator.
        ChannelSetup setup = channelSetupOf(table.setupOf(channelNo(index)), state.thermometers, nullptr);
        if (index < 2) {
            setup.adcCfg = inputs.channels[index].adcCfg;
            setup.prepareAdc = inputs.channels[index].prepareAdc;
        }
        return setup;
    };
    stopAfterRows(4);
    runToEnd(program);

    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
    ASSERT_EQ(view.rows.size(), 4u);
    // Four rows are two passes over rows 1 and 2, so the run measures only the rows the loaded
    // table shows ticked.
    EXPECT_EQ(view.rowsOf(1).size(), 2u);
    ASSERT_EQ(view.rowsOf(2).size(), 2u);
    EXPECT_NEAR(d(view.rowsOf(2).back().temperature), 400.0, 0.5) << "the thermocouple its row shows";
}

// Where the stop is requested: from the view's start callback, or from the inputs' commit during
// preparation.
struct EarlyStopCase {
    const char* name;
    bool inStartStep;
};

void PrintTo(const EarlyStopCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasurementRunEarlyStop : public MeasurementRunPty, public ::testing::WithParamInterface<EarlyStopCase> {};

TEST_P(MeasurementRunEarlyStop, EndsWithoutMeasuringOrTheClosingMeasurement)
{
    auto stop = [this] { worker->requestStop(); };
    if (GetParam().inStartStep)
        view.onStarted = stop;
    else
        inputs.onCommit = stop;
    runToEnd();

    // Stopped before any reading, the run shows no rows, skips the finishing status and sends no
    // closing measurement.
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
    EXPECT_FALSE(view.statuses.contains(run_texts::kFinishing));
    EXPECT_EQ(closingMeasurements(), 0);
    EXPECT_EQ(view.stopped, 1);
}

// The parameter's name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(Moments, MeasurementRunEarlyStop,
                         ::testing::Values(EarlyStopCase{"in_the_start_step", true},
                                           EarlyStopCase{"while_preparing", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A fault for the simulator to inject and the code the run must end with.
struct DeviceFaultCase {
    const char* name;
    devsim::Fault fault;
    int32_t code;
};

void PrintTo(const DeviceFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasurementRunDeviceFault : public MeasurementRunPty, public ::testing::WithParamInterface<DeviceFaultCase> {};

TEST_P(MeasurementRunDeviceFault, EndsWithItsCodeSendsTheClosingMeasurementAndTheNextRunWorks)
{
    view.onRow = [this](const RowDisplay&) {
        // The fault is injected after the first row, so the next measure request fails.
        if (view.rows.size() == 1) sim.injectFault({.kind = GetParam().fault, .command = kMeasureCommand});
    };
    runToEnd();

    EXPECT_EQ(view.rows.size(), 1u);
    EXPECT_EQ(view.statuses.back(), brokenWith(GetParam().code));
    // Waits until the simulator has received everything sent, so the closing measurement is
    // counted.
    sim.waitUntilQuiet();
    EXPECT_EQ(closingMeasurements(), 1);

    // A second run on the same device and simulator must measure normally after the fault.
    view.rows.clear();
    view.statuses.clear();
    stopAfterRows(2);
    runToEnd();
    EXPECT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
}

INSTANTIATE_TEST_SUITE_P(Faults, MeasurementRunDeviceFault,
                         ::testing::Values(DeviceFaultCase{"bad_block_checksum", devsim::Fault::BadBlockChecksum,
                                                           VESK_ERR_CHECKSUM},
                                           DeviceFaultCase{"silence", devsim::Fault::Silence, kTimedOut}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MeasurementRunPty, AVanishedPortEndsTheRunWithItsCode)
{
    // Stopping the simulator removes the port under the run after its first row.
    view.onRow = [this](const RowDisplay&) { sim.stop(); };
    runToEnd();

    EXPECT_EQ(view.rows.size(), 1u);
    // The code is not fixed here; only its minus sign is checked after the broken prefix.
    EXPECT_TRUE(view.statuses.back().startsWith(run_texts::kBroken + "-")) << view.statuses.back().toStdString();
    EXPECT_EQ(view.stopped, 1);
}

TEST_F(MeasurementRunPty, AFailingWindowStepEndsTheRunThroughItsEnd)
{
    view.onRow = [this](const RowDisplay&) {
        // An exception from the view ends the run with its message after the broken prefix, and
        // the closing measurement is still sent.
        if (view.rows.size() == 2) throw std::runtime_error("окно закрыто");
    };
    runToEnd();

    EXPECT_EQ(view.statuses.back(), run_texts::kBroken + QStringLiteral("окно закрыто"));
    EXPECT_EQ(closingMeasurements(), 1);
    EXPECT_EQ(view.stopped, 1);
}

TEST_F(MeasurementRunPty, AnEmptyPassSavesNothingAndAStopCutsItsPause)
{
    inputs.ticked.fill(false);
    inputs.settings.saveContinuously = true;
    inputs.settings.resultsFile = QStringLiteral("results.txt");
    // Started by hand instead of runToEnd, so the test can stop the run while it pauses between
    // passes.
    run = std::make_shared<MeasurementRun>(MeasurementRunSetup{MeasuringDevice(vesk(), device), deviceInitialized,
                                                               cables, clock, view, inputs, nullptr, &writer});
    worker = host.startExchange(QStringLiteral("measure"), [run = run](Worker& w) { run->run(w); });
    QElapsedTimer timer;
    timer.start();
    // Keeps the event loop turning until measuring has been shown and at least 500 ms have passed,
    // so the stop lands during the pause.
    while (!view.statuses.contains(run_texts::kMeasuring) || timer.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker->requestStop();
    host.waitFor(worker);

    // With no ticked row nothing is measured, selected or saved, and no closing measurement is
    // sent.
    EXPECT_TRUE(writer.saved.isEmpty());
    EXPECT_TRUE(view.selections.empty());
    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
    EXPECT_EQ(closingMeasurements(), 0);
}

TEST_F(MeasurementRunPty, AResultsFileFailureIsShownAndTheRunGoesOn)
{
    inputs.settings.saveContinuously = true;
    inputs.settings.resultsFile = QStringLiteral("results.txt");
    // Every save returns this failure, which must reach the statuses without ending the run.
    writer.answer = OpResult::failure(QStringLiteral("Файл results.txt не записан"));
    stopAfterRows(8);
    runToEnd();

    EXPECT_EQ(view.rows.size(), 8u);
    // Eight rows are two passes, and the writer is asked to save once.
    EXPECT_EQ(writer.saved.size(), 1);
    EXPECT_TRUE(view.statuses.contains(QStringLiteral("Файл results.txt не записан")));
    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
}

TEST_F(MeasurementRunPty, ARowUntickedBeforeItsDisplayStoresNothing)
{
    view.onSelect = [this](int row) {
        // Unticking row 2 when it is selected means it must be neither shown nor stored.
        if (row == 2) inputs.ticked[2] = false;
    };
    stopAfterRows(3);
    runToEnd();

    for (const RowDisplay& r : view.rows)
        EXPECT_NE(r.row, 2);
    // Row 2 is channel index 1 in the store.
    EXPECT_FALSE(inputs.stored.contains(1));
}

// The page formats a row from the channel's store, so the figures must be there when it hears of the row.
TEST_F(MeasurementRunPty, EveryShownRowsFiguresAreStoredBeforeTheViewHearsOfIt)
{
    std::vector<bool> storedFirst;
    view.onRow = [this, &storedFirst](const RowDisplay& row) {
        const auto stored = inputs.stored.find(row.row - 1);
        // Each shown row's figures must already be stored, with the same value and as many entries
        // as the view has shown for that row.
        storedFirst.push_back(stored != inputs.stored.end() && stored->second.back().value == row.value &&
                              stored->second.size() == view.rowsOf(row.row).size());
        if (view.rows.size() >= 6) worker->requestStop();
    };
    runToEnd();

    ASSERT_EQ(storedFirst.size(), 6u);
    EXPECT_EQ(storedFirst, std::vector<bool>(6, true));
}

TEST_F(MeasurementRunPty, AnEmptyFixedTemperatureGivesNoDeviation)
{
    // The fixed reference item with empty text gives no reference temperature.
    inputs.reference = {0, {}};
    stopAfterRows(4);
    runToEnd();

    for (const RowDisplay& r : view.rows) {
        EXPECT_EQ(r.reference, kNoValue);
        EXPECT_EQ(r.deviation, kNoValue);
    }
}

// The run is on from its start until its exchange has ended, and the record says so to every asker.
class MeasurementControllerPty : public MeasurementRunPty {
protected:
    MeasurementControllerPty()
    {
        // Records the controller's signals in order, so the test can check that one run gives one
        // start and one stop.
        QObject::connect(&controller, &MeasurementController::runStarted, [this] { heard.push_back("started"); });
        QObject::connect(&controller, &MeasurementController::runStopped, [this] { heard.push_back("stopped"); });
        // The controller learns that the exchange ended only through this handler.
        host.setExchangeEndedHandler([this] { controller.exchangeEnded(); });
    }

    // Left empty at construction, which means no device; tests create it when they need one.
    std::unique_ptr<DeviceResources> resources;
    MeasurementController controller{{host, resources, deviceInitialized, cables, clock, inputs, nullptr, &writer}};
    std::vector<std::string> heard;
};

TEST_F(MeasurementControllerPty, OnFromItsStartUntilItsExchangeEnded)
{
    resources = std::make_unique<DeviceResources>(vesk());
    std::vector<bool> onWhileShown;
    view.onRow = [this, &onWhileShown](const RowDisplay&) {
        onWhileShown.push_back(controller.running());
        // running() is read inside each row callback, so it must stay true while rows are shown.
        if (view.rows.size() >= 2) controller.requestStop();
    };
    ASSERT_TRUE(controller.start(view));
    EXPECT_TRUE(controller.running());
    EXPECT_FALSE(controller.start(view)) << "one run at a time";
    host.waitForAll();

    EXPECT_EQ(onWhileShown, std::vector<bool>(2, true));
    EXPECT_EQ(view.stopped, 1);
    EXPECT_FALSE(controller.running());
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "stopped"}));
    EXPECT_EQ(view.statuses.back(), run_texts::kFinished);
}

TEST_F(MeasurementControllerPty, NoRunWithoutADeviceOrBesideAnotherExchange)
{
    // Without resources there is no device, so start refuses.
    EXPECT_FALSE(controller.start(view)) << "no device yet";
    resources = std::make_unique<DeviceResources>(vesk());
    std::atomic<bool> release{false};
    // This exchange spins until released, keeping the host busy while start is tried beside it.
    auto link = host.startExchange(QStringLiteral("link"), [&release](Worker&) {
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(link);
    EXPECT_FALSE(controller.start(view));
    EXPECT_FALSE(controller.running());
    release = true;
    host.waitForAll();

    // The link exchange's end must not be taken as the end of a run.
    EXPECT_TRUE(heard.empty()) << "the link check's end is not a run's";
    EXPECT_EQ(view.started, 0);
}

}  // namespace
}  // namespace workstation::testing
