#include "internal_thermometer.h"

#include "protocol/internal_thermometer.h"

namespace devsim {

namespace {

// The library's characteristic rises over this whole span (about -200 to 270 degrees Celsius).
constexpr double kLowestRatio = 0.2;
constexpr double kHighestRatio = 2.0;

}  // namespace

// The simulated sensor follows the library's own characteristic, so the internal temperature
// reads back without a model error of its own.
double internalResistanceRatio(double celsius)
{
    double low = kLowestRatio;
    double high = kHighestRatio;
    for (int i = 0; i < 64; ++i) {
        const double mid = 0.5 * (low + high);
        if (vesk::device::internalThermometerTemperature(mid) < celsius)
            low = mid;
        else
            high = mid;
    }
    return 0.5 * (low + high);
}

}  // namespace devsim
