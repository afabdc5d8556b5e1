// The calibration routines over the built libraries, against the simulated device on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "adc/adc_config.h"
#include "core/calibration/cable_list.h"
#include "core/calibration/calibration_engine.h"
#include "core/device/device_resources.h"
#include "core/measurement/measuring_mode.h"
#include "core/runtime/worker_host.h"
#include "core/vocabulary/vocabulary.h"
#include "core_app.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "devsim_layouts.h"
#include "protocol/device_protocol.h"
#include "protocol/real6.h"

namespace workstation {
namespace {

using vesk::adc::StepField;
using namespace vesk::device::protocol::voltage;
namespace command = vesk::device::protocol::command;

// Counts calls of the closing callback given to every engine. It is atomic because the engine
// calls it on a worker thread while the test reads it.
std::atomic<int> closingRuns{0};
void countClosing(const MeasuringDevice&)
{
    ++closingRuns;
}

enum class Flow : uint8_t { Off, Forward, Reversed };
// The defaults, ground with the current off, describe a step the layout does not use.
struct LayoutStep {
    uint8_t select = kGround;
    Flow current = Flow::Off;
};

// The layouts the ratios expect: resistors and cables measure two drops, each with the current
// forward and reversed; voltages the exemplary input, the reference and ground.
std::array<LayoutStep, 6> layoutOf(CalibrationKind kind)
{
    const LayoutStep unused{};
    switch (kind) {
    case CalibrationKind::Resistor:
        return {LayoutStep{kReferenceResistor, Flow::Forward},
                LayoutStep{kInput0, Flow::Forward},
                LayoutStep{kReferenceResistor, Flow::Reversed},
                LayoutStep{kInput0, Flow::Reversed},
                unused,
                unused};
    case CalibrationKind::Voltage:
        return {LayoutStep{kInput0}, LayoutStep{kReference30}, LayoutStep{kGround}, unused, unused, unused};
    // Cable falls through to the return after the switch, and so does any value outside the enum.
    case CalibrationKind::Cable: break;
    }
    return {LayoutStep{kInput0, Flow::Forward},
            LayoutStep{kReferenceResistor, Flow::Forward},
            LayoutStep{kInput0, Flow::Reversed},
            LayoutStep{kReferenceResistor, Flow::Reversed},
            unused,
            unused};
}

std::string packOf(CalibrationKind kind)
{
    // Set in the polarity field of a step whose current is reversed.
    constexpr uint8_t kNegative = 0x08;
    const auto steps = layoutOf(kind);
    vesk::adc::TADCCfg cfg;
    for (int i = 0; i < 4; ++i) {
        const LayoutStep& s = steps[i];
        // Voltage uses three steps, resistor and cable four. Only the first four steps are stored,
        // so steps 5 and 6 keep whatever a new TADCCfg holds.
        const bool used = i < (kind == CalibrationKind::Voltage ? 3 : 4);
        cfg.storeUseMeasureStep(i, used);
        cfg.storeField(i, StepField::VoltageChannel, s.select);
        cfg.storeField(i, StepField::StateCurrent, s.current != Flow::Off ? 1 : 0);
        cfg.storeField(i, StepField::ValuePolarityCurrent, s.current == Flow::Reversed ? kNegative : 0);
        // Gain, filter and averaging are the same on every step, whatever the kind.
        cfg.storeField(i, StepField::GainFactor, 3);
        cfg.storeField(i, StepField::FilterFrequency, 3);
        cfg.storeField(i, StepField::AmountAverage, 8);
    }
    return cfg.packText();
}

// Hands the engine fixed inputs and records every status, progress value, result and row value.
// onProgress runs on the worker thread, which lets a test act at a given percent.
class RecordingView : public CalibrationView {
public:
    CalibrationInputs calibrationInputs() const override { return inputs; }
    void showStatus(const QString& text) override { statuses << text; }
    void showProgress(int percent) override
    {
        progress.push_back(percent);
        if (onProgress) onProgress(percent);
    }
    void showResult(std::optional<double> value) override { result = value; }
    // A row that is absent from the map was never shown, while a row holding nullopt was shown
    // empty.
    void showRowValue(int row, std::optional<double> value) override { rows[row] = value; }

