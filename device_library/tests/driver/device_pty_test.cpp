// The library against the simulated device on a pseudo-terminal, through libportix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <numeric>

#include "adc/adc_config.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "protocol/device_protocol.h"
#include "protocol/real6.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using vesk::device::decodeReal6;
using vesk::device::encodeReal6;
namespace command = vesk::device::protocol::command;

// The code that every timed-out exchange returns in these tests.
constexpr int32_t kTimedOut = -14;
// Written into both raw and result when a measurement fails, as SilentDeviceGivesNoValue checks.
constexpr long double kNoValue = 9999.0L;

Real6 real6(long double v)
{
    return *encodeReal6(v);
}
double value(const Real6& r)
{
    return static_cast<double>(decodeReal6(r));
}

using namespace vesk::device::protocol::voltage;
// A step the configuration does not use.
constexpr uint8_t kUnused = 255;

// A configuration of six steps on input channel 0 with the 150 ohm reference and 1 mA, 8 conversions
// averaged; the measuring current flows when `current` is set.
std::string pack(std::array<uint8_t, 6> steps, bool current)
{
    TADCCfg cfg;
    for (int i = 0; i < 6; ++i) {
        cfg.storeUseMeasureStep(i, steps[i] != kUnused);
        // An unused step is switched off, and its channel is set to ground rather than kUnused.
        cfg.storeField(i, StepField::VoltageChannel, steps[i] == kUnused ? kGround : steps[i]);
        cfg.storeField(i, StepField::StateCurrent, current ? 1 : 0);
        cfg.storeField(i, StepField::SupportingResistor, 1);
        cfg.storeField(i, StepField::ValuePolarityCurrent, 3);
        cfg.storeField(i, StepField::FilterFrequency, 3);
        cfg.storeField(i, StepField::AmountAverage, 8);
    }
    return cfg.packText();
}

// Each entry is the input channel of that step or kUnused. Only the thermocouple and voltage
// configurations leave the current off.
const std::string kThreeWire = pack({kInput0, kInput1, kReferenceResistor, kGround, kGround, kGround}, true);
// Four-wire uses three steps and leaves the last two unused, while three-wire uses all six.
const std::string kFourWire = pack({kInput0, kReferenceResistor, kGround, kGround, kUnused, kUnused}, true);
const std::string kThermocouple = pack({kUnused, kUnused, kUnused, kInput0, kReference300, kGround}, false);
// The thermocouple reads input 0 against the 300 reference at steps 3 to 5; the junction
// configuration adds a current-driven measurement of input 1 against the reference resistor at
// steps 0 to 2.
const std::string kJunction = pack({kInput1, kReferenceResistor, kGround, kInput0, kReference300, kGround}, true);
const std::string kVoltage = pack({kInput0, kReference300, kGround, kUnused, kUnused, kUnused}, false);

class DevicePty : public ::testing::Test {
protected:
    // Simulated device answering as COM5; SetUp hands its port directory to libportix.
    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM5"}};
    TDeviceHandle device = 0;
    // Created with the fixture and freed in TearDown; the tests that measure give it a packed
    // configuration first.
    TADCCfgHandle cfg = VESK_ADCCfg_Create();

    void SetUp() override
    {
        // The variable is set, overwriting any earlier value, before the device is created and
        // tied to COM5 at 9600 baud.
        ASSERT_EQ(0, setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1));
        device = VESK_Device_Create();
        ASSERT_EQ(VESK_OK, VESK_Device_SetTieParameters(device, "COM5", 9600, 1));
    }

    void TearDown() override
    {
        VESK_Device_Free(&device);
        VESK_ADCCfg_Free(&cfg);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function that returns
    // void.
    double param(uint8_t index)
    {
        Real6 v{};
        EXPECT_EQ(VESK_OK, VESK_Device_GetParamValue(device, index, &v));
        return value(v);
    }

    double corrected(uint8_t index)
    {
        Real6 v{};
        EXPECT_EQ(VESK_OK, VESK_Device_GetCorrectParamValue(device, index, &v));
        return value(v);
    }
};

