/*
 * Supplies the reference temperature used for deviations: either a fixed temperature or a straight
 * line through the reference channel's two newest samples. referenceChannelOf reads the channel
 * number from the reference item's " (NN)" suffix. reset clears the samples and sets the source;
 * addSample keeps at most two; reference returns the reference value and the measured value minus
 * it, or an empty Reference when nothing usable is stored.
 */
#include "core/measurement/reference_tracker.h"

#include "core/text/text_helpers.h"

namespace workstation {

namespace {

long double deviationOf(long double measured, long double reference)
{
    return isNoValue(measured) ? kNoValue : measured - reference;
}

}  // namespace

long double fixedTemperatureOf(const QString& text)
{
    const std::optional<double> value = parseOperatorNumber(text);
    return value ? static_cast<long double>(*value) : kNoValue;
}

int referenceChannelOf(const QString& itemText, int itemIndex, int itemCount)
{
    // Index 0 is the fixed item. For "T1 (07)" the two characters before the last, "07", give
    // channel 7.
    if (itemCount < 2 || itemIndex <= 0 || itemText.size() < 3) return ReferenceTracker::kFixed;
    bool ok = false;
    const int channel = itemText.mid(itemText.size() - 3, 2).toInt(&ok);
    return ok && channel >= 1 && channel <= kChannelCount ? channel : ReferenceTracker::kFixed;
}

void ReferenceTracker::reset(int source, long double fixedTemperature, double now)
{
    // Clearing first lets a fixed-source reset fill both slots with the fixed temperature.
    count_ = 0;
    source_ = source;
    if (source_ == kFixed) addSample(fixedTemperature, now);
}

void ReferenceTracker::addSample(long double value, double time)
{
    const Slot sample{time, value};
    if (source_ == kFixed) {
        // A fixed source holds one value twice, so the slope is never used.
        slots_ = {sample, sample};
        count_ = 2;
    } else if (count_ < 2) {
        slots_[count_++] = sample;
    } else {
        // Once full, the oldest sample drops out.
        slots_[0] = slots_[1];
        slots_[1] = sample;
    }
}

Reference ReferenceTracker::reference(long double measured, double time) const
{
    if (count_ == 0) return {};
    const auto& [t0, v0] = slots_[0];
    const auto& [t1, v1] = slots_[1];
    if (source_ == kFixed) {
        if (isNoValue(v0) || isNoValue(v1)) return {};
        return {v0, deviationOf(measured, v0)};
    }
    if (count_ == 1) {
        if (isNoValue(v0)) return {};
        return {v0, deviationOf(measured, v0)};
    }
    if (isNoValue(v1)) return {};
    // Two samples of one instant give no slope: the newer one stands alone.
    if (t1 == t0) return {v1, deviationOf(measured, v1)};
    // With the older sample missing only the reference value is known, not a deviation.
    if (isNoValue(v0)) return {v1, kNoValue};
    // E.g. (0 s, 20.0) and (60 s, 20.6) extrapolated to 90 s: 30 × 0.6 / 60 + 20.6 = 20.9.
    const long double line = (time - t1) * (v1 - v0) / static_cast<long double>(t1 - t0) + v1;
    return {line, deviationOf(measured, line)};
}

}  // namespace workstation
