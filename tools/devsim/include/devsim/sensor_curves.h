#pragma once
// Standard sensor curves for scenarios. The simulator's own physics: the library's tables are
// what is being tested against them.
#include "devsim/scenario.h"

namespace devsim {

// Callendar-Van Dusen: R0 (1 + A t + B t^2), below 0 degrees plus R0 C (t - 100) t^3.
// The defaults are the industrial platinum coefficients (alpha 0.00385).
ResistanceCurve platinumCurve(double r0, double a = 3.9083e-3, double b = -5.775e-7, double c = -4.183e-12);

// R0 (1 + alpha t), as copper thermometers are near enough.
ResistanceCurve linearCurve(double r0, double alpha);

// A fixed resistor: the same resistance at any temperature.
ResistanceCurve fixedResistor(double ohm);

// Type K thermocouple reference function (-270 to 1372 degrees Celsius).
EmfCurve typeKCurve();

}  // namespace devsim