TEST_F(DevicePty, InitializeLoadsEveryParameter)
{
    ASSERT_EQ(VESK_OK, VESK_Device_Initialize(device));
    EXPECT_NEAR(150.0037, param(1), 1e-6);
    EXPECT_NEAR(299.9353, param(5), 1e-6);
    // Right after initialize, the corrected value equals the stored one.
    EXPECT_EQ(param(1), corrected(1));
    EXPECT_EQ(1001.0, param(17));
    EXPECT_EQ(0.0, param(16));
}

struct ParameterCase {
    uint8_t index;
    long double value;
};

void PrintTo(const ParameterCase& c, std::ostream* os)
{
    *os << "parameter " << int{c.index};
}

class ParameterRoundTrip : public DevicePty, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(ParameterRoundTrip, WriteThenReadGivesTheWholeDay)
{
    // The simulator stores the date 45123.9 as day 45123, and it reads back as 45123.0, so the
    // fraction of the day is lost in the round trip.
    const TDeviceParam written{45123.9, real6(GetParam().value)};
    ASSERT_EQ(VESK_OK, VESK_Device_WriteParameter(device, GetParam().index, written));
    EXPECT_EQ(45123, sim.parameter(GetParam().index).day);
    TDeviceParam read{};
    ASSERT_EQ(VESK_OK, VESK_Device_ReadParameter(device, GetParam().index, &read));
    EXPECT_EQ(45123.0, read.date);
    EXPECT_NEAR(static_cast<double>(GetParam().value), value(read.value), 1e-6);
}

// One ordinary parameter and the last two indices.
INSTANTIATE_TEST_SUITE_P(EveryKind, ParameterRoundTrip,
                         ::testing::Values(ParameterCase{1, 150.0125L}, ParameterCase{16, 1.0L},
                                           ParameterCase{17, 654321.0L}));

TEST_F(DevicePty, EepromRoundTripInBlocks)
{
    std::vector<uint8_t> data(90);
    // Bytes 7, 8, 9 and so on, so no two neighbouring positions hold the same value.
    std::iota(data.begin(), data.end(), uint8_t{7});
    ASSERT_EQ(VESK_OK, VESK_Device_WriteEEPROM(device, 100, data.data(), 90));
    const auto eeprom = sim.eeprom();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), eeprom.begin() + 100));
    // 90 bytes reach the simulator in three write requests; the read-back returns the same bytes
    // with the same count.
    EXPECT_EQ(3u, sim.received().size());

    std::vector<uint8_t> back(90);
    uint16_t count = 90;
    ASSERT_EQ(VESK_OK, VESK_Device_ReadEEPROM(device, 100, back.data(), &count));
    EXPECT_EQ(90, count);
    EXPECT_EQ(data, back);
}

TEST_F(DevicePty, ChangedNumberIsUsedFromThenOn)
{
    ASSERT_EQ(VESK_OK, VESK_Device_ChangeNumber(device, 5));
    EXPECT_EQ(5, sim.number());
    uint8_t number = 0;
    ASSERT_EQ(VESK_OK, VESK_Device_GetNumber(device, &number));
    EXPECT_EQ(5, number);
    // With the simulator now at number 5, a full initialize that succeeds shows that later
    // requests use the new number.
    EXPECT_EQ(VESK_OK, VESK_Device_Initialize(device));
}

