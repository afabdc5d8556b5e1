#pragma once
#include <QDateTime>

#include <chrono>

namespace workstation {

// Local time, behind an interface so that tests fix it. Intervals are measured on the monotonic
// reading, which a change of the system clock does not move.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds since an arbitrary start; never goes back.
    virtual double monotonicSeconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// The system's local time.
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace workstation
