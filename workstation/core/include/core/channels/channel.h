#pragma once
// One measuring channel: what the operator set up for it in the channel table, and its last results.
#include <QString>

#include <cstdint>

#include "core/vocabulary/vocabulary.h"

namespace workstation {

// The channel string of a cleared channel; its 99s leave the remembered fields as they are.
extern const QString kDefaultChannelString;

// A channel's figures of its last measured pass, kNoValue for none.
struct ChannelFigures {
    bool measured = false;  // a pass stored them; until then the table's cells stay empty
    long double value = kNoValue;
    long double temperature = kNoValue;
    long double deviation = kNoValue;
    long double drift = kNoValue;
    long double refTemperature = kNoValue;
    bool ready = false;  // settled
};

struct Channel {
    int no = 0;  // 1..16; the device input is no - 1
    int sensorType = SensorNone;
    QString designation;
    QString serial;
    int nshIndex = -1;
    // The characteristic and class last set for each sensor group, kept while the channel has another type.
    int rtdNsh = 0;
    int tcNsh = 0;
    int curNsh = 0;
    int voltNsh = 0;
    int classIndex = -1;
    int rtdClass = -1;
    int tcClass = -1;
    int curClass = -1;
    QString tmin;
    QString tmax;
    QString length;
    int refResistor = -1;  // position in RefResistorList, -1 for none
    int measCurrent = -1;  // position in MeasCurrentList, -1 for none
    QString cable = QStringLiteral("00");
    QString hostName;  // the hosted reference thermometer; empty for none

    // The last figures of the measurement run: the one place the measurement table, its
    // large-digit windows, a point, the results file and a protocol read them from. They belong
    // to the set-up they were measured with.
    ChannelFigures figures;

    void clearFigures() { figures = {}; }

    // "|" and every field followed by "|"; texts as they are.
    QString toString() const;
    // Reads a channel string; missing fields take their defaults, a remembered field of 99 keeps
    // its value, a sensor type outside 0..6 reads as 0.
    void loadFromString(const QString& text);
};

}  // namespace workstation
