// The model is checked through the formulas by which the library turns the device's sums into
// resistance, emf, current, voltage and the device temperature.
#include "analogue_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "devsim/sensor_curves.h"
#include "protocol/device_protocol.h"

namespace devsim {
namespace {

// These are codes passed to MeasureStep, not physical values.
constexpr uint8_t kChannel = 4;
constexpr uint8_t kOneMilliAmp = 3;
constexpr uint8_t kGain8 = 3;

using namespace vesk::device::protocol::voltage;

// Every step measures kChannel with resistor code 1 and averages 8 conversions. A test picks the
// input selection, whether current flows, the gain code and the current code.
MeasureStep step(uint8_t select, bool current, uint8_t gain = kGain8, uint8_t currentCode = kOneMilliAmp)
{
    return MeasureStep{.currentOn = current,
                       .gainCode = gain,
                       .channel = kChannel,
                       .resistorCode = 1,
                       .currentCode = currentCode,
                       .voltageChannel = select,
                       .averaged = 8};
}

class AnalogueModelTest : public ::testing::Test {
protected:
    // The averaged result of a step, as the library divides the sum.
    double u(const MeasureStep& s, double minutes = 0.0) { return model.stepSum(s, minutes) / double(s.averaged); }

    // Four-wire resistance: R = Rref (U0 - U2) / (U1 - U3).
    double fourWire(double rref, double minutes = 0.0)
    {
        // Subtracting the current-off readings removes offsets that do not depend on the current.
        // The ratio against the reference resistor cancels the current itself.
        return rref * (u(step(kInput0, true), minutes) - u(step(kInput0, false), minutes)) /
               (u(step(kReferenceResistor, true), minutes) - u(step(kReferenceResistor, false), minutes));
    }

