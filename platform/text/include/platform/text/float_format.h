#pragma once
// Number texts of files, grids and sheets; "." always, never the locale's separator.
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The shortest text of at most `significant` digits (1 to 18) that names v rounded to that many
// digits: fixed notation for magnitudes from 1E-5 up to below 10^significant (1E15 for 15),
// otherwise mantissa, "E" and exponent with "-" only when negative ("1E-6", "1.5E20");
// no trailing zeros; zero is "0". Where rounding would pass the largest long double the digits
// are cut instead, so that every finite value's text reads back through parseFloat.
// Infinity and NaN give "INF", "-INF" and "NAN", which parseFloat refuses.
std::string formatGeneral(long double v, int significant = 15);

// Fixed notation with exactly `digits` decimals (0 to 18) after rounding v to `precision`
// significant digits (1 to 18): formatFixed(1.23456789, 3, 5) is "1.23000". A value with more
// digits before the point than `precision` is written as formatGeneral(v, precision) instead.
// A value that rounds to zero has no minus sign. The class library's "%.Nf" is
// formatFixed(v, 18, N).
std::string formatFixed(long double v, int precision, int digits);

// Strict reading: optional blanks before and after, one optional sign, digits with at most one
// ".", at least one digit, an optional exponent "E"/"e" with optional sign and digits.
// No comma, no infinity or NaN names, no hexadecimal, nothing else. A value beyond the largest
// long double fails; one below the smallest normal reads as the nearest subnormal or zero.
std::optional<long double> parseFloat(std::string_view text);

}  // namespace platform::text