TEST_F(DevicePty, InternalTemperatureCorrectsTheReferences)
{
    sim.setDeviceTemperature(25.0);
    ASSERT_EQ(VESK_OK, VESK_Device_Initialize(device));
    Real6 t{};
    ASSERT_EQ(VESK_OK, VESK_Device_GetTemperature(device, &t));
    EXPECT_NEAR(25.0, value(t), 0.02);
    ASSERT_EQ(VESK_OK, VESK_Device_Correction(device));
    // At 25 degrees correction adds 5 degrees times a per-degree amount, 0.0003 for parameter 1
    // and 0.003 for parameter 5 going by these expectations, while the stored value stays put.
    EXPECT_NEAR(150.0037 + 5 * 0.0003, corrected(1), 2e-5);
    EXPECT_NEAR(299.9353 + 5 * 0.003, corrected(5), 2e-4);
    EXPECT_NEAR(150.0037, param(1), 1e-6);
}

// One injected fault, the operation that meets it, and the code that operation must return.
struct FaultCase {
    const char* name;
    devsim::FaultSpec fault;
    uint8_t operation;  // the command whose export runs
    int32_t expected;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class InjectedFault : public DevicePty, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Runs one exported operation chosen by its command byte; any command not listed falls through
    // to a measurement with cfg.
    int32_t run(uint8_t operation)
    {
        if (operation == command::kReadParameter) {
            TDeviceParam p{};
            return VESK_Device_ReadParameter(device, 1, &p);
        }
        if (operation == command::kWriteParameter)
            return VESK_Device_WriteParameter(device, 1, TDeviceParam{45000, real6(150.0L)});
        if (operation == command::kReadEeprom) {
            uint8_t bytes[10]{};
            uint16_t count = 10;
            return VESK_Device_ReadEEPROM(device, 0, bytes, &count);
        }
        Real6 results[6]{};
        return VESK_Device_Measure(device, cfg, results, 5);
    }
};

TEST_P(InjectedFault, EndsWithItsCodeAndLeavesThePortClosed)
{
    // Only the measure branch of run uses this configuration.
    ASSERT_EQ(VESK_OK, VESK_ADCCfg_SetPack(cfg, kVoltage.c_str()));
    sim.injectFault(GetParam().fault);
    EXPECT_EQ(GetParam().expected, run(GetParam().operation));
    sim.clearFaults();
    // The rest of the spoiled answer may still be on its way; it must not be taken for the next answer's.
    sim.waitUntilQuiet();
    // A second run of the same operation, with the fault cleared, must succeed, showing that the
    // failure left the port usable.
    EXPECT_EQ(VESK_OK, run(GetParam().operation));
}

using devsim::Fault;
using devsim::FaultSpec;

// late_byte waits 2500 ms, past the 2000 ms receive timeout seen in the link tests, so the read
// times out. The same fault kind is tried on several operations, and each must map it to the same
// code.
INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFault,
    ::testing::Values(
        FaultCase{"silence", FaultSpec{.kind = Fault::Silence}, command::kReadParameter, kTimedOut},
        FaultCase{"late_byte", FaultSpec{.kind = Fault::LateByte, .delay = std::chrono::milliseconds(2500)},
                  command::kReadParameter, kTimedOut},
        FaultCase{"wrong_number", FaultSpec{.kind = Fault::WrongNumber}, command::kWriteParameter,
                  VESK_ERR_WRONG_DEVICE},
        FaultCase{"frame_checksum", FaultSpec{.kind = Fault::BadFrameChecksum}, command::kMeasure, VESK_ERR_CHECKSUM},
        FaultCase{"answer_code", FaultSpec{.kind = Fault::WrongAnswerCode}, command::kReadEeprom, VESK_ERR_PROTOCOL},
        FaultCase{"block_checksum", FaultSpec{.kind = Fault::BadBlockChecksum}, command::kReadParameter,
                  VESK_ERR_CHECKSUM},
        FaultCase{"result_checksum", FaultSpec{.kind = Fault::BadBlockChecksum}, command::kMeasure, VESK_ERR_CHECKSUM},
        FaultCase{"status", FaultSpec{.kind = Fault::NonZeroStatus}, command::kWriteParameter, VESK_ERR_PROTOCOL},
        FaultCase{"short_parameter", FaultSpec{.kind = Fault::ShortBlock}, command::kReadParameter, VESK_ERR_PROTOCOL},
        FaultCase{"short_eeprom", FaultSpec{.kind = Fault::ShortBlock}, command::kReadEeprom, VESK_ERR_PROTOCOL},
        FaultCase{"short_result", FaultSpec{.kind = Fault::ShortBlock}, command::kMeasure, VESK_ERR_PROTOCOL}),
    [](const auto& p) { return std::string(p.param.name); });

