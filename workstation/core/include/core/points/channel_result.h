#pragma once
// One channel's part of a verification point.
#include <QString>

namespace workstation {

class PointSource;

class ChannelResult {
public:
    explicit ChannelResult(int no) : no_(no) {}

    int no() const { return no_; }

    // The row tick and the channel's fields; a channel without a sensor keeps its earlier fields.
    // Selected is the operator's choice for the protocol and is never captured.
    void capture(PointSource& source);

    // "SensorType;On;Selected;Value;Temperature;Deviation"
    QString saveToString() const;
    // Never fails: each unreadable field takes its default and reading goes on.
    void loadFromString(const QString& text);

    bool on = false;
    bool selected = false;
    int sensorType = 0;
    QString designation;
    QString serial;
    // Signed, so that a channel's "none" (-1) stays visible as a position outside every list.
    int nshIndex = 0;
    int classIndex = 0;
    QString tmin;
    QString tmax;
    QString length;
    double value = 0.0;
    double temperature = 0.0;
    double deviation = 0.0;

private:
    int no_;
};

}  // namespace workstation
