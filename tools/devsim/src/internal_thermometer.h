#pragma once
// The device's internal resistance thermometer, whose resistance ratio W = R / R0 the library
// turns into the device temperature with a fixed polynomial.
namespace devsim {

// The W at which that polynomial gives `celsius`.
double internalResistanceRatio(double celsius);

}  // namespace devsim