// One mode of GetMeasureValue: the sensor the simulator presents, the expected raw reading and
// final value with their tolerances, and the coefficients, lo, hi and shunt that the call passes.
struct ModeCase {
    const char* name;
    uint8_t mode;
    uint8_t code;
    const std::string* config;
    devsim::Scenario scenario;
    double raw;
    double rawTolerance;
    double value;
    double valueTolerance;
    std::vector<long double> coeffs = {};
    double lo = 0, hi = 1, shunt = 0;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasuredValue : public DevicePty, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MeasuredValue, MatchesTheSensor)
{
    const ModeCase& c = GetParam();
    sim.setChannel(0, c.scenario);
    ASSERT_EQ(VESK_OK, VESK_Device_Initialize(device));
    ASSERT_EQ(VESK_OK, VESK_ADCCfg_SetPack(cfg, c.config->c_str()));
    std::vector<Real10> coeffs;
    // Copies the first sizeof r.bytes bytes of each long double into a Real10.
    for (long double k : c.coeffs) {
        Real10 r{};
        std::memcpy(r.bytes, &k, sizeof r.bytes);
        coeffs.push_back(r);
    }
    Real6 raw{}, result{};
    ASSERT_EQ(VESK_OK,
              VESK_Device_GetMeasureValue(device, cfg, c.mode, c.code, real6(c.lo), real6(c.hi), real6(c.shunt),
                                          coeffs.data(), static_cast<int32_t>(coeffs.size()) - 1, &raw, &result));
    EXPECT_NEAR(c.raw, value(raw), c.rawTolerance);
    EXPECT_NEAR(c.value, value(result), c.valueTolerance);
}

// Platinum resistance curve with R0 100 ohm, called with a temperature to give the expected raw
// reading.
const devsim::ResistanceCurve kPt100 = devsim::platinumCurve(100.0);
// R0, A, B and C; C plays no part above 0 degrees.
const std::vector<long double> kPt100Coefficients{100.0L, 3.9083e-3L, -5.775e-7L, 0.0L};

devsim::ResistanceThermometer pt100(double celsius, devsim::Wiring wiring, double lead)
{
    // Simulated resistance thermometer at the given temperature, wiring and lead resistance on the
    // Pt100 curve.
    return {.temperatureC = celsius, .resistance = kPt100, .wiring = wiring, .leadOhm = lead};
}

devsim::Thermocouple typeK(double celsius, double coldJunction)
{
    // The thermocouple case sets the cold junction to 0, so its expected raw is the curve at the
    // hot end alone; with a junction, raw is still the curve at the hot end.
    return {.temperatureC = celsius, .emf = devsim::typeKCurve(), .coldJunctionC = coldJunction};
}

