#pragma once
// The published standard characteristics, written out independently of the library, against which
// its table is checked: ITS-90 thermocouple reference functions, the Callendar-Van Dusen platinum
// characteristics, the nickel and copper characteristics, the ITS-90 reference functions of a
// standard platinum resistance thermometer.

namespace standard {

// Thermo-emf in mV at t in degrees Celsius.
long double typeK(long double t);
long double typeJ(long double t);
long double typeT(long double t);
long double typeN(long double t);
long double typeE(long double t);
long double typeR(long double t);
long double typeS(long double t);
long double typeB(long double t);

// R/R0 at t in degrees Celsius.
long double platinum385(long double t);  // alpha 0.00385
long double platinum391(long double t);  // alpha 0.00391
long double platinumP(
    long double t);  // alpha 0.00391, the earlier coefficients A 3.9692e-3, B -5.829e-7, C -4.3303e-12
long double nickel617(long double t);  // alpha 0.00617
long double copper428(long double t);  // alpha 0.00428
long double copper426(long double t);  // alpha 0.00426

// ITS-90 reference ratio Wr at t in degrees Celsius (C function above 0.01, A function below).
long double its90Wr(long double t);
// Its inverse, by bisection between -259.35 and 961.78 degrees Celsius.
long double its90TemperatureOfWr(long double wr);

}  // namespace standard
