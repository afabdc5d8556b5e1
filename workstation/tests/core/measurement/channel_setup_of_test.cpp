/*
 * Checks channelSetupOf, which builds a ChannelSetup from one channel, the thermometer list and a
 * device pointer. The fixture adds one polynomial thermocouple thermometer and gives channel 2 a
 * range and a cable. The tests then vary the channel's host name or sensor type and check what the
 * setup carries.
 */
#include <gtest/gtest.h>

#include "core/measurement/program_measurement_inputs.h"
#include "core/program/program_state.h"

namespace workstation {
namespace {

class ChannelSetupOfTest : public ::testing::Test {
protected:
    ChannelSetupOfTest()
    {
        // The value insert returns is used as the index that reaches the new thermometer, so the
        // fixture edits the stored entry rather than a copy.
        Thermometer& host = state.thermometers.at(state.thermometers.insert(0));
        host.name = QStringLiteral("Эталон");
        host.kind = KindThermocouple;
        host.method = MethodPolynomial;
        host.cjCompensation = false;
        // A non-default first coefficient makes the coefficient comparison below meaningful.
        host.poly[0] = 1.5;
        Channel& channel = state.channels.at(2);
        channel.tmin = QStringLiteral("-50");
        channel.tmax = QStringLiteral("150");
        channel.cable = QStringLiteral("01");
    }

    // The state is built over a folder prefix; its device is left as constructed, which the last
    // test relies on to see no device configuration prepared.
    ProgramState state{QStringLiteral("/tmp/")};
};

TEST_F(ChannelSetupOfTest, AHostedThermometerGivesItsKindAndCalculationSet)
{
    // The host is found by matching this name against the thermometer inserted in the fixture.
    state.channels.at(2).hostName = QStringLiteral("Эталон");
    const ChannelSetup setup = channelSetupOf(state.channels.at(2), state.thermometers, state.device.get());
    ASSERT_TRUE(setup.sensor.host.has_value());
    // The expectation is taken from the thermometer's own calculationSet, so the test follows
    // whatever code and coefficients it produces instead of fixed numbers.
    const CalculationSet expected = state.thermometers.at(0).calculationSet();
    EXPECT_EQ(setup.sensor.host->kind, KindThermocouple);
    EXPECT_EQ(setup.sensor.host->code, expected.code);
    EXPECT_EQ(setup.sensor.host->coefficients, expected.coefficients);
    EXPECT_EQ(setup.tmin, QStringLiteral("-50"));
    EXPECT_EQ(setup.tmax, QStringLiteral("150"));
    EXPECT_EQ(setup.cable, QStringLiteral("01"));
}

TEST_F(ChannelSetupOfTest, AHostMissingFromTheListMeasuresNothing)
{
    // No thermometer carries this name, so the host stays empty and the channel measures nothing
    // through a host.
    state.channels.at(2).hostName = QStringLiteral("Другой");
    EXPECT_FALSE(channelSetupOf(state.channels.at(2), state.thermometers, state.device.get()).sensor.host.has_value());
}

TEST_F(ChannelSetupOfTest, WithoutAnInitialisedDeviceNoConfigurationIsPrepared)
{
    state.channels.at(2).sensorType = SensorThermocouple;
    const ChannelSetup setup = channelSetupOf(state.channels.at(2), state.thermometers, state.device.get());
    EXPECT_EQ(setup.sensor.sensorType, SensorThermocouple);
    // The sensor type still passes through, but without an initialised device no ADC configuration
    // handle is set and nothing is marked for preparation.
    EXPECT_EQ(setup.adcCfg, 0U);
    EXPECT_FALSE(setup.prepareAdc);
}

}  // namespace
}  // namespace workstation
