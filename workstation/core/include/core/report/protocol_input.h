#pragma once
// What a protocol is written from: a plain copy of the ticked points and the texts around them,
// taken on the GUI thread when "Протокол" is pressed, so writing never reads the live model.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "core/results/protocol_header.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation::report {

// One channel's result within a recorded point.
struct ChannelSnapshot {
    bool on = false;
    bool selected = false;
    int sensorType = SensorNone;
    QString designation;
    QString serial;
    int nshIndex = 0;    // position in the characteristic list of its kind; 255 when unset
    int classIndex = 0;  // position in the class list of its kind; 255 when unset
    QString tmin;
    QString tmax;
    QString length;
    long double value = 0.0L;
};

// One ticked point, in the order of the point list.
struct PointSnapshot {
    long double tref = kNoValue;
    int refIndex = -1;  // -1: the fixed temperature typed in; else the thermometer's position
    std::array<ChannelSnapshot, kChannelCount> channels;
};

// The header texts of the protocol, shared with the results journal.
using ProtocolHeader = workstation::ProtocolHeader;

// The KTPR parameters that the dialog hands over when the operator presses "Протокол".
struct KtprHandOver {
    bool firstHot = false;
    bool percent = false;
    long double cableR = 0.0L;
    std::vector<long double> tx;
    std::vector<long double> dT;
    std::vector<long double> deviation;
};

// Designations and serial numbers of the two thermometers of the pair, as the dialog shows them.
struct KtprPair {
    QString designation1;
    QString designation2;
    QString serial1;
    QString serial2;
};

struct ProtocolRequest {
    std::vector<PointSnapshot> points;  // the ticked points only
    bool ktpr = false;                  // "КТПР" ticked
    QString additionalInfo;             // "|line|line|", empty for none
};

}  // namespace workstation::report
