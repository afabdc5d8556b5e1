#pragma once
// What recording a point reads of the live program: the measurement table's ticks, the channels
// and the reference controls. ProgramPointSource implements it over the program's state; tests
// fake it.
#include <QString>
#include <QStringList>

#include <optional>

namespace workstation {

// One channel as recorded: its row of the channel table as typed now and its last measurement.
struct ChannelReading {
    int sensorType = 0;
    QString designation;
    QString serial;
    int nshIndex = 0;
    int classIndex = 0;
    QString tmin;
    QString tmax;
    QString length;
    // Stored together by the measurement run in one synchronised call, so they belong together.
    double value = 0.0;
    double temperature = 0.0;
    double deviation = 0.0;
};

class PointSource {
public:
    virtual ~PointSource() = default;
    // The tick of the channel's row in the measurement table; nothing when the row has no box.
    virtual std::optional<bool> rowTick(int channelNo) const = 0;
    // The channel after reading its row of the channel table, so that what is typed there counts.
    virtual ChannelReading readChannel(int channelNo) = 0;
    // The sensor type the channel has now (without reading the table again).
    virtual int sensorTypeNow(int channelNo) const = 0;
    // The selected entry of the reference-source list; its first entry is the fixed temperature.
    virtual bool fixedReferenceSelected() const = 0;
    virtual QString referenceEntry() const = 0;
    // The fixed-temperature edit's text and the measured-reference display's text.
    virtual QString fixedTemperatureText() const = 0;
    virtual QString referenceDisplayText() const = 0;
    // Names of the thermometer list in list order.
    virtual QStringList thermometerNames() const = 0;
};

// The thermometer a reference-source entry names ("name (07)"): its position in names, ignoring
// letter case, or -1 (the fixed temperature, or no such thermometer).
int referenceIndexOf(const QString& entry, const QStringList& names);

}  // namespace workstation
