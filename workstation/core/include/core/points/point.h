#pragma once
// A verification point: every channel's result and the reference temperature at one moment.
#include <QString>

#include <vector>

#include "core/points/channel_result.h"

namespace workstation {

inline constexpr int kFixedReference = -1;

class Point {
public:
    explicit Point(QString name);

    // Channels in order, then the reference temperature and its source.
    void capture(PointSource& source);

    // "|Tref|RefIndex|c1|...|c16|"
    QString saveToString() const;
    // Never fails: each unreadable field takes its default and reading goes on.
    void loadFromString(const QString& text);

    QString name;
    double tref;
    int refIndex = kFixedReference;  // -1: the fixed temperature, else a position in the thermometer list
    std::vector<ChannelResult> channels;
};

}  // namespace workstation
