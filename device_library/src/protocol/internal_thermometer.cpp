/*
 * Turns the internal thermometer's resistance ratio into degrees Celsius with a sixth-degree
 * polynomial. It also merges three readings into one by averaging the two that lie nearest their
 * common mean.
 */
#include "protocol/internal_thermometer.h"

#include <cmath>

namespace vesk::device {

long double internalThermometerTemperature(long double w)
{
    // Coefficients of w^0 up to w^6, lowest power first; the loop reads them from index 6 down.
    constexpr long double c[] = {-242.05036234L, 222.01129783L,   29.636114652L,  -13.926676547L,
                                 5.1365329528L,  -0.90943345215L, 0.066194888606L};
    long double t = 0.0L;
    // Horner's scheme: after index i, t is c[6]w^(6-i) + ... + c[i], so the full polynomial at i =
    // 0; w = 0 gives c[0].
    for (int i = 6; i >= 0; --i)
        t = t * w + c[i];
    return t;
}

long double meanWithoutFarthest(const std::array<long double, 3>& readings)
{
    const long double mean = (readings[0] + readings[1] + readings[2]) / 3.0L;
    std::size_t dropped = 0;
    // Only a strictly greater distance replaces largest, so ties keep the earlier reading. For
    // example, readings 1, 2, 6 have mean 3 and distances 2, 1, 3, so reading 2 is dropped and (1
    // + 2) / 2 = 1.5.
    long double largest = 0.0L;
    for (std::size_t r = 0; r < readings.size(); ++r) {
        const long double distance = std::fabs(readings[r] - mean);
        if (distance > largest) {
            largest = distance;
            dropped = r;
        }
    }
    long double kept = 0.0L;
    for (std::size_t r = 0; r < readings.size(); ++r)
        if (r != dropped) kept += readings[r];
    // Exactly one index is skipped, so two readings always remain.
    return kept / 2.0L;
}

}  // namespace vesk::device
