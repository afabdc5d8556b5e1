// Preparing channel configurations against the built device library.
#include <gtest/gtest.h>

#include <QByteArray>

#include <array>

#include "core/channels/adc_layouts.h"
#include "core/channels/adc_preparation.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"

namespace workstation {
namespace {

using Items = std::array<uint8_t, 6>;

// Loads the device library for each test, builds the device resources and a target configuration
// that each test prepares and then inspects.
class AdcPreparationTest : public ::testing::Test {
protected:
    // A failed load stops the test here, before any library call; the resources must exist before
    // the thermometer library attaches to them.
    void SetUp() override
    {
        ASSERT_TRUE(binding.ok()) << binding.error.toStdString();
        resources = std::make_unique<DeviceResources>(vesk());
        thermometers.attachAdc(*resources);
        target = vesk().VESK_ADCCfg_Create();
    }
    // Nothing was created when the load failed, so nothing is released then.
    void TearDown() override
    {
        if (!binding.ok()) return;
        thermometers.releaseAdc();
        vesk().VESK_ADCCfg_Free(&target);
    }

    const VeskFunctions& vesk() const { return binding.binding->vesk(); }

    // The library writes the packed text through the pointer into a zero-filled buffer; the string
    // ends at the first zero byte, so two configurations compare as strings.
    std::string pack(TADCCfgHandle config) const
    {
        QByteArray buffer(1793, '\0');
        char* text = buffer.data();
        EXPECT_EQ(vesk().VESK_ADCCfg_GetPack(config, &text), 0);
        return buffer.constData();
    }

    // The library fills all six entries, as the tests compare every one, so the 5 passed is the
    // last index rather than a count.
    Items get(int32_t (*getter)(TADCCfgHandle, uint8_t*, int32_t)) const
    {
        Items items{};
        EXPECT_EQ(getter(target, items.data(), 5), 0);
        return items;
    }

    // Prepares target from the channel against the shared presets and returns only the result
    // code, which the tests expect to be 0.
    int32_t prepare(const Channel& channel)
    {
        return prepareAdcConfig(*resources, adcPreparationOf(channel, thermometers), AdcConfigRef(vesk(), target)).code;
    }

    LibraryBinding::LoadResult binding = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<DeviceResources> resources;
    ThermometerLibrary thermometers;
    TADCCfgHandle target = 0;
};

// Channel 16 measures on input 15 in all six steps, one less than its number; channel 1 then ends
// with exactly preset 4's packed text.
TEST_F(AdcPreparationTest, AVoltageChannelTakesItsPresetOnItsOwnInput)
{
    Channel channel;
    channel.no = 16;
    channel.sensorType = SensorVoltage;
    ASSERT_EQ(prepare(channel), 0);
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetMeasureChannel), (Items{15, 15, 15, 15, 15, 15}));
    Channel first;
    first.no = 1;
    first.sensorType = SensorVoltage;
    ASSERT_EQ(prepare(first), 0);
    EXPECT_EQ(pack(target), pack(resources->preset(4).handle()));
}

// A host name that matches no thermometer, with no sensor type, still returns 0 and leaves
// target's packed text unchanged.
TEST_F(AdcPreparationTest, AChannelWithoutSensorLeavesItsConfigurationAlone)
{
    const std::string before = pack(target);
    Channel channel;
    channel.no = 3;
    channel.hostName = QStringLiteral("nobody");
    EXPECT_EQ(prepare(channel), 0);
    EXPECT_EQ(pack(target), before);
}

struct CurrentCase {
    const char* name;
    int refResistor;
    int measCurrent;
    Items presetPolarity;
    Items resistors;
    Items polarity;
};

class ResistorAndCurrent : public AdcPreparationTest, public ::testing::WithParamInterface<CurrentCase> {};

// The polarity is written into preset 1 first, so what reaches target shows which values the
// preparation replaces and which it keeps.
TEST_P(ResistorAndCurrent, GoIntoEveryStepKeepingThePolarity)
{
    ASSERT_EQ(
        vesk().VESK_ADCCfg_SetValuePolarityCurrent(resources->preset(1).handle(), GetParam().presetPolarity.data(), 5),
        0);
    Channel channel;
    channel.no = 2;
    channel.sensorType = SensorRtd4Wire;
    channel.refResistor = GetParam().refResistor;
    channel.measCurrent = GetParam().measCurrent;
    ASSERT_EQ(prepare(channel), 0);
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetSupportingResistor), GetParam().resistors);
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetValuePolarityCurrent), GetParam().polarity);
}

// Polarity keeps its 8 bit and takes the current in the low bits: preset 8 with current 5 gives
// 13, and 11 with current 1 gives 9; -1, or values outside the lists, leave the preset's resistor
// 1 and polarity as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResistorAndCurrent,
    ::testing::Values(
        CurrentCase{"current_5_over_8", 0, 5, {8, 8, 8, 8, 8, 8}, {0, 0, 0, 0, 0, 0}, {13, 13, 13, 13, 13, 13}},
        CurrentCase{
            "none_keeps_reversed_steps", -1, -1, {3, 3, 11, 11, 3, 3}, {1, 1, 1, 1, 1, 1}, {3, 3, 11, 11, 3, 3}},
        CurrentCase{"outside_lists_keep", 4, 8, {3, 3, 11, 11, 3, 3}, {1, 1, 1, 1, 1, 1}, {3, 3, 11, 11, 3, 3}},
        CurrentCase{"reversed_kept", 2, 1, {3, 3, 11, 11, 3, 3}, {2, 2, 2, 2, 2, 2}, {1, 1, 9, 9, 1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

// The host is found by its name in upper case; while adcDefault stays as inserted the channel gets
// the shared steps {1,6,5,0,3,5} on input 4, and once it is cleared it gets the thermometer's own
// steps.
TEST_F(AdcPreparationTest, AHostedThermometerTakesTheSharedPresetOrItsOwn)
{
    const int p = thermometers.insert(0);
    Thermometer& t = thermometers.at(p);
    t.kind = KindThermocouple;
    const Items own = {4, 4, 4, 4, 4, 4};
    ASSERT_EQ(vesk().VESK_ADCCfg_SetVoltageChannel(t.adcCfg, own.data(), 5), 0);
    Channel channel;
    channel.no = 5;
    channel.hostName = t.name.toUpper();

    ASSERT_EQ(prepare(channel), 0);
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetVoltageChannel), (Items{1, 6, 5, 0, 3, 5}));
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetMeasureChannel), (Items{4, 4, 4, 4, 4, 4}));

    t.adcDefault = false;
    ASSERT_EQ(prepare(channel), 0);
    EXPECT_EQ(get(vesk().VESK_ADCCfg_GetVoltageChannel), own);
}

TEST_F(AdcPreparationTest, PresetsUseOnlyTheStepsOfTheirLayout)
{
    for (int preset = 0; preset < kAdcPresetCount; ++preset) {
        Items used{};
        ASSERT_EQ(
            binding.binding->vesk().VESK_ADCCfg_GetVoltageChannel(resources->preset(preset).handle(), used.data(), 5),
            0);
        // Each preset's first voltage step must be the input that starts its layout in
        // presetLayout.
        EXPECT_EQ(used[0], static_cast<uint8_t>(presetLayout(preset).front().input)) << preset;
    }
}

}  // namespace
}  // namespace workstation
