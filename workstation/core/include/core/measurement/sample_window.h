#pragma once
// The last N samples of one channel in a run: the mean of the raw values, the drift of the
// temperatures by least squares, and whether the channel has settled.
#include <deque>

#include "core/vocabulary/vocabulary.h"

namespace workstation {

struct Sample {
    long double raw = kNoValue;
    long double temperature = kNoValue;  // the library's per-sample temperature
    double time = 0.0;                   // monotonic seconds
};

struct SettlingRule {
    long double driftLimit = 0.01L;  // °C per minute, exclusive
    int waitMinutes = 1;             // the drift must stay within the limit for longer than this
};

// What a sample gives once the window was full before it.
struct WindowStep {
    bool full = false;
    long double mean = kNoValue;   // Real6-rounded; no value while the window holds one
    long double drift = kNoValue;  // °C per minute
    bool settled = false;
};

class SampleWindow {
public:
    // A sample taken with the averaging count n (at least 1); a changed n keeps the newest samples.
    WindowStep add(const Sample& sample, int n, const SettlingRule& rule);

    void resize(int n);
    int size() const { return static_cast<int>(samples_.size()); }
    const std::deque<Sample>& samples() const { return samples_; }

    long double mean() const;
    long double drift() const;

private:
    std::deque<Sample> samples_;
    double settledSince_ = 0.0;
};

}  // namespace workstation
