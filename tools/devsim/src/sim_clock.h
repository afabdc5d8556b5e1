#pragma once
// Simulated time in minutes since the device started, running `scale` times faster than real
// time; a change of scale keeps the time reached.
#include <chrono>

namespace devsim {

class SimClock {
public:
    using Clock = std::chrono::steady_clock;

    double minutes(Clock::time_point now = Clock::now()) const
    {
        return base_ + std::chrono::duration<double, std::ratio<60>>(now - since_).count() * scale_;
    }
    double scale() const { return scale_; }
    void setScale(double scale, Clock::time_point now = Clock::now())
    {
        base_ = minutes(now);
        since_ = now;
        scale_ = scale;
    }

private:
    double base_ = 0.0;
    Clock::time_point since_ = Clock::now();
    double scale_ = 1.0;
};

}  // namespace devsim
