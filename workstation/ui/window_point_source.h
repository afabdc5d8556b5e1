#pragma once
// The live program as recording a point reads it: the measurement table's ticks, the channels
// and the reference controls of the measurement page.
#include "core/points/point_source.h"

namespace workstation {
class ChannelTable;
class ProgramMeasurementInputs;
struct ProgramState;
}  // namespace workstation

namespace workstation::ui {

class MeasurementPage;

class WindowPointSource : public PointSource {
public:
    WindowPointSource(ProgramState& state, ChannelTable& table, const ProgramMeasurementInputs& inputs);

    // The page is built after the window's models; points are recorded only once it is there.
    void setPage(const MeasurementPage& page) { page_ = &page; }

    std::optional<bool> rowTick(int channelNo) const override;
    ChannelReading readChannel(int channelNo) override;
    int sensorTypeNow(int channelNo) const override;
    bool fixedReferenceSelected() const override;
    QString referenceEntry() const override;
    QString fixedTemperatureText() const override;
    QString referenceDisplayText() const override;
    QStringList thermometerNames() const override;

private:
    ProgramState& state_;
    ChannelTable& table_;
    const ProgramMeasurementInputs& inputs_;
    const MeasurementPage* page_ = nullptr;
};

}  // namespace workstation::ui