    DeviceConstants c;
    AnalogueModel model{c};
};

TEST_F(AnalogueModelTest, ResistanceThermometerReadsBackInBothWirings)
{
    struct Case {
        Wiring wiring;
        double lead;
        double celsius;
    };
    const Case cases[] = {{Wiring::FourWire, 0.0, 0.0},
                          {Wiring::FourWire, 7.5, 150.0},
                          {Wiring::ThreeWire, 0.0, -50.0},
                          {Wiring::ThreeWire, 4.2, 100.0}};
    const ResistanceCurve pt100 = platinumCurve(100.0);
    // Element 1 of the reference resistances is used for every case in this test.
    const double rref = c.referenceOhm[1];
    for (const Case& k : cases) {
        model.setChannel(kChannel, ResistanceThermometer{k.celsius, pt100, k.wiring, k.lead, {}});
        double r = 0.0;
        if (k.wiring == Wiring::FourWire) {
            r = fourWire(rref);
        } else {
            // R = Rref ((U0 - U3) - 2 (U1 - U4)) / (U2 - U5), steps 3-5 with the current reversed.
            const uint8_t reversed = kOneMilliAmp | 0x08;
            r = rref *
                ((u(step(kInput0, true)) - u(step(kInput0, true, kGain8, reversed))) -
                 2 * (u(step(kInput1, true)) - u(step(kInput1, true, kGain8, reversed)))) /
                (u(step(kReferenceResistor, true)) - u(step(kReferenceResistor, true, kGain8, reversed)));
        }
        // The tolerance is 0.2 mΩ, both on the nominal Pt100 and with lead resistances of up to
        // 7.5 Ω.
        EXPECT_NEAR(r, pt100(k.celsius), 2e-4) << k.celsius;
    }
}

TEST_F(AnalogueModelTest, InternalThermometerGivesTheDeviceTemperature)
{
    for (double celsius : {-10.0, 20.0, 23.5, 45.0}) {
        model.setDeviceTemperature(celsius, {});
        // Current code 0 is used for all three readings of the internal thermometer.
        const double u0 = u(step(kInternalThermometer, true, kGain8, 0));
        const double u1 = u(step(kReference300, true, kGain8, 0));
        const double u2 = u(step(kGround, true, kGain8, 0));
        // The ratio of input minus ground to reference minus ground gives x. The divider turns x
        // into a resistance, which is then divided by internalR0.
        const double x = c.ratioFactor * (u0 - u2) / (u1 - u2);
        const double w = c.dividerOhm * x / (c.dividerScale - x) / c.internalR0;
        // Turns the resistance ratio w into degrees with a sixth-degree polynomial, written in
        // nested form.
        const double t =
            -242.05036234 +
            w * (222.01129783 +
                 w * (29.636114652 +
                      w * (-13.926676547 + w * (5.1365329528 + w * (-0.90943345215 + w * 0.066194888606)))));
        EXPECT_NEAR(t, celsius, 0.01);
    }
}

TEST_F(AnalogueModelTest, ThermocoupleGivesItsEmfAndColdJunctionResistance)
{
    const EmfCurve k = typeKCurve();
    model.setChannel(kChannel, Thermocouple{300.0, k, 23.0, {}});
    // The cold-junction sensor is read on input 1 with current and compared to a Pt100 at the
    // junction's 23 °C.
    const double rcj = c.referenceOhm[1] * (u(step(kInput1, true)) - u(step(kGround, false))) /
                       (u(step(kReferenceResistor, true)) - u(step(kGround, false)));
    EXPECT_NEAR(rcj, platinumCurve(100.0)(23.0), 2e-4);
    const double e = c.referenceMilliVolt[1] * (u(step(kInput0, false)) - u(step(kGround, false))) /
                     (u(step(kReference300, false)) - u(step(kGround, false)));
    // The measured emf is that of the hot junction minus the cold one, so the expected value is
    // k(300) − k(23).
    EXPECT_NEAR(e, k(300.0) - k(23.0), 5e-5);
}

TEST_F(AnalogueModelTest, CurrentOutputAndVoltageSourceReadBack)
{
    const auto kv = [&](uint8_t gain) {
        return c.referenceMilliVolt[1] * (u(step(kInput0, false, gain)) - u(step(kGround, false, gain))) /
               (u(step(kReference300, false, gain)) - u(step(kGround, false, gain)));
    };
    model.setChannel(kChannel, CurrentOutput{12.0, 10.0, {}});
    // 12 mA through 10 Ω gives 120 mV at gain code 3, so dividing by 10 Ω gives back the
    // milliamperes.
    EXPECT_NEAR(kv(kGain8) / 10.0, 12.0, 1e-5);
    model.setChannel(kChannel, VoltageSource{150.0, {}});
    // The 150 mV source is read at gain code 0.
    EXPECT_NEAR(kv(0), 150.0, 5e-4);
}

TEST_F(AnalogueModelTest, CurrentOutputCableReadsAsAFourWireResistanceWhateverTheOutputCarries)
{
    // The cable's layout: input 0 and the reference resistor, the current forward, then reversed.
    const uint8_t reversed = kOneMilliAmp | 0x08;
    const double cable = 9.87;
    for (double milliAmp : {0.0, 4.0, 20.0}) {
        model.setChannel(kChannel, CurrentOutput{milliAmp, cable, {}});
        // Forward minus reversed leaves only the resistance the current sees, so the result is the
        // 9.87 Ω cable for 0, 4 and 20 mA alike.
        const double r = c.referenceOhm[1] * (u(step(kInput0, true)) - u(step(kInput0, true, kGain8, reversed))) /
                         (u(step(kReferenceResistor, true)) - u(step(kReferenceResistor, true, kGain8, reversed)));
        EXPECT_NEAR(r, cable, 2e-5) << milliAmp;
    }
}

TEST_F(AnalogueModelTest, ReferenceResistorFollowsTheDeviceTemperature)
{
    model.setChannel(kChannel, ResistanceThermometer{0.0, fixedResistor(120.0), Wiring::FourWire, 0.0, {}});
    model.setDeviceTemperature(30.0, {});
    // At a device temperature of 30 °C, the test expects the reference resistance to shift by ten
    // times its per-degree coefficient.
    const double corrected = c.referenceOhm[1] + 10.0 * c.referenceOhmPerC[1];
    EXPECT_NEAR(fourWire(corrected), 120.0, 2e-4);
    // Without that correction the result misses 120 Ω by more than 1 mΩ, which shows that the
    // correction matters.
    EXPECT_GT(std::fabs(fourWire(c.referenceOhm[1]) - 120.0), 1e-3);
}

TEST_F(AnalogueModelTest, DriftMovesTheSensorWithSimulatedTime)
{
    const ResistanceCurve pt100 = platinumCurve(100.0);
    model.setChannel(kChannel, ResistanceThermometer{20.0, pt100, Wiring::FourWire, 0.0, Drift{.perMinute = 1.0}});
    // Starting at 20 °C and drifting 1 °C per minute, the sensor is at 25 °C after 5 simulated
    // minutes.
    EXPECT_NEAR(fourWire(c.referenceOhm[1], 5.0), pt100(25.0), 2e-4);
}

TEST_F(AnalogueModelTest, ConversionsSaturateAtFullScale)
{
    model.setChannel(kChannel, VoltageSource{400.0, {}});
    MeasureStep s = step(kInput0, false, 7);
    s.averaged = 2;
    // Each of the two conversions saturates at 2^23 − 1, so the sum is twice that.
    EXPECT_EQ(model.stepSum(s, 0.0), 2 * 8388607);
    s.voltageChannel = 200;  // no such selection: nothing at the input
    EXPECT_EQ(model.stepSum(s, 0.0), 0);
}

TEST_F(AnalogueModelTest, NoiseIsRepeatableForItsSeed)
{
    model.setChannel(kChannel, VoltageSource{100.0, {}});
    const MeasureStep s = step(kInput0, false, 0);
    // The sum without noise, to show later that noise changes the result.
    const int32_t quiet = model.stepSum(s, 0.0);
    model.setNoise(50.0, 7);
    const int32_t first = model.stepSum(s, 0.0);
    // Setting the same seed again restarts the noise, so the next sum repeats the first one.
    model.setNoise(50.0, 7);
    EXPECT_EQ(model.stepSum(s, 0.0), first);
    EXPECT_NE(first, quiet);
}

TEST_F(AnalogueModelTest, RefusesASensorWithoutCurveAndAChannelAbove15)
{
    EXPECT_THROW(model.setChannel(kChannel, ResistanceThermometer{}), std::invalid_argument);
    EXPECT_THROW(model.setChannel(kChannel, Thermocouple{}), std::invalid_argument);
    // Channels run from 0 to 15, so 16 is out of range.
    EXPECT_THROW(model.setChannel(16, Unconnected{}), std::out_of_range);
}

TEST(Drift, SettlesAndRuns)
{
    const Drift settle{.startOffset = 2.0, .settleMinutes = 1.0};
    // At minute 0 the full start offset of 2 is added. After 30 settle times it has faded below
    // 1e-9.
    EXPECT_DOUBLE_EQ(settle.at(50.0, 0.0), 52.0);
    EXPECT_NEAR(settle.at(50.0, 30.0), 50.0, 1e-9);
    // −0.5 per minute over 4 minutes moves 10 down to 8.
    EXPECT_DOUBLE_EQ(Drift{.perMinute = -0.5}.at(10.0, 4.0), 8.0);
}

TEST(ConversionDuration, AddsPausesAndConversionsAtTheFilterRate)
{
    // pause 8 x 5 ms, 4 skipped and 8 averaged at 25 Hz: 0.04 + 0.48 s; then 1 at 100 Hz
    const MeasureStep steps[] = {{.filterCode = 3, .pause = 8, .skipped = 4, .averaged = 8},
                                 {.filterCode = 7, .pause = 0, .skipped = 0, .averaged = 1}};
    // 40 ms of pause plus 12 conversions of 40 ms each gives 520 ms; one conversion at 100 Hz adds
    // 10 ms, for 530 ms.
    EXPECT_EQ(conversionDuration(steps), std::chrono::milliseconds(530));
}

TEST(SensorCurves, MatchTheirReferenceTables)
{
    struct Case {
        double celsius;
        double expected;
    };
    const EmfCurve k = typeKCurve();
    for (Case t :
         {Case{-200.0, -5.891}, Case{-100.0, -3.554}, Case{100.0, 4.096}, Case{500.0, 20.644}, Case{1000.0, 41.276}})
        EXPECT_NEAR(k(t.celsius), t.expected, 0.0015) << t.celsius;
    const ResistanceCurve pt = platinumCurve(100.0);
    for (Case t : {Case{-100.0, 60.2558}, Case{0.0, 100.0}, Case{100.0, 138.5055}, Case{400.0, 247.0920}})
        EXPECT_NEAR(pt(t.celsius), t.expected, 5e-4) << t.celsius;
}

}  // namespace
}  // namespace devsim
