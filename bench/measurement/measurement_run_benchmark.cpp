// Passes of 16 ticked channels through a measurement run, the built libraries and the paced
// simulated device, with the run's synchronised calls served by the real measurement page
// offscreen. The counter elapsed_over_wire is a pass's time over the line time of the bytes it
// exchanged (10 bits a byte): what the run, its synchronised calls and the libraries add.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/device/library_binding.h"
#include "core/measurement/program_measurement_inputs.h"
#include "core/program/program_state.h"
#include "core/services/clock.h"
#include "core/testing/scripted_prompter.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "devsim_layouts.h"
#include "pages/measurement_page.h"

namespace {

using namespace workstation;
using workstation::testing::DevsimLayout;
using workstation::testing::devsimLayoutPack;

// For one channel: the simulator's scenario, the layout its pack is built from, the sensor setup,
// and the range limits as text.
struct ChannelPlan {
    devsim::Scenario scenario;
    DevsimLayout layout;
    ChannelSensor sensor;
    QString tmin;
    QString tmax;
};

// Eight four-wire and four three-wire Pt100s, two type K thermocouples, a current output and a
// voltage output: the mix of a verification run.
std::vector<ChannelPlan> channelMix()
{
    const devsim::ResistanceCurve pt100 = devsim::platinumCurve(100.0);
    const QString zero = QStringLiteral("0");
    std::vector<ChannelPlan> mix;
    // This is the same 16-channel mix as in the driver benchmark, but described by sensor setups
    // rather than raw steps.
    for (int i = 0; i < 8; ++i)
        mix.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::FourWire, 0.5, {}},
                       DevsimLayout::FourWire,
                       {SensorRtd4Wire, 14, {}},
                       zero,
                       QStringLiteral("100")});
    for (int i = 0; i < 4; ++i)
        mix.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::ThreeWire, 0.5, {}},
                       DevsimLayout::ThreeWire,
                       {SensorRtd3Wire, 14, {}},
                       zero,
                       QStringLiteral("100")});
    for (int i = 0; i < 2; ++i)
        mix.push_back({devsim::Thermocouple{400.0, devsim::typeKCurve(), 0.0, {}},
                       DevsimLayout::Thermocouple,
                       {SensorThermocoupleNoJunction, 0, {}},
                       zero,
                       QStringLiteral("800")});
    mix.push_back({devsim::CurrentOutput{12.0, 10.0, {}},
                   DevsimLayout::Signal,
                   {SensorCurrent, 1, {}},
                   zero,
                   QStringLiteral("100")});
    mix.push_back(
        {devsim::VoltageSource{150.0, {}}, DevsimLayout::Signal, {SensorVoltage, 0, {}}, zero, QStringLiteral("1")});
    return mix;
}

