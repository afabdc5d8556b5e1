#pragma once
// The program's model, which the workstation owns from start-up to shutdown and whose rules it
// keeps; the windows show it.
#include <QString>

#include <array>
#include <atomic>
#include <memory>

#include "core/access/access_lock.h"
#include "core/calibration/cable_list.h"
#include "core/channels/channel.h"
#include "core/channels/channel_data.h"
#include "core/channels/channel_number.h"
#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"
#include "core/measurement/live_readings.h"
#include "core/measurement/measurement_table.h"
#include "core/measurement/measuring_model.h"
#include "core/points/point_list.h"
#include "core/project/project_state.h"
#include "core/runtime/worker_host.h"
#include "core/settings/settings_model.h"
#include "core/vocabulary/shared_lists.h"

namespace workstation {

struct ProgramState {
    explicit ProgramState(QString dir) : programDir(std::move(dir))
    {
        for (int i = 0; i < kChannelCount; ++i)
            channels[static_cast<size_t>(i)].no = channelNo(i);
    }

    const QString programDir;  // ends with a separator
    ProjectState projectState = ProjectState::NoProject;
    QString projectFileName;  // complete path; empty without a project
    // Both set by the access decision; the ADC menu, the settings page, the thermometer editor
    // and the calibration dialogs offer the ADC settings by adcMenuVisible.
    AccessLevel accessLevel = kStartAccessLevel;
    bool adcMenuVisible = false;
    bool complFunc = false;  // large-digit windows and the inversion check box
    // Set after a successful device initialisation, cleared when a calibration writes a reference
    // value, so that the next run reads the parameters again.
    std::atomic<bool> deviceInitialized{false};
    // The settings page's values; a change of port or address clears deviceInitialized.
    SettingsModel settings{deviceInitialized};
    SharedLists lists;
    // The current cables of vesk.ini; the cable lists of `lists` are read from it.
    CableList cables{ProgramIni(programDir)};
    // The recorded points; the results page and the record list show them, the protocols read them.
    PointList points;
    // Created once the libraries are bound. Declared before the thermometers, whose own ADC
    // configurations come from its presets, and before the workers, so that both let go of their
    // handles before it frees the rest.
    std::unique_ptr<DeviceResources> device;
    ThermometerLibrary thermometers;
    std::array<Channel, kChannelCount> channels;
    // The measurement page's rows with their ticks, and its parameters and reference source.
    MeasurementTable measurementTable{channels};
    MeasuringModel measuring;

    // Worker threads and ExchangeActive.
    WorkerHost workers;

    bool exchangeActive() const { return workers.exchangeActive(); }
    ChannelData channelData(const RunRecord& run) { return {channels, thermometers, lists, run}; }
    LiveReadings liveReadings() const { return {channels, thermometers, measurementTable, measuring}; }
};

}  // namespace workstation
