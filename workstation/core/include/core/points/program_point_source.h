#pragma once
// The live program as recording a point reads it: the measurement table's ticks, the channels,
// the reference source and the measured reference as the page shows it.
#include "core/measurement/live_readings.h"
#include "core/points/point_source.h"
#include "core/points/reference_display.h"

namespace workstation {

class ChannelTable;

class ProgramPointSource : public PointSource {
public:
    ProgramPointSource(const LiveReadings& live, ChannelTable& table);

    // The page is built after the window's models; points are recorded only once it is there.
    void setReferenceDisplay(const ReferenceDisplay& display) { display_ = &display; }

    std::optional<bool> rowTick(int channelNo) const override;
    ChannelReading readChannel(int channelNo) override;
    int sensorTypeNow(int channelNo) const override;
    bool fixedReferenceSelected() const override;
    QString referenceEntry() const override;
    QString fixedTemperatureText() const override;
    QString referenceDisplayText() const override;
    QStringList thermometerNames() const override;

private:
    const LiveReadings live_;
    ChannelTable& table_;
    const ReferenceDisplay* display_ = nullptr;
};

}  // namespace workstation
