#pragma once
#include "core/clock.h"

namespace workstation::testing {

// A clock that shows what the test sets and moves only when told.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime start) : now_(std::move(start)) {}
    QDateTime now() const override { return now_; }
    void advanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }
    void set(QDateTime time) { now_ = std::move(time); }

private:
    QDateTime now_;
};

}  // namespace workstation::testing
