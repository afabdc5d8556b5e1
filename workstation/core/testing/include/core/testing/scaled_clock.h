#pragma once
#include <chrono>

#include "core/services/clock.h"

namespace workstation::testing {

// Real time run `factor` times faster from a fixed wall-clock start, so that the minutes a run
// waits for pass in seconds. Safe to read from any thread.
class ScaledClock : public Clock {
public:
    ScaledClock(QDateTime start, double factor) : start_(std::move(start)), factor_(factor) {}
    QDateTime now() const override { return start_.addMSecs(static_cast<qint64>(monotonicSeconds() * 1000.0)); }
    double monotonicSeconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count() * factor_;
    }

private:
    const QDateTime start_;
    const double factor_;
    const std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

}  // namespace workstation::testing
