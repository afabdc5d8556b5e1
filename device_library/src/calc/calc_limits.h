#pragma once
// The argument and result checks that the direct and the reverse calculation share. Every check
// accepts only finite values, so NaN and infinities are refused wherever a limit applies.
#include <cstdint>
#include <span>

namespace vesk::calc {

// x is finite and lo <= x <= hi.
bool within(long double x, long double lo, long double hi);

// The temperatures of the output range's ends: each inside (-275, 9999), rising by at least 1e-10.
bool validRange(long double lo, long double hi);

// The signal limits by code: ohm, mV or mA. Code 0 and the codes above 51 have none.
bool withinSignalLimits(uint8_t code, long double signal);

// -273 to 4000 degrees Celsius.
bool withinTemperatureLimits(long double t);

enum class Direction { Direct, Reverse };

// The thermometer's own coefficients of codes 34 to 51: enough of them, each within +-1e10.
// The direct calculation of codes 49 and 50 looks at the six it uses only. Other codes take none.
bool validCoefficients(uint8_t code, std::span<const long double> c, Direction direction);

}  // namespace vesk::calc
