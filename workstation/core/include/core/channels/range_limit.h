#pragma once
// Tmin and Tmax of a channel, kept as the operator typed them. The channel table's check, a run and
// the protocols read them here alike, so that a range one of them takes every other takes too.
#include <QString>

#include <optional>

namespace workstation::range_limit {

// Nothing or blanks only: no limit given.
bool isEmpty(const QString& text);

// The limit: surrounding blanks ignored, "." or "," as the decimal mark, an optional exponent, and
// no farther than the device carries a number; nothing for an empty text or any other.
std::optional<double> valueOf(const QString& text);

// A number, but one the device carries no number as large as: refused for that, not as no number.
bool isBeyondDevice(const QString& text);

}  // namespace workstation::range_limit
