#pragma once
// The live program as recording a point reads it: the measurement table's ticks, the channels
// and the reference controls of the measurement page.
#include "core/points/point_source.h"

namespace workstation::ui {

// Until the channel table and the measurement table are on the window, every channel reads as
// without sensor and the reference as the fixed temperature 0.
class WindowPointSource : public PointSource {
public:
    std::optional<bool> rowTick(int channelNo) const override;
    ChannelReading readChannel(int channelNo) override;
    int sensorTypeNow(int channelNo) const override;
    bool fixedReferenceSelected() const override;
    QString referenceEntry() const override;
    QString fixedTemperatureText() const override;
    QString referenceDisplayText() const override;
    QStringList thermometerNames() const override;
};

}  // namespace workstation::ui
