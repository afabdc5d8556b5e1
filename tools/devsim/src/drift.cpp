/*
 * Moves a value by a linear drift per minute plus a start offset that decays exponentially.
 */
#include <cmath>

#include "devsim/scenario.h"

namespace devsim {

double Drift::at(double value, double minutes) const
{
    double v = value + perMinute * minutes;
    if (settleMinutes > 0.0) v += startOffset * std::exp(-minutes / settleMinutes);
    return v;
}

}  // namespace devsim
