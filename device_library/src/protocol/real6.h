#pragma once
// Real6, the 6-byte real in which values cross the library boundary, to and from long double.
#include <optional>

#include "vesk.h"

namespace vesk::device {

// The nearest Real6 (ties to even). Values below the smallest Real6 magnitude (2^-128) become 0;
// NaN, infinities and values beyond the largest Real6 (just under 2^127) have no Real6: nullopt.
std::optional<Real6> encodeReal6(long double value);

// Exact: every Real6 is a long double.
long double decodeReal6(const Real6& value);

// The value as a Real6 would hold it: intermediate results that are kept as Real6 between
// steps of a calculation. nullopt where encodeReal6 has no Real6.
std::optional<long double> roundedToReal6(long double value);

}  // namespace vesk::device
