#pragma once
#include "core/services/clock.h"

namespace workstation::testing {

// A clock that shows what the test sets and moves only when told. advanceSeconds moves the
// monotonic reading too; set() is a change of the system clock and leaves it alone.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime start) : now_(std::move(start)) {}
    QDateTime now() const override { return now_; }
    double monotonicSeconds() const override { return monotonic_; }
    void advanceSeconds(double seconds)
    {
        now_ = now_.addMSecs(static_cast<qint64>(seconds * 1000.0));
        monotonic_ += seconds;
    }
    void set(QDateTime time) { now_ = std::move(time); }

private:
    QDateTime now_;
    double monotonic_ = 1000.0;
};

}  // namespace workstation::testing