// Modes 1 to 10, with raw in ohms, millivolts or milliamps. In current, 12 mA becomes (12 - 4) /
// (20 - 4) × (100 - 0) = 50 with lo 0 and hi 100; in reference_current, the coefficients 4, 20, 0,
// 100 give (8 - 4) / 16 × 100 = 25 while lo and hi stay 0 and 1. Each shunt equals its cable
// resistance.
INSTANTIATE_TEST_SUITE_P(
    Modes, MeasuredValue,
    ::testing::Values(
        ModeCase{"three_wire", 1, 15, &kThreeWire, pt100(50.0, devsim::Wiring::ThreeWire, 0.7), kPt100(50.0), 1e-3,
                 50.0, 0.01},
        ModeCase{"four_wire", 2, 15, &kFourWire, pt100(-20.0, devsim::Wiring::FourWire, 3.0), kPt100(-20.0), 1e-3,
                 -20.0, 0.01},
        ModeCase{"thermocouple_with_junction", 3, 18, &kJunction, typeK(300.0, 23.0), devsim::typeKCurve()(300.0), 2e-3,
                 300.0, 0.1},
        ModeCase{"thermocouple", 4, 18, &kThermocouple, typeK(250.0, 0.0), devsim::typeKCurve()(250.0), 2e-3, 250.0,
                 0.1},
        ModeCase{"current",
                 5,
                 31,
                 &kVoltage,
                 devsim::CurrentOutput{.milliAmp = 12.0, .cableOhm = 10.0},
                 12.0,
                 1e-4,
                 50.0,
                 1e-3,
                 {},
                 0.0,
                 100.0,
                 10.0},
        ModeCase{"voltage", 6, 0, &kVoltage, devsim::VoltageSource{.milliVolt = 150.0}, 150.0, 1e-3, 150.0, 1e-3},
        ModeCase{"reference_resistance", 7, 34, &kFourWire, pt100(80.0, devsim::Wiring::FourWire, 1.0), kPt100(80.0),
                 1e-3, 80.0, 0.01, kPt100Coefficients},
        ModeCase{"coefficients_whatever_the_code", 8, 3, &kFourWire, pt100(120.0, devsim::Wiring::FourWire, 1.0),
                 kPt100(120.0), 1e-3, 120.0, 0.01, kPt100Coefficients},
        // E = 0.04 t: the compensated thermo-emf of a type K at 100 degrees read by a straight line.
        ModeCase{"reference_thermocouple",
                 9,
                 37,
                 &kJunction,
                 typeK(100.0, 24.0),
                 devsim::typeKCurve()(100.0),
                 2e-3,
                 devsim::typeKCurve()(100.0) / 0.04,
                 0.1,
                 {0.0L, 0.04L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ModeCase{"reference_current",
                 10,
                 0,
                 &kVoltage,
                 devsim::CurrentOutput{.milliAmp = 8.0, .cableOhm = 5.0},
                 8.0,
                 1e-4,
                 25.0,
                 1e-3,
                 {4.0L, 20.0L, 0.0L, 100.0L},
                 0.0,
                 1.0,
                 5.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DevicePty, OtherModesMeasureButWriteNothing)
{
    ASSERT_EQ(VESK_OK, VESK_ADCCfg_SetPack(cfg, kVoltage.c_str()));
    Real6 raw = real6(-1.0L), result = real6(-2.0L);
    // Mode 12 has no case above: the measurement is still sent as one request, but raw and result
    // keep -1 and -2.
    EXPECT_EQ(VESK_OK, VESK_Device_GetMeasureValue(device, cfg, 12, 15, real6(0), real6(1), real6(0), nullptr, -1, &raw,
                                                   &result));
    EXPECT_EQ(1u, sim.received().size());
    EXPECT_EQ(-1.0, value(raw));
    EXPECT_EQ(-2.0, value(result));
}

TEST_F(DevicePty, SilentDeviceGivesNoValue)
{
    ASSERT_EQ(VESK_OK, VESK_ADCCfg_SetPack(cfg, kVoltage.c_str()));
    // With Silence applied the measurement times out, and both outputs are set to kNoValue instead
    // of being left alone.
    sim.injectFault(FaultSpec{.kind = Fault::Silence, .times = 0});
    Real6 raw{}, result{};
    EXPECT_EQ(kTimedOut,
              VESK_Device_GetMeasureValue(device, cfg, 6, 0, real6(0), real6(1), real6(0), nullptr, -1, &raw, &result));
    EXPECT_EQ(kNoValue, decodeReal6(raw));
    EXPECT_EQ(kNoValue, decodeReal6(result));
}

}  // namespace
