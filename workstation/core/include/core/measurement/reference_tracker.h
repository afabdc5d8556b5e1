#pragma once
// The reference temperature of a run: a fixed temperature, or the last two samples of the channel
// that hosts the reference thermometer, interpolated or extended to the moment a channel was
// measured. Times are monotonic seconds; only their differences count.
#include <QString>

#include <array>

#include "core/vocabulary/vocabulary.h"

namespace workstation {

// The fixed temperature the operator typed (or a project stored): empty or unreadable text has
// no value; "0.00000" is 0 °C.
long double fixedTemperatureOf(const QString& text);

// Channel number 1..16 named by an item of the reference combo ("T1 (03)"), or 0 for the fixed
// temperature: the first item, a combo of one item, or an item that names no channel.
int referenceChannelOf(const QString& itemText, int itemIndex, int itemCount);

struct Reference {
    long double temperature = kNoValue;
    long double deviation = kNoValue;
};

class ReferenceTracker {
public:
    static constexpr int kFixed = 0;

    // source 0: the fixed temperature, taken as the first sample at time now; 1..16: a channel,
    // whose samples follow.
    void reset(int source, long double fixedTemperature, double now);
    int source() const { return source_; }
    bool tracksChannel(int row) const { return source_ != kFixed && source_ == row; }

    void addSample(long double value, double time);
    // The reference channel was passed unmeasured: its old samples no longer say anything.
    void forgetSamples() { count_ = 0; }

    Reference reference(long double measured, double time) const;

private:
    struct Slot {
        double time = 0.0;
        long double value = kNoValue;
    };

    int source_ = kFixed;
    int count_ = 0;
    std::array<Slot, 2> slots_{};
};

}  // namespace workstation
