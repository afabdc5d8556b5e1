// A full 16-channel measurement pass through the device driver and libportix against the
// simulated device, which paces every byte at the line's rate and converts at once. The
// counter elapsed_over_wire is the pass's time over the line time of the bytes it exchanged
// (10 bits a byte): what the driver, the serial library and the operating system add.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "adc/adc_config.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "driver/device.h"
#include "driver/portix_port_link.h"
#include "protocol/real6.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;

// These are the selector values written into each step's VoltageChannel field.
enum Select : uint8_t { In0 = 0, In1 = 1, Ref300 = 3, Ground = 5, RefResistor = 6 };
// Off clears StateCurrent, and Reversed also sets kNegative in the polarity field.
enum Current : uint8_t { Off, Forward, Reversed };

// A default step is unused, grounded and carries no current, and that is what fills the slots a
// wiring does not need.
struct Step {
    bool used = false;
    Select select = Ground;
    Current current = Off;
};
using Steps = std::array<Step, 6>;

constexpr Step unused{};
// Marks the step as used; the current stays off unless one is given.
constexpr Step step(Select select, Current current = Off)
{
    return {true, select, current};
}

constexpr uint8_t kPt100 = 15;
constexpr uint8_t kTypeK = 18;
constexpr uint8_t kFourToTwenty = 31;
constexpr uint8_t kVoltage = 33;

// The simulator's scenario, the steps for the configuration, and the request for the driver, for
// one channel.
struct Channel {
    devsim::Scenario scenario;
    Steps steps;
    vesk::device::ConversionRequest request;
};

// Gain 8, 25 Hz, the 150 ohm reference, 1 mA, 8 conversions averaged.
TADCCfg configuration(uint8_t channel, const Steps& steps)
{
    // A forward current writes 3, and a reversed one writes 3|0x08 = 11.
    constexpr uint8_t kOneMilliAmp = 3;
    constexpr uint8_t kNegative = 0x08;
    TADCCfg cfg;
    // All six steps are written, including the unused ones, whose fields are stored but whose use
    // flag is false.
    for (int i = 0; i < 6; ++i) {
        cfg.storeUseMeasureStep(i, steps[i].used);
        cfg.storeField(i, StepField::VoltageChannel, steps[i].select);
        cfg.storeField(i, StepField::MeasureChannel, channel);
        cfg.storeField(i, StepField::StateCurrent, steps[i].current != Off ? 1 : 0);
        cfg.storeField(i, StepField::ValuePolarityCurrent,
                       steps[i].current == Reversed ? kOneMilliAmp | kNegative : kOneMilliAmp);
        cfg.storeField(i, StepField::GainFactor, 3);
        cfg.storeField(i, StepField::FilterFrequency, 3);
        cfg.storeField(i, StepField::SupportingResistor, 1);
        cfg.storeField(i, StepField::AmountAverage, 8);
    }
    return cfg;
}

