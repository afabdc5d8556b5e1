#pragma once
// The run's inputs as the program wires them: the settings page and the channel and thermometer
// models plug their readers in; until one does, its part reads as the defaults (link COM1 at
// 9600, no automatic save, correction every 5 minutes, channels without a sensor). The figures
// of a run go into the channels, where every reader finds them.
#include <array>
#include <functional>

#include "core/channels/channel.h"
#include "core/measurement/measurement_inputs.h"
#include "core/measurement/measurement_table.h"
#include "core/measurement/measuring_model.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

class DeviceResources;
class SettingsModel;
class ThermometerLibrary;

// What a run takes from the settings page's values.
RunSettings runSettingsOf(const SettingsModel& settings);

// A channel as the channel table gives it and the thermometer models; its ADC preparation is a
// copy of plain values and runs on the worker over the device's configuration of the channel,
// none before the device's handles are open.
ChannelSetup channelSetupOf(const Channel& channel, const ThermometerLibrary& thermometers,
                            const DeviceResources* device);

class ProgramMeasurementInputs : public MeasurementInputs {
public:
    ProgramMeasurementInputs(std::array<Channel, kChannelCount>& channels, const MeasurementTable& table,
                             const MeasuringModel& measuring)
        : channels_(channels), table_(table), measuring_(measuring)
    {
    }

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
    bool rowTicked(int row) override { return table_.rowTicked(row); }
    MeasurementParameters parameters() override { return measuring_.parameters(); }
    ReferenceSelection referenceSelection() override;
    void storeFigures(int index, const ChannelFigures& figures) override
    {
        channels_.at(static_cast<size_t>(index)).figures = figures;
    }

private:
    std::array<Channel, kChannelCount>& channels_;
    const MeasurementTable& table_;
    const MeasuringModel& measuring_;
};

}  // namespace workstation