// These are statics because QApplication needs argc and argv to stay valid; the platform variable
// only matters before the first construction.
QApplication& offscreenApp()
{
    static int argc = 1;
    static char name[] = "bench_measurement_run";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The libraries are loaded only once, but the check runs on every call, so after a failed load
// every call throws with the load's error text.
const VeskFunctions& builtVesk()
{
    static const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
    return libraries.binding->vesk();
}

// The end of every pass, with the line's traffic at that moment.
class PassCounter : public TrendSink {
public:
    // Holds a reference to the simulator, so the simulator must outlive the counter; in
    // MeasurementRunPass it is declared first.
    explicit PassCounter(const devsim::SimulatedDevice& sim) : sim_(sim) {}
    void clear() override {}
    void addRow(const RowDisplay& row) override
    {
        // Only the row numbered kChannelCount, the last of the channels numbered from 1, counts as
        // the end of a pass.
        if (row.row != kChannelCount) return;
        ++passes;
        lastEnd = std::chrono::steady_clock::now();
        // The time and the traffic are taken at the same moment, so both measures cover the same
        // span.
        lastTraffic = sim_.traffic();
    }

    int passes = 0;
    std::chrono::steady_clock::time_point lastEnd;
    devsim::Traffic lastTraffic;

private:
    const devsim::SimulatedDevice& sim_;
};

void MeasurementRunPass(benchmark::State& state)
{
    offscreenApp();
    const auto baud = static_cast<uint16_t>(state.range(0));
    devsim::SimulatedDevice sim({.portName = "COM1", .baud = baud, .paced = true, .conversionTime = false});
    setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("vesk.ini")));
    // The program folder gets its ini, with the cable section, before ProgramState reads it; if
    // the folder cannot be set up, the benchmark is skipped.
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Current Cable Values]\r\n01=10\r\n") < 0) {
        state.SkipWithError("the program folder could not be set up");
        return;
    }
    ini.close();

    ProgramState program(dir.path() + QDir::separator());
    program.device = std::make_unique<DeviceResources>(builtVesk());
    const std::vector<ChannelPlan> mix = channelMix();
    std::vector<TADCCfgHandle> cfgs;
    std::vector<std::string> packs;
    std::array<ChannelRowText, kChannelCount> rows{};
    for (std::size_t ch = 0; ch < mix.size(); ++ch) {
        sim.setChannel(static_cast<uint8_t>(ch), mix[ch].scenario);
        // One configuration handle per channel; each is freed only after the workers have
        // finished.
        cfgs.push_back(builtVesk().VESK_ADCCfg_Create());
        // The lambda below captures c_str() of these strings, so packs must not change while the
        // run can still call it.
        packs.push_back(devsimLayoutPack(mix[ch].layout, static_cast<uint8_t>(ch)));
        rows[ch] = {true, {}, QString::number(ch + 1), QStringLiteral("NSH")};
    }
    ProgramMeasurementInputs inputs{program.channels, program.measurementTable, program.measuring};
    // Names COM1, matching the port name the simulator was created with.
    inputs.readLink = [baud] { return LinkSettings{QStringLiteral("COM1"), baud, 1}; };
    inputs.readSettings = [] { return RunSettings{false, 0.0, false, {}, 1000}; };
    // Captures cfgs, packs and mix by reference, so all three must outlive the controller.
    inputs.readChannelSetup = [&](int i) {
        const TADCCfgHandle cfg = cfgs[i];
        const char* pack = packs[i].c_str();
        return ChannelSetup{
            mix[i].sensor, mix[i].tmin,
            mix[i].tmax,   QStringLiteral("01"),
            cfg,           [cfg, pack] { return DeviceStatus{builtVesk().VESK_ADCCfg_SetPack(cfg, pack)}; }};
    };
    PassCounter counter(sim);
    const SystemClock clock;
    testing::ScriptedPrompter prompter;
    MeasurementController controller(
        {program.workers, program.device, program.deviceInitialized, program.cables, clock, inputs, &counter});
    ui::MeasurementPage page({.table = program.measurementTable,
                              .measuring = program.measuring,
                              .run = controller,
                              .prompter = prompter,
                              .showMessage = [](const QString&) {},
                              .markModified = [] {},
                              .updateState = [] {},
                              .channelRows = [&rows] { return rows; }});
    // Routes the workers' end of exchange back into the controller.
    program.workers.setExchangeEndedHandler([&controller] { controller.exchangeEnded(); });
    page.show();
    page.refreshChannels();

    // Blocks in the event loop instead of sleeping, so whatever the run posts to the GUI thread is
    // handled while it waits; it returns once one more pass has ended.
    auto waitForPass = [&counter] {
        const int target = counter.passes + 1;
        while (counter.passes < target)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    // Starts the run through the page's own button, as a user would.
    page.findChild<QPushButton*>(QStringLiteral("btnIzmGo"))->click();
    waitForPass();  // linking, initialisation, correction and the first pass
    // Timing starts at the end of the first pass, so the span covers exactly the iterations'
    // passes.
    const auto start = counter.lastEnd;
    const devsim::Traffic before = counter.lastTraffic;
    for (auto _ : state)
        waitForPass();
    const std::chrono::duration<double> elapsed = counter.lastEnd - start;
    const devsim::Traffic after = counter.lastTraffic;
    // Stops the run and waits for the workers before the handles are freed, since a worker may
    // still hold one.
    controller.requestStop();
    program.workers.waitForAll();
    for (TADCCfgHandle& cfg : cfgs)
        builtVesk().VESK_ADCCfg_Free(&cfg);

    const double bytes = double(after.bytesIn - before.bytesIn + after.bytesOut - before.bytesOut);
    // Each byte is 10 bits; for example, 960 bytes at 9600 baud take 1.0 s.
    const double wireSeconds = bytes * 10.0 / baud;
    state.counters["elapsed_over_wire"] = elapsed.count() / wireSeconds;
    state.counters["bytes_per_pass"] = bytes / double(state.iterations());
    state.counters["wire_ms_per_pass"] = 1000.0 * wireSeconds / double(state.iterations());
}

BENCHMARK(MeasurementRunPass)->Arg(19200)->Arg(9600)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