// Eight four-wire and four three-wire Pt100s, two type K thermocouples, a current output and a
// voltage output: the mix of a verification run.
std::vector<Channel> channels()
{
    const devsim::ResistanceCurve pt100 = devsim::platinumCurve(100.0);
    // The steps with the current reversed cancel offsets and thermo-emfs of the leads.
    const Steps fourWire{step(In0, Forward),
                         step(RefResistor, Forward),
                         step(In0, Reversed),
                         step(RefResistor, Reversed),
                         unused,
                         unused};
    // The three-wire steps add the In1 lead, so all six slots are used.
    const Steps threeWire{step(In0, Forward),  step(In1, Forward),  step(RefResistor, Forward),
                          step(In0, Reversed), step(In1, Reversed), step(RefResistor, Reversed)};
    // A thermocouple leaves the first three slots unused and measures the input, the 300 reference
    // and ground in the last three.
    const Steps thermocouple{unused, unused, unused, step(In0), step(Ref300), step(Ground)};
    const Steps signal{step(In0), step(Ref300), step(Ground), unused, unused, unused};
    std::vector<Channel> out;
    // 8 + 4 + 2 + 1 + 1 = 16 channels, and each vector index doubles as the channel number for
    // both the simulator and the configuration.
    for (int i = 0; i < 8; ++i)
        out.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::FourWire, 0.5, {}},
                       fourWire,
                       {.mode = 2, .code = kPt100, .coeffs = {}}});
    for (int i = 0; i < 4; ++i)
        out.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::ThreeWire, 0.5, {}},
                       threeWire,
                       {.mode = 1, .code = kPt100, .coeffs = {}}});
    for (int i = 0; i < 2; ++i)
        out.push_back({devsim::Thermocouple{400.0, devsim::typeKCurve(), 0.0, {}},
                       thermocouple,
                       {.mode = 4, .code = kTypeK, .coeffs = {}}});
    out.push_back({devsim::CurrentOutput{12.0, 10.0, {}},
                   signal,
                   {.mode = 5, .code = kFourToTwenty, .lo = 0, .hi = 100, .shunt = 10.0, .coeffs = {}}});
    out.push_back({devsim::VoltageSource{150.0, {}}, signal, {.mode = 6, .code = kVoltage, .coeffs = {}}});
    return out;
}

void MeasurementPass(benchmark::State& state)
{
    // The argument is 19200 or 9600; both fit the uint16_t that setBaudRate takes.
    const auto baud = static_cast<unsigned>(state.range(0));
    devsim::SimulatedDevice sim({.portName = "COM1", .baud = baud, .paced = true, .conversionTime = false});
    // The variable is set before the link is created, so the portix link finds the simulator's
    // port folder; the 1 overwrites any earlier value.
    setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
    const std::vector<Channel> plan = channels();
    std::vector<TADCCfg> configs;
    for (std::size_t ch = 0; ch < plan.size(); ++ch) {
        sim.setChannel(static_cast<uint8_t>(ch), plan[ch].scenario);
        configs.push_back(configuration(static_cast<uint8_t>(ch), plan[ch].steps));
    }
    vesk::device::TDevice device(std::make_unique<vesk::device::PortixPortLink>());
    device.setBaudRate(static_cast<uint16_t>(baud));
    // Initialisation runs before the traffic snapshot, so its bytes stay out of the counters.
    if (device.initialize() != VESK_OK) {
        state.SkipWithError("the device parameters could not be loaded");
        return;
    }

    const devsim::Traffic before = sim.traffic();
    // This is a clock of its own, paired with the traffic snapshots, to give the ratio below.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t ch = 0; ch < plan.size(); ++ch) {
            Real6 raw{};
            Real6 value{};
            // A channel fails either on a bad status or on a decoded value equal to kNoValue, and
            // one failure ends the benchmark.
            if (device.getMeasureValue(configs[ch], plan[ch].request, raw, value) != VESK_OK ||
                vesk::device::decodeReal6(value) == vesk::device::kNoValue) {
                state.SkipWithError(("channel " + std::to_string(ch + 1) + " was not measured").c_str());
                return;
            }
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const devsim::Traffic after = sim.traffic();
    const double bytes = double(after.bytesIn - before.bytesIn + after.bytesOut - before.bytesOut);
    // Each byte costs 10 bits of line time. For example, 1920 bytes at 19200 baud take 1920 × 10 /
    // 19200 = 1.0 s.
    const double wireSeconds = bytes * 10.0 / baud;
    // A ratio of 1.0 would mean the pass took only as long as the line itself needs.
    state.counters["elapsed_over_wire"] = elapsed.count() / wireSeconds;
    state.counters["bytes_per_pass"] = bytes / double(state.iterations());
    state.counters["wire_ms_per_pass"] = 1000.0 * wireSeconds / double(state.iterations());
}

// Exactly three passes of all 16 channels are run at each baud.
BENCHMARK(MeasurementPass)->Arg(19200)->Arg(9600)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
