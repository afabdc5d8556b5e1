#pragma once
// What is wired to one input channel of the simulated device, and how its quantity moves in time.
#include <functional>
#include <variant>

namespace devsim {

// Resistance in ohm at a temperature in degrees Celsius.
using ResistanceCurve = std::function<double(double celsius)>;
// Thermo-emf in mV of a junction at a temperature in degrees Celsius, 0 mV at 0 degrees.
using EmfCurve = std::function<double(double celsius)>;

// Moves the scenario's main quantity (temperature, current or voltage) with simulated time t in
// minutes: value + perMinute * t + startOffset * exp(-t / settleMinutes). The last term is a
// sensor settling towards its value; it is left out when settleMinutes is 0.
struct Drift {
    double perMinute = 0.0;
    double startOffset = 0.0;
    double settleMinutes = 0.0;

    double at(double value, double minutes) const;
};

enum class Wiring { ThreeWire, FourWire };

// Input 0 carries the measuring current's drop over the sensor (three-wire: sensor and both
// leads), input 1 the drop over one lead.
struct ResistanceThermometer {
    double temperatureC = 0.0;
    ResistanceCurve resistance{};
    Wiring wiring = Wiring::FourWire;
    double leadOhm = 0.0;
    Drift drift{};
};

// Input 0 carries the thermo-emf between the hot junction and the cold junction at the device's
// terminals; input 1 the measuring current's drop over the terminals' Pt100 at coldJunctionC.
struct Thermocouple {
    double temperatureC = 0.0;
    EmfCurve emf{};
    double coldJunctionC = 20.0;
    Drift drift{};
};

// A unified current output whose current flows through its cable (with shunt); input 0 carries
// the drop over the cable, made by the output's current and the step's measuring current.
struct CurrentOutput {
    double milliAmp = 0.0;
    double cableOhm = 0.0;
    Drift drift{};
};

// Input 0 carries the voltage.
struct VoltageSource {
    double milliVolt = 0.0;
    Drift drift{};
};

// Nothing connected: both inputs read 0 V.
struct Unconnected {};

using Scenario = std::variant<Unconnected, ResistanceThermometer, Thermocouple, CurrentOutput, VoltageSource>;

}  // namespace devsim
