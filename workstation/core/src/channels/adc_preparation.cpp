#include "core/channels/adc_preparation.h"

#include <array>

#include "core/channels/adc_layouts.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"

namespace workstation {

namespace {

constexpr uint8_t KeepMarker = 255;
constexpr int ResistorCodes = 4;
constexpr int CurrentCodes = 8;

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

int32_t setResistorAndCurrent(const VeskFunctions& vesk, const AdcPreparation& prep, TADCCfgHandle target)
{
    AdcStepItems resistor{};
    const bool resistorKnown = prep.refResistor >= 0 && prep.refResistor < ResistorCodes;
    resistor.fill(resistorKnown ? static_cast<uint8_t>(prep.refResistor) : KeepMarker);
    if (const int32_t code = vesk.VESK_ADCCfg_SetSupportingResistor(target, resistor.data(), AdcStepHighIndex);
        code != 0)
        return code;
    AdcStepItems current{};
    if (const int32_t code = vesk.VESK_ADCCfg_GetValuePolarityCurrent(target, current.data(), AdcStepHighIndex);
        code != 0)
        return code;
    // The polarity bit stays; the current code goes into bits 0..2.
    const bool currentKnown = prep.measCurrent >= 0 && prep.measCurrent < CurrentCodes;
    for (uint8_t& item : current)
        item = currentKnown ? static_cast<uint8_t>(item / 8 * 8 + prep.measCurrent) : KeepMarker;
    return vesk.VESK_ADCCfg_SetValuePolarityCurrent(target, current.data(), AdcStepHighIndex);
}

}  // namespace

AdcPreparation adcPreparationOf(const Channel& channel, const ThermometerLibrary& thermometers)
{
    AdcPreparation prep;
    prep.channelNo = channel.no;
    prep.sensorType = channel.sensorType;
    prep.refResistor = channel.refResistor;
    prep.measCurrent = channel.measCurrent;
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

int32_t prepareAdcConfig(const VeskFunctions& vesk, const DeviceResources& resources, const AdcPreparation& prep,
                         TADCCfgHandle target)
{
    bool resistance = false;
    if (prep.hosted) {
        const TADCCfgHandle source = prep.hostAdcDefault ? resources.preset(5 + prep.hostKind) : prep.hostConfig;
        if (const int32_t code = copyAdcPack(vesk, source, target); code != 0) return code;
        resistance = prep.hostKind == KindResistance;
    } else {
        if (prep.sensorType <= SensorNone || prep.sensorType > SensorVoltage) return 0;
        if (const int32_t code = copyAdcPack(vesk, resources.preset(presetOf(prep.sensorType)), target); code != 0)
            return code;
        resistance = prep.sensorType == SensorRtd3Wire || prep.sensorType == SensorRtd4Wire;
    }
    if (resistance) {
        if (const int32_t code = setResistorAndCurrent(vesk, prep, target); code != 0) return code;
    }
    AdcStepItems input{};
    input.fill(static_cast<uint8_t>(prep.channelNo - 1));
    return vesk.VESK_ADCCfg_SetMeasureChannel(target, input.data(), AdcStepHighIndex);
}

}  // namespace workstation