    CalibrationInputs inputs;
    QStringList statuses;
    std::vector<int> progress;
    std::optional<double> result;
    std::map<int, std::optional<double>> rows;
    std::function<void(int)> onProgress;
};

constexpr uint8_t kStandardChannel = 8;  // channel 9
constexpr double kStandardOhm = 100.0;

class CalibrationPty : public ::testing::Test {
protected:
    CalibrationPty()
    {
        testing::coreApp();
        // Points PORTIX_PORT_DIR at the simulator's port folder for every later port search in the
        // process.
        setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        resources = std::make_unique<DeviceResources>(vesk());
        // A fixed 100 ohm four-wire resistor on the standard channel, for the tests that do not
        // set up their own channel.
        sim.setChannel(kStandardChannel,
                       devsim::ResistanceThermometer{
                           20.0, devsim::fixedResistor(kStandardOhm), devsim::Wiring::FourWire, 0.5, {}});
        closingRuns = 0;
        // COM5 is the simulator's port name, so the default link reaches the simulated device.
        view.inputs.link = {QStringLiteral("COM5"), 9600, 1};
        view.inputs.adc.channel = kStandardChannel + 1;
        view.inputs.adc.current = 3;  // 1 mA
    }
    // Waits for every worker, so none of them outlives the view or the engines it refers to.
    ~CalibrationPty() override { workers.waitForAll(); }

    const VeskFunctions& vesk() const { return libraries.binding->vesk(); }

    // Loads this kind's pack into the kind's calibration configuration on every call, so each case
    // starts from the same layout. The engine shares the device, that configuration, the
    // initialized flag and countClosing.
    CalibrationEngine engine(CalibrationKind kind)
    {
        const AdcConfigRef cfg = resources->calibration(static_cast<int>(kind));
        EXPECT_EQ(vesk().VESK_ADCCfg_SetPack(cfg.handle(), packOf(kind).c_str()), 0);
        return CalibrationEngine(kind, {resources->measuringDevice(), cfg, initialized, countClosing}, view);
    }

