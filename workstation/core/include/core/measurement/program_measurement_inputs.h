#pragma once
// The run's inputs as the program wires them: the settings page and the channel and thermometer
// models plug their readers in; until one does, its part reads as the defaults (link COM1 at
// 9600, no automatic save, correction every 5 minutes, channels without a sensor). The figures
// of a run go into the channels, where every reader finds them.
#include <array>
#include <functional>

#include "core/channels/channel.h"
#include "core/measurement/measurement_inputs.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

class DeviceResources;
class SettingsModel;
class ThermometerLibrary;

// What a run takes from the settings page's values.
RunSettings runSettingsOf(const SettingsModel& settings);

// Channel index 0..15 as the channel and thermometer models give it; its ADC preparation is a
// copy of plain values and runs on the worker over the device's configuration of the channel,
// none before the device's handles are open.
ChannelSetup channelSetupOf(const std::array<Channel, kChannelCount>& channels, const ThermometerLibrary& thermometers,
                            const DeviceResources* device, int index);

class ProgramMeasurementInputs : public MeasurementInputs {
public:
    explicit ProgramMeasurementInputs(std::array<Channel, kChannelCount>& channels) : channels_(channels) {}

    std::function<LinkSettings()> readLink;
    std::function<RunSettings()> readSettings;
    std::function<void()> passShownThermometer;
    std::function<ChannelSetup(int index)> readChannelSetup;
    std::function<void(int index, const QString& tmin, const QString& tmax)> writeRange;

    LinkSettings linkSettings() override { return readLink ? readLink() : LinkSettings{}; }
    void commitThermometerEditor() override
    {
        if (passShownThermometer) passShownThermometer();
    }
    ChannelSetup readChannel(int index) override { return readChannelSetup ? readChannelSetup(index) : ChannelSetup{}; }
    void storeRange(int index, const QString& tmin, const QString& tmax) override
    {
        if (writeRange) writeRange(index, tmin, tmax);
    }
    RunSettings runSettings() override
    {
        if (readSettings) return readSettings();
        RunSettings defaults;
        defaults.correctionMinutes = 5;
        return defaults;
    }
    void storeFigures(int index, const ChannelFigures& figures) override
    {
        channels_.at(static_cast<size_t>(index)).figures = figures;
    }

private:
    std::array<Channel, kChannelCount>& channels_;
};

}  // namespace workstation
