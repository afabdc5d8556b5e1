#pragma once
// The device's internal resistance thermometer, whose resistance ratio W = R / R0 the library
// turns into the device temperature with a fixed polynomial.
namespace devsim {

// The W at which that polynomial gives `celsius` (-50 to 150 degrees Celsius).
double internalResistanceRatio(double celsius);

}  // namespace devsim
