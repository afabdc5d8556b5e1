/*
 * Prepares a channel's ADC configuration on the device. adcPreparationOf gathers what is needed
 * from a channel and from any thermometer the channel hosts by name. prepareAdcConfig copies a
 * starting configuration (the thermometer's own config, or a preset) into the target. For
 * resistance sensors it then sets the reference resistor and current, and it finally points every
 * step at the channel's input.
 */
#include "core/channels/adc_preparation.h"

#include <array>

#include "core/channels/channel_number.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"

namespace workstation {

namespace {

// Written in place of a resistor or current code that is out of range.
constexpr uint8_t kKeepMarker = 255;
constexpr int kResistorCodes = 4;
constexpr int kCurrentCodes = 8;

// Both thermocouple types share preset 2, and any type not listed, voltage included, uses preset
// 4.
int presetOf(int sensorType)
{
    switch (sensorType) {
    case SensorRtd3Wire: return 0;
    case SensorRtd4Wire: return 1;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction: return 2;
    case SensorCurrent: return 3;
    default: return 4;
    }
}

DeviceStatus setResistorAndCurrent(const AdcPreparation& prep, const AdcConfigRef& target)
{
    AdcStepItems resistor{};
    // A code outside 0..3 fills every step with the keep marker instead.
    const bool resistorKnown = prep.refResistor >= 0 && prep.refResistor < kResistorCodes;
    resistor.fill(resistorKnown ? static_cast<uint8_t>(prep.refResistor) : kKeepMarker);
    if (const DeviceStatus set = target.setSteps(AdcField::SupportingResistor, resistor); !set.ok()) return set;
    DeviceResult<AdcStepItems> current = target.steps(AdcField::ValuePolarityCurrent);
    if (!current.ok()) return {current.code};
    // The polarity bit stays; the current code goes into bits 0..2.
    const bool currentKnown = prep.measCurrent >= 0 && prep.measCurrent < kCurrentCodes;
    for (uint8_t& item : current.value)
        item = currentKnown ? static_cast<uint8_t>(item / 8 * 8 + prep.measCurrent) : kKeepMarker;
    return target.setSteps(AdcField::ValuePolarityCurrent, current.value);
}

}  // namespace

AdcPreparation adcPreparationOf(const Channel& channel, const ThermometerLibrary& thermometers)
{
    AdcPreparation prep;
    prep.channelNo = channel.no;
    prep.sensorType = channel.sensorType;
    prep.refResistor = channel.refResistor;
    prep.measCurrent = channel.measCurrent;
    // An empty host name skips the lookup, and a name the library does not know (a negative index)
    // leaves the preparation unhosted.
    const int host = channel.hostName.isEmpty() ? -1 : thermometers.indexOf(channel.hostName);
    if (host >= 0) {
        const Thermometer& t = thermometers.at(host);
        prep.hosted = true;
        prep.hostKind = t.kind;
        prep.hostAdcDefault = t.adcDefault;
        prep.hostConfig = t.adcCfg;
    }
    return prep;
}

DeviceStatus prepareAdcConfig(const DeviceResources& resources, const AdcPreparation& prep, const AdcConfigRef& target)
{
    bool resistance = false;
    if (prep.hosted) {
        const AdcConfigRef source =
            prep.hostAdcDefault ? resources.preset(5 + prep.hostKind) : resources.adcConfig(prep.hostConfig);
        if (const DeviceStatus copied = target.copyFrom(source); !copied.ok()) return copied;
        resistance = prep.hostKind == KindResistance;
    } else {
        // An unhosted channel with no sensor, or with a type above voltage, returns success
        // without touching the target.
        if (prep.sensorType <= SensorNone || prep.sensorType > SensorVoltage) return {};
        if (const DeviceStatus copied = target.copyFrom(resources.preset(presetOf(prep.sensorType))); !copied.ok())
            return copied;
        resistance = prep.sensorType == SensorRtd3Wire || prep.sensorType == SensorRtd4Wire;
    }
    if (resistance) {
        if (const DeviceStatus set = setResistorAndCurrent(prep, target); !set.ok()) return set;
    }
    AdcStepItems input{};
    // This runs last, so it overrides whatever measure channel the copied source held.
    input.fill(static_cast<uint8_t>(channelIndex(prep.channelNo)));
    return target.setSteps(AdcField::MeasureChannel, input);
}

}  // namespace workstation
