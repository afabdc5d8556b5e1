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
#include "devsim_layouts.h"
#include "driver/device.h"
#include "driver/portix_port_link.h"
#include "protocol/real6.h"

namespace {

using vesk::adc::TADCCfg;
using workstation::testing::DevsimLayout;
using workstation::testing::devsimLayoutConfig;

constexpr uint8_t kPt100 = 15;
constexpr uint8_t kTypeK = 18;
constexpr uint8_t kFourToTwenty = 31;
constexpr uint8_t kVoltage = 33;

struct Channel {
    devsim::Scenario scenario;
    DevsimLayout layout;
    vesk::device::ConversionRequest request;
};

// Eight four-wire and four three-wire Pt100s, two type K thermocouples, a current output and a
// voltage output: the mix of a verification run.
std::vector<Channel> channels()
{
    const devsim::ResistanceCurve pt100 = devsim::platinumCurve(100.0);
    std::vector<Channel> out;
    for (int i = 0; i < 8; ++i)
        out.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::FourWire, 0.5, {}},
                       DevsimLayout::FourWire,
                       {.mode = 2, .code = kPt100, .coeffs = {}}});
    for (int i = 0; i < 4; ++i)
        out.push_back({devsim::ResistanceThermometer{50.0, pt100, devsim::Wiring::ThreeWire, 0.5, {}},
                       DevsimLayout::ThreeWire,
                       {.mode = 1, .code = kPt100, .coeffs = {}}});
    for (int i = 0; i < 2; ++i)
        out.push_back({devsim::Thermocouple{400.0, devsim::typeKCurve(), 0.0, {}},
                       DevsimLayout::Thermocouple,
                       {.mode = 4, .code = kTypeK, .coeffs = {}}});
    out.push_back({devsim::CurrentOutput{12.0, 10.0, {}},
                   DevsimLayout::Signal,
                   {.mode = 5, .code = kFourToTwenty, .lo = 0, .hi = 100, .shunt = 10.0, .coeffs = {}}});
    out.push_back(
        {devsim::VoltageSource{150.0, {}}, DevsimLayout::Signal, {.mode = 6, .code = kVoltage, .coeffs = {}}});
    return out;
}

void MeasurementPass(benchmark::State& state)
{
    const auto baud = static_cast<unsigned>(state.range(0));
    devsim::SimulatedDevice sim({.portName = "COM1", .baud = baud, .paced = true, .conversionTime = false});
    setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
    const std::vector<Channel> plan = channels();
    std::vector<TADCCfg> configs;
    for (std::size_t ch = 0; ch < plan.size(); ++ch) {
        sim.setChannel(static_cast<uint8_t>(ch), plan[ch].scenario);
        configs.push_back(devsimLayoutConfig(plan[ch].layout, static_cast<uint8_t>(ch)));
    }
    vesk::device::TDevice device(std::make_unique<vesk::device::PortixPortLink>());
    device.setBaudRate(static_cast<uint16_t>(baud));
    if (device.initialize() != VESK_OK) {
        state.SkipWithError("the device parameters could not be loaded");
        return;
    }

    const devsim::Traffic before = sim.traffic();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t ch = 0; ch < plan.size(); ++ch) {
            Real6 raw{};
            Real6 value{};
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
    const double wireSeconds = bytes * 10.0 / baud;
    state.counters["elapsed_over_wire"] = elapsed.count() / wireSeconds;
    state.counters["bytes_per_pass"] = bytes / double(state.iterations());
    state.counters["wire_ms_per_pass"] = 1000.0 * wireSeconds / double(state.iterations());
}

BENCHMARK(MeasurementPass)->Arg(19200)->Arg(9600)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
