/*
 * Gathers what a measurement run needs from the program's models. runSettingsOf copies the saving
 * options; channelSetupOf copies a channel's sensor, range and cable, looks up a hosted
 * thermometer by name, and with a device also binds the channel's ADC config and a deferred
 * preparation call; referenceSelection turns the model's chosen reference into a channel number or
 * kFixed, together with the fixed temperature.
 */
#include "core/measurement/program_measurement_inputs.h"

#include "core/channels/adc_preparation.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"
#include "core/measurement/reference_tracker.h"
#include "core/settings/settings_model.h"

namespace workstation {

RunSettings runSettingsOf(const SettingsModel& settings)
{
    return {settings.periodicSave(), static_cast<double>(settings.saveTime()), settings.continuousSave(),
            settings.resultsFile(), settings.tempCorrect()};
}

namespace {

std::optional<HostedThermometer> hostOf(const Channel& channel, const ThermometerLibrary& thermometers)
{
    // No host name, or a name not in the library, means no host, so measuringModeOf falls back to
    // the sensor type.
    if (channel.hostName.isEmpty()) return std::nullopt;
    const int position = thermometers.indexOf(channel.hostName);
    if (!thermometers.valid(position)) return std::nullopt;
    const Thermometer& thermometer = thermometers.at(position);
    CalculationSet set = thermometer.calculationSet();
    return HostedThermometer{thermometer.kind, set.code, std::move(set.coefficients)};
}

}  // namespace

ChannelSetup channelSetupOf(const Channel& channel, const ThermometerLibrary& thermometers,
                            const DeviceResources* device)
{
    ChannelSetup setup;
    setup.sensor = {channel.sensorType, channel.nshIndex, hostOf(channel, thermometers)};
    setup.tmin = channel.tmin;
    setup.tmax = channel.tmax;
    setup.cable = channel.cable;
    // Without a device the setup has neither an ADC handle nor a prepareAdc function.
    if (device == nullptr) return setup;
    const AdcConfigRef target = device->channelConfig(channel.no);
    setup.adcCfg = target.handle();
    // The preparation data is computed now, not when the function runs, and the device is captured
    // as a pointer, so it has to outlive every call of prepareAdc.
    setup.prepareAdc = [device, prep = adcPreparationOf(channel, thermometers), target] {
        return prepareAdcConfig(*device, prep, target);
    };
    return setup;
}

ReferenceSelection ProgramMeasurementInputs::referenceSelection()
{
    // Item index and count let referenceChannelOf tell the fixed item and a one-item list from a
    // channel entry.
    return {referenceChannelOf(measuring_.referenceEntry(), measuring_.referenceIndex(),
                               static_cast<int>(measuring_.referenceItems().size())),
            measuring_.fixedTemperature()};
}

}  // namespace workstation
