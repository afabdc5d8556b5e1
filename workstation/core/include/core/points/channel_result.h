#pragma once
// One channel's part of a verification point.
#include <QString>

#include "core/points/point_source.h"

namespace workstation {

// The channel's fields as recorded (sensor type, identity, range, last measurement), the row tick
// and the choice for the protocol. nshIndex and classIndex stay signed, so that a channel's "none"
// (-1) is a position outside every list.
class ChannelResult : public ChannelReading {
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

private:
    int no_;
};

}  // namespace workstation
