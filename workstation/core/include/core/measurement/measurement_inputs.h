#pragma once
// What a measurement run reads from and writes into the program's model. Every member is called
// on the GUI thread, inside a synchronised call of the run.
#include <QString>

#include <functional>

#include "core/channels/channel.h"
#include "core/device/device_result.h"
#include "core/measurement/measurement_view.h"
#include "core/measurement/measuring_mode.h"
#include "core/settings/link_settings.h"
#include "core/vocabulary/vocabulary.h"
#include "vesk.h"

namespace workstation {

// A channel as its table row gives it at the start of a run.
struct ChannelSetup {
    ChannelSensor sensor;
    QString tmin;
    QString tmax;
    QString cable;  // key of the cable section, two digits
    TADCCfgHandle adcCfg = 0;
    // Sets adcCfg for the run from the presets or the hosted thermometer's configuration. Taken
    // with the snapshot; it makes library calls only, so it runs on the worker.
    std::function<DeviceStatus()> prepareAdc;
};

// The settings page's automatic saving and correction interval.
struct RunSettings {
    bool saveEvery = false;
    double saveEveryMinutes = 0.0;
    bool saveContinuously = false;
    QString resultsFile;
    int correctionMinutes = 0;
};

class MeasurementInputs {
public:
    virtual ~MeasurementInputs() = default;

    virtual LinkSettings linkSettings() = 0;
    // The thermometer in the editor passes its measuring parameters to the channels that host it
    // before they are read.
    virtual void commitThermometerEditor() = 0;
    // index 0..15; the channel reads its table row first.
    virtual ChannelSetup readChannel(int index) = 0;
    // The channel about to be measured had an empty range: it is measured as 0 to 1 and keeps those texts.
    virtual void storeRange(int index, const QString& tmin, const QString& tmax) = 0;
    virtual RunSettings runSettings() = 0;
    // The measurement page's model: the row's tick (1..16), the parameters and the reference source.
    virtual bool rowTicked(int row) = 0;
    virtual MeasurementParameters parameters() = 0;
    virtual ReferenceSelection referenceSelection() = 0;
    // The figures of a shown pass, stored together so that a reference never belongs to a sample
    // that was not shown; the windows show them from there.
    virtual void storeFigures(int index, const ChannelFigures& figures) = 0;
};

}  // namespace workstation