    // A run on a worker, as the dialogs start it.
    bool run(CalibrationEngine& e, std::shared_ptr<Worker>* started = nullptr)
    {
        bool ok = false;
        // ok and e are captured by reference, which works only because waitFor returns after the
        // worker has finished.
        auto worker = workers.start(QStringLiteral("ThreadCalib"), [&](Worker& w) { ok = e.run(w); });
        // Hands the worker to the caller, so a stop can be requested on it after the run.
        if (started) *started = worker;
        workers.waitFor(worker);
        return ok;
    }

    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM5"}};
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<DeviceResources> resources;
    // Shared with the engines: a calibration run leaves it true, and a device write clears it.
    std::atomic<bool> initialized{false};
    RecordingView view;
    WorkerHost workers;
};

TEST_F(CalibrationPty, EachCalibrationFindsTheTruthReferredTo20Degrees)
{
    struct Case {
        const char* name;
        CalibrationKind kind;
        int item;
        uint8_t channel;
        devsim::Scenario source;
        double exemplary;
        double deviceC;
    };
    const devsim::DeviceConstants truth = sim.constants();
    const std::vector<Case> cases{
        {"resistor 150 at 20", CalibrationKind::Resistor, 1, kStandardChannel,
         devsim::ResistanceThermometer{20.0, devsim::fixedResistor(kStandardOhm), devsim::Wiring::FourWire, 0.5, {}},
         kStandardOhm, 20.0},
        {"resistor 150 at 25", CalibrationKind::Resistor, 1, kStandardChannel,
         devsim::ResistanceThermometer{20.0, devsim::fixedResistor(kStandardOhm), devsim::Wiring::FourWire, 0.5, {}},
         kStandardOhm, 25.0},
        {"voltage 30 mV at 20", CalibrationKind::Voltage, 0, 9, devsim::VoltageSource{25.0, {}}, 25.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.setDeviceTemperature(c.deviceC);
        sim.setChannel(c.channel, c.source);
        view.inputs.item = c.item;
        view.inputs.adc.resistor = c.item;
        view.inputs.adc.channel = c.channel + 1;
        view.inputs.reference = c.exemplary;
        view.inputs.average = 3;
        // Only progress is cleared between cases. statuses keeps growing, which is why only its
        // last entry is checked.
        view.progress.clear();
        CalibrationEngine e = engine(c.kind);
        ASSERT_TRUE(run(e)) << view.statuses.join(QLatin1Char('|')).toStdString();
        // The result must come within a relative 2e-5 of the simulator's own constant for the
        // item. The same holds with the device at 25 degrees, so the result is referred to 20
        // degrees.
        const double expected =
            c.kind == CalibrationKind::Resistor ? truth.referenceOhm[c.item] : truth.referenceMilliVolt[c.item];
        ASSERT_TRUE(view.result.has_value());
        EXPECT_NEAR(*view.result, expected, expected * 2e-5);
        EXPECT_EQ(view.statuses.last(), calibration_texts::kSucceeded);
        // Three measurements show 33, 66 and 99, and then 0 once the run ends.
        EXPECT_EQ(view.progress, (std::vector<int>{33, 66, 99, 0}));
        EXPECT_TRUE(initialized.load());
    }
}

TEST_F(CalibrationPty, SixMeasurementsFillTheBarWithTheLast)
{
    view.inputs.item = 1;
    view.inputs.adc.resistor = 1;
    view.inputs.reference = kStandardOhm;
    view.inputs.average = 6;
    CalibrationEngine e = engine(CalibrationKind::Resistor);
    ASSERT_TRUE(run(e)) << view.statuses.join(QLatin1Char('|')).toStdString();
    // Six measurements step by 17, but the last shows kFullProgress instead of 102, and 0 follows
    // at the end.
    EXPECT_EQ(view.progress, (std::vector<int>{17, 34, 51, 68, 85, kFullProgress, 0}));
}

TEST_F(CalibrationPty, AStopBelongsToItsRunAndEndsItAfterTheMeasurementUnderWay)
{
    view.inputs.item = 1;
    view.inputs.adc.resistor = 1;
    view.inputs.reference = kStandardOhm;
    view.inputs.average = 3;
    CalibrationEngine e = engine(CalibrationKind::Resistor);
    std::shared_ptr<Worker> first;
    ASSERT_TRUE(run(e, &first));
    // "Да" answered only after that run ended: the next run is not touched by it.
    first->requestStop();
    ASSERT_TRUE(run(e));

    // A stop during the last measurement: no result, and the closing measurement still runs.
    std::shared_ptr<Worker> current;
    closingRuns = 0;
    // 66 is shown after the second measurement, so this stop arrives while the third measurement
    // is under way.
    view.onProgress = [&](int percent) {
        if (percent == 66) current->requestStop();
    };
    // ok starts true, so that the EXPECT_FALSE below proves the run itself returned false.
    bool ok = true;
    current = workers.start(QStringLiteral("ThreadCalibR"), [&](Worker& w) { ok = e.run(w); });
    workers.waitFor(current);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(view.result.has_value());
    EXPECT_EQ(view.statuses.last(), calibration_texts::kStoppedByUser);
    EXPECT_EQ(closingRuns.load(), 1);
}

TEST_F(CalibrationPty, RunsThatCannotGiveAResultEndWithTheirTextAndMeasureOnlyWhenTheyMust)
{
    struct Case {
        const char* name;
        double reference;
        uint8_t channel;
        QString port;
        QString text;
        int closing;
    };
    // A reference of zero, NaN or a negative value is refused before anything is sent, and no
    // device on the port stops with an error. None of these runs a closing measurement. Only the
    // unconnected channel measures, fails on a zero divisor and closes once.
    const std::vector<Case> cases{
        {"exemplary 0, nothing sent", 0.0, kStandardChannel, QStringLiteral("COM5"),
         QStringLiteral("Неверное значение образцового сопротивления   "), 0},
        {"exemplary not a number", std::nan(""), kStandardChannel, QStringLiteral("COM5"),
         QStringLiteral("Неверное значение образцового сопротивления   "), 0},
        {"no device on the port", kStandardOhm, kStandardChannel, QStringLiteral("COM7"),
         calibration_texts::kStoppedError, 0},
        {"unconnected channel", kStandardOhm, 3, QStringLiteral("COM5"), calibration_texts::kDivisionByZero, 1},
        {"exemplary negative", -kStandardOhm, kStandardChannel, QStringLiteral("COM5"),
         QStringLiteral("Неверное значение образцового сопротивления   "), 0},
    };
    // No failing run may change parameter 1 on the device.
    const devsim::ParameterValue stored = sim.parameter(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closingRuns = 0;
        sim.clearReceived();
        view.inputs.item = 1;
        view.inputs.adc.resistor = 1;
        view.inputs.reference = c.reference;
        view.inputs.adc.channel = c.channel + 1;
        view.inputs.link.port = c.port;
        CalibrationEngine e = engine(CalibrationKind::Resistor);
        EXPECT_FALSE(run(e));
        EXPECT_FALSE(view.result.has_value());
        EXPECT_TRUE(view.statuses.last().startsWith(c.text)) << view.statuses.last().toStdString();
        EXPECT_EQ(closingRuns.load(), c.closing);
        if (c.text == calibrationTexts(CalibrationKind::Resistor).badReference) {
            // Waits until the simulator has gone quiet, so an empty received list really means
            // nothing was sent.
            sim.waitUntilQuiet();
            EXPECT_TRUE(sim.received().empty());
        }
        if (c.closing == 0) {
            for (const devsim::ReceivedRequest& r : sim.received())
                EXPECT_NE(r.frame[3], uint8_t{1});
        }
        EXPECT_EQ(sim.parameter(1), stored);
    }
}

TEST_F(CalibrationPty, ReadingFillsTheRowsOfTheDeviceOnTheSettingsPort)
{
    // Reads rows 0 to 3 from the device on the link port and returns 0. Each row must come within
    // 1e-4 of the simulator's constant.
    EXPECT_EQ(engine(CalibrationKind::Resistor).readDeviceValues(view.inputs.link), 0);
    const devsim::DeviceConstants truth = sim.constants();
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(view.rows[row].has_value());
        EXPECT_NEAR(*view.rows[row], truth.referenceOhm[row], 1e-4);
    }
    EXPECT_EQ(view.statuses.last(), calibration_texts::kReadDone);
}

// The library's reading, failing at parameter 2 as a device that stops answering there would.
decltype(&::VESK_Device_ReadParameter) libraryRead = nullptr;
constexpr int32_t kReadFailure = -3;
// Forwards every index other than 2 to the library's own reading, which the test stores in
// libraryRead before use.
int32_t readFailingAtParameter2(TDeviceHandle device, uint8_t index, TDeviceParam* param)
{
    return index == 2 ? kReadFailure : libraryRead(device, index, param);
}

TEST_F(CalibrationPty, ReadingStopsAtTheFirstParameterThatFails)
{
    // A copy of the function table with only the reading replaced, used over the same device
    // handle.
    VeskFunctions failing = vesk();
    libraryRead = vesk().VESK_Device_ReadParameter;
    failing.VESK_Device_ReadParameter = readFailingAtParameter2;
    const AdcConfigRef cfg = resources->calibration(static_cast<int>(CalibrationKind::Resistor));
    CalibrationEngine e(
        CalibrationKind::Resistor,
        {MeasuringDevice(failing, resources->measuringDevice().handle()), cfg, initialized, countClosing}, view);

    EXPECT_EQ(e.readDeviceValues(view.inputs.link), kReadFailure);
    EXPECT_TRUE(view.rows[0].has_value());
    EXPECT_TRUE(view.rows[1].has_value());
    // Rows 0 and 1 are filled before the failure, and the status ends with kReadFailed followed by
    // the code -3.
    EXPECT_FALSE(view.rows.contains(2)) << "no row after the failure is touched";
    EXPECT_FALSE(view.rows.contains(3));
    EXPECT_TRUE(view.statuses.last().startsWith(calibration_texts::kReadFailed + QString::number(kReadFailure)))
        << view.statuses.last().toStdString();
}

TEST_F(CalibrationPty, AWriteStoresTheShownValueAndAnUncertainOneIsReadBack)
{
    CalibrationEngine e = engine(CalibrationKind::Resistor);
    const double day = 46000.5;
    initialized = true;
    // Writes 99.875 to parameter 3. The day 46000.5 is stored as 46000, the row shows the written
    // value, and the initialized flag is cleared.
    ASSERT_EQ(e.writeDeviceValue(view.inputs.link, 3, 99.875, day), 0);
    EXPECT_EQ(sim.parameter(3).value, 99.875);
    EXPECT_EQ(sim.parameter(3).day, 46000);
    EXPECT_EQ(view.rows[3], 99.875);
    EXPECT_EQ(view.statuses.last(), calibration_texts::kWritten);
    EXPECT_FALSE(initialized.load());

    // Refused values send nothing.
    for (double refused : {0.0, -1.0, std::nan("")}) {
        sim.clearReceived();
        EXPECT_NE(e.writeDeviceValue(view.inputs.link, 3, refused, day), 0);
        EXPECT_TRUE(sim.received().empty());
        EXPECT_EQ(view.statuses.last(), calibration_texts::kWriteBadValue);
    }

    // The device takes the write but its answer is lost: the row shows what it holds.
    initialized = true;
    // The device takes the write but its answer for this command is silenced. The write reports an
    // error, still clears initialized, and the row shows what the device then holds.
    sim.injectFault({.kind = devsim::Fault::Silence, .command = uint8_t{7}});
    EXPECT_NE(e.writeDeviceValue(view.inputs.link, 3, 101.25, day), 0);
    EXPECT_FALSE(initialized.load());
    EXPECT_EQ(view.rows[3], sim.parameter(3).value);
    EXPECT_TRUE(view.statuses.last().startsWith(calibration_texts::kWriteFailed));
}

// The cable of a current output on channel 7, calibrated against the 15 ohm reference while the
// output drives its current, saved into vesk.ini; a mode-5 measurement with the saved value reads
// the output's true current, and one with another value does not.
TEST_F(CalibrationPty, ACableCalibratedIntoVeskIniMakesItsCurrentOutputReadTrue)
{
    // Zero-based, so the output is channel 7 for the engine and for channelConfig.
    constexpr uint8_t kOutputChannel = 6;
    constexpr double kCableOhm = 9.87;
    constexpr double kOutputMilliAmp = 12.0;
    const QTemporaryDir programDir;
    const ProgramIni ini(programDir.path() + QLatin1Char('/'));
    CableList cables(ini);
    // A new cable 01, which starts with the value 0.00000.
    ASSERT_TRUE(cables.add(1));
    const QString cable = CableList::numberText(1);

    sim.setChannel(kOutputChannel, devsim::CurrentOutput{kOutputMilliAmp, kCableOhm, {}});
    view.inputs.adc.channel = kOutputChannel + 1;
    view.inputs.adc.resistor = 0;
    view.inputs.average = 3;
    CalibrationEngine e = engine(CalibrationKind::Cable);
    ASSERT_TRUE(run(e)) << view.statuses.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(view.result.has_value());
    // The calibrated cable must come within a relative 2e-5 of the simulated 9.87 ohm, after three
    // measurements and one closing run.
    EXPECT_NEAR(*view.result, kCableOhm, kCableOhm * 2e-5);
    EXPECT_EQ(view.progress, (std::vector<int>{33, 66, 99, 0}));
    EXPECT_EQ(closingRuns.load(), 1);

    ASSERT_TRUE(cables.saveValue(cable, *view.result));
    EXPECT_EQ(ini.readText(ini_sections::kCurrentCableValues, cable), ProgramIni::floatText(*view.result));

    // The program's mode for a 4-20 mA output over 0-100, on the current-output layout.
    const std::optional<MeasuringMode> mode = measuringModeOf({SensorCurrent, 1, {}});
    ASSERT_TRUE(mode.has_value());
    const TADCCfgHandle cfg = resources->channelConfig(kOutputChannel + 1).handle();
    const std::string pack = testing::devsimLayoutPack(testing::DevsimLayout::Signal, kOutputChannel);
    ASSERT_EQ(vesk().VESK_ADCCfg_SetPack(cfg, pack.c_str()), 0);
    // Measures the output on the signal layout over a 0 to 100 scale, with `shunt` as the cable
    // value. It returns the raw reading in milliamps.
    const auto measuredMilliAmp = [&](double shunt) {
        const Real10 none{};
        Real6 raw{};
        Real6 value{};
        EXPECT_EQ(
            vesk().VESK_Device_GetMeasureValue(resources->measuringDevice().handle(), cfg, mode->mode, mode->code,
                                               *vesk::device::encodeReal6(0.0L), *vesk::device::encodeReal6(100.0L),
                                               *vesk::device::encodeReal6(shunt), &none, -1, &raw, &value),
            0);
        return static_cast<double>(vesk::device::decodeReal6(raw));
    };
    // With the calibrated value the reading is the true 12 mA. With 10 ohm it is 12 × 9.87 / 10 =
    // 11.844 mA. With a new cable's 0 the measurement gives kNoValue.
    EXPECT_NEAR(measuredMilliAmp(cables.value(cable)), kOutputMilliAmp, 1e-3);
    EXPECT_NEAR(measuredMilliAmp(10.0), kOutputMilliAmp * kCableOhm / 10.0, 1e-3);
    EXPECT_EQ(measuredMilliAmp(0.0), static_cast<double>(kNoValue)) << "a new cable's 0.00000";
}

}  // namespace
}  // namespace workstation
