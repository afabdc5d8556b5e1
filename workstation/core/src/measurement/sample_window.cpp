/*
 * Keeps a sliding window of the newest n samples for averaging and drift. While the window fills,
 * add only stores; once full, each add drops the oldest and reports the mean of the raw values and
 * the least-squares slope of temperature against time, per minute. settledSince_ restarts whenever
 * the drift is missing or outside the limit, and a step counts as settled once the drift has
 * stayed inside it for longer than the wait. The sums are rounded to Real6 after every addition.
 */
#include "core/measurement/sample_window.h"

#include <cmath>
#include <optional>

#include "protocol/real6.h"

namespace workstation {

namespace {

// The running sums are kept as Real6 values, rounded after every addition.
class Real6Sum {
public:
    void add(long double value)
    {
        // Once a rounding gives no value, the sum stays empty and later additions are ignored.
        if (!sum_) return;
        sum_ = vesk::device::roundedToReal6(*sum_ + value);
    }
    std::optional<long double> value() const { return sum_; }

private:
    std::optional<long double> sum_ = 0.0L;
};

}  // namespace

WindowStep SampleWindow::add(const Sample& sample, int n, const SettlingRule& rule)
{
    // A count below 1 acts as 1.
    const int capacity = n < 1 ? 1 : n;
    // Shrinking the window drops the oldest samples first.
    resize(capacity);
    if (size() < capacity) {
        samples_.push_back(sample);
        // Each filling sample restarts the settling clock, so the wait counts from the last one.
        settledSince_ = sample.time;
        return {};
    }
    samples_.pop_front();
    samples_.push_back(sample);
    WindowStep step{.full = true, .mean = mean(), .drift = drift()};
    if (!isNoValue(step.drift) && rule.driftLimit > std::fabs(step.drift)) {
        // Strict comparison: with a 1-minute wait and settledSince_ at 100 s, a sample at 160 s is
        // not settled, but one at 161 s is.
        step.settled = rule.waitMinutes * 60.0 < sample.time - settledSince_;
    } else {
        settledSince_ = sample.time;
    }
    return step;
}

void SampleWindow::resize(int n)
{
    while (size() > n)
        samples_.pop_front();
}

long double SampleWindow::mean() const
{
    if (samples_.empty()) return kNoValue;
    Real6Sum sum;
    for (const Sample& s : samples_) {
        if (isNoValue(s.raw)) return kNoValue;
        sum.add(s.raw);
    }
    if (!sum.value()) return kNoValue;
    const std::optional<long double> mean = vesk::device::roundedToReal6(*sum.value() / size());
    return mean.value_or(kNoValue);
}

long double SampleWindow::drift() const
{
    if (samples_.size() < 2) return kNoValue;
    const double t0 = samples_.front().time;
    Real6Sum st, sy, stt, sty;
    for (const Sample& s : samples_) {
        if (isNoValue(s.temperature)) return kNoValue;
        // Times taken from the first sample keep t*t small.
        const long double t = s.time - t0;
        st.add(t);
        sy.add(s.temperature);
        stt.add(t * t);
        sty.add(t * s.temperature);
    }
    if (!st.value() || !sy.value() || !stt.value() || !sty.value()) return kNoValue;
    const long double n = size();
    const long double denominator = n * *stt.value() - *st.value() * *st.value();
    // All samples at one instant give no slope.
    if (denominator == 0.0L) return kNoValue;
    // Slope per second times 60. E.g. 20.0 and 20.1 at 0 s and 30 s give (2×603 − 30×40.1)/(2×900
    // − 900) = 3/900 per second, which is 0.2 per minute.
    return (n * *sty.value() - *st.value() * *sy.value()) / denominator * 60.0L;
}

}  // namespace workstation
