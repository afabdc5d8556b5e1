#include "internal_thermometer.h"

#include <array>
#include <cmath>

namespace devsim {

namespace {

// The library's polynomial T(W), c0 first. The simulated sensor follows it exactly, so the
// internal temperature reads back without a model error of its own.
constexpr std::array<double, 7> kTemperatureOfRatio{
    -242.05036234, 222.01129783, 29.636114652, -13.926676547, 5.1365329528, -0.90943345215, 0.066194888606,
};

double temperatureOf(double w)
{
    double t = 0.0;
    for (std::size_t i = kTemperatureOfRatio.size(); i-- > 0;) t = t * w + kTemperatureOfRatio[i];
    return t;
}

double slopeAt(double w)
{
    double s = 0.0;
    for (std::size_t i = kTemperatureOfRatio.size(); i-- > 1;) s = s * w + double(i) * kTemperatureOfRatio[i];
    return s;
}

}  // namespace

double internalResistanceRatio(double celsius)
{
    double w = 1.0 + 0.0039 * celsius;
    for (int i = 0; i < 50; ++i) {
        const double step = (temperatureOf(w) - celsius) / slopeAt(w);
        w -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    return w;
}

}  // namespace devsim
