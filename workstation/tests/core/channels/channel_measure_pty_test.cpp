// The default presets measure real signals: channels prepared by the program, measured by the
// built device library against the simulated device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "core/channels/adc_preparation.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "protocol/real6.h"

namespace workstation {
namespace {

using vesk::device::decodeReal6;
using vesk::device::encodeReal6;

constexpr int kPt100 = 14;       // position in RTDNSHList
constexpr int kTypeK = 0;        // position in TCNSHList
constexpr int kRange4To20 = 1;   // position in CurrentNSHList
constexpr int kResistor150 = 1;  // the README's 150 ohm reference
constexpr int kCurrent1mA = 3;
constexpr double kCableOhm = 10.0;

// A quadratic through the type K curve at 140, 150 and 160 degrees: exact at 150.
std::array<double, 12> typeKNear150()
{
    // Builds a0 + a1·x + a2·x² through three points of the curve by divided differences: d1 and d2
    // are the slopes of the two intervals, a2 their change over the 20 degree span, a1 follows
    // from the first slope and a0 from the first point.
    const devsim::EmfCurve k = devsim::typeKCurve();
    const double x0 = 140, x1 = 150, x2 = 160;
    const double y0 = k(x0), y1 = k(x1), y2 = k(x2);
    const double d1 = (y1 - y0) / (x1 - x0), d2 = (y2 - y1) / (x2 - x1);
    const double a2 = (d2 - d1) / (x2 - x0);
    const double a1 = d1 - a2 * (x0 + x1);
    const double a0 = y0 - a1 * x0 - a2 * x0 * x0;
    // Only the first three of the twelve coefficients are used; the rest stay zero.
    return {a0, a1, a2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// One measurement: the simulated signal, how the channel is set up, the mode and code handed to
// the library, and the value expected back.
struct MeasureCase {
    const char* name;
    devsim::Scenario scenario;
    std::function<void(Channel&, ThermometerLibrary&)> setUp;
    uint8_t mode;
    uint8_t code;
    bool reference;  // the hosted thermometer's calculation set is passed
    double expected;
    double tolerance;
};

class ChannelMeasurePty : public ::testing::TestWithParam<MeasureCase> {};

// Each case runs on a fresh library binding, simulator and resource set, so no state carries over
// between kinds.
TEST_P(ChannelMeasurePty, TheDefaultPresetGivesTheSimulatedValue)
{
    const LibraryBinding::LoadResult binding = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    ASSERT_TRUE(binding.ok()) << binding.error.toStdString();
    const VeskFunctions& vesk = binding.binding->vesk();
    devsim::SimulatedDevice sim(devsim::DeviceOptions{.portName = "COM7"});
    // Sets PORTIX_PORT_DIR to the simulator's directory, overwriting any earlier value, before the
    // device below is tied to COM7.
    ASSERT_EQ(0, setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1));
    constexpr int kChannelNo = 6;
    // The simulator numbers its channels from zero, so channel 6 is its index 5.
    sim.setChannel(kChannelNo - 1, GetParam().scenario);

    DeviceResources resources(vesk);
    ThermometerLibrary thermometers;
    thermometers.attachAdc(resources);
    Channel channel;
    channel.no = kChannelNo;
    GetParam().setUp(channel, thermometers);

    const AdcPreparation prep = adcPreparationOf(channel, thermometers);
    const TADCCfgHandle config = resources.channelConfig(kChannelNo).handle();
    const TDeviceHandle device = resources.measuringDevice().handle();
    // The channel's configuration is prepared before the device is tied to the port at 9600 baud
    // and initialised.
    ASSERT_EQ(prepareAdcConfig(resources, prep, resources.channelConfig(kChannelNo)).code, 0);
    ASSERT_EQ(vesk.VESK_Device_SetTieParameters(device, "COM7", 9600, 1), 0);
    ASSERT_EQ(vesk.VESK_Device_Initialize(device), 0);

    std::vector<Real10> coefficients;
    // Hosted-thermometer cases pass the thermometer's calculation set; each long double is copied
    // byte for byte into a Real10, taking only as many bytes as Real10 holds.
    if (GetParam().reference) {
        const CalculationSet set = thermometers.at(thermometers.indexOf(channel.hostName)).calculationSet();
        for (long double c : set.coefficients) {
            Real10 packed{};
            std::memcpy(packed.bytes, &c, sizeof packed.bytes);
            coefficients.push_back(packed);
        }
    }
    Real6 raw{}, value{};
    // The range 0 to 100 and the cable resistance go in as Real6 values; the coefficient argument
    // is the list size less one, so cases without a reference pass -1.
    const int32_t result = vesk.VESK_Device_GetMeasureValue(
        device, config, GetParam().mode, GetParam().code, *encodeReal6(0), *encodeReal6(100), *encodeReal6(kCableOhm),
        coefficients.data(), static_cast<int32_t>(coefficients.size()) - 1, &raw, &value);
    ASSERT_EQ(result, 0);
    // The raw reading must differ from 9999, and the converted value must match within the case's
    // tolerance.
    EXPECT_NE(static_cast<double>(decodeReal6(raw)), 9999.0);
    EXPECT_NEAR(static_cast<double>(decodeReal6(value)), GetParam().expected, GetParam().tolerance);
    thermometers.releaseAdc();
}

// A simulated platinum resistance thermometer at the given temperature and wiring, shared by the
// resistance cases.
devsim::ResistanceThermometer pt100(double celsius, devsim::Wiring wiring)
{
    return {celsius, devsim::platinumCurve(100.0), wiring, 0.5, {}};
}

// Sets a plain sensor with its list position and the same 150 ohm reference and 1 mA current for
// every type, whether or not the type uses them.
void sensor(Channel& c, int type, int nsh)
{
    c.sensorType = type;
    c.nshIndex = nsh;
    c.refResistor = kResistor150;
    c.measCurrent = kCurrent1mA;
}

// A hosted thermometer of the kind, measured with the shared preset of its kind.
Thermometer& host(Channel& c, ThermometerLibrary& library, int kind)
{
    // Inserts a thermometer at position 0 and ties the channel to it by name, giving both the same
    // resistor and current so channel and thermometer agree.
    Thermometer& t = library.at(library.insert(0));
    t.kind = kind;
    c.hostName = t.name;
    c.refResistor = t.refResistor = kResistor150;
    c.measCurrent = t.measCurrent = kCurrent1mA;
    return t;
}

// For the current cases, 12 mA on the 4 to 20 mA range over the 0 to 100 span gives (12 − 4) / 16
// × 100 = 50, and the hosted 8 mA output with limits 4 and 20 gives 25.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChannelMeasurePty,
    ::testing::Values(
        MeasureCase{"pt100_three_wire", pt100(20.0, devsim::Wiring::ThreeWire),
                    [](Channel& c, ThermometerLibrary&) { sensor(c, SensorRtd3Wire, kPt100); }, 1, kPt100 + 1, false,
                    20.0, 0.01},
        MeasureCase{"pt100_four_wire", pt100(-35.0, devsim::Wiring::FourWire),
                    [](Channel& c, ThermometerLibrary&) { sensor(c, SensorRtd4Wire, kPt100); }, 2, kPt100 + 1, false,
                    -35.0, 0.01},
        MeasureCase{"type_k_with_cold_junction", devsim::Thermocouple{150.0, devsim::typeKCurve(), 20.0, {}},
                    [](Channel& c, ThermometerLibrary&) { sensor(c, SensorThermocouple, kTypeK); }, 3, 17 + kTypeK + 1,
                    false, 150.0, 0.05},
        MeasureCase{"current_through_a_cable", devsim::CurrentOutput{12.0, kCableOhm, {}},
                    [](Channel& c, ThermometerLibrary&) { sensor(c, SensorCurrent, kRange4To20); }, 5,
                    17 + 12 + kRange4To20 + 1, false, 50.0, 0.01},
        MeasureCase{"voltage", devsim::VoltageSource{150.0, {}},
                    [](Channel& c, ThermometerLibrary&) { sensor(c, SensorVoltage, 0); }, 6, 33, false, 150.0, 0.01},
        MeasureCase{"reference_resistance", pt100(80.0, devsim::Wiring::FourWire),
                    [](Channel& c, ThermometerLibrary& l) {
                        // Only the first three of the twelve coefficients are set, like the
                        // quadratic from typeKNear150.
                        host(c, l, KindResistance).poly = {100.0, 3.9083e-3, -5.775e-7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                    },
                    7, 34, true, 80.0, 0.01},
        MeasureCase{"reference_thermocouple", devsim::Thermocouple{150.0, devsim::typeKCurve(), 20.0, {}},
                    [](Channel& c, ThermometerLibrary& l) { host(c, l, KindThermocouple).poly = typeKNear150(); }, 9,
                    37 + kTypeK, true, 150.0, 0.05},
        MeasureCase{"reference_current_output", devsim::CurrentOutput{8.0, kCableOhm, {}},
                    [](Channel& c, ThermometerLibrary& l) {
                        host(c, l, KindCurrentOutput).minMax = {4, 0, 20, 100};
                    },
                    10, 51, true, 25.0, 0.01}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace workstation
