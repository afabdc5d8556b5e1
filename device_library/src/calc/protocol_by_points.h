#pragma once
// The verdict on one transducer from its verification points: a resistance thermometer (codes 1 to
// 17) from two points by R0 and W100, a thermocouple (18 to 29) or a current output (30 to 32)
// from two or more points by its deviation at each.
#include <cstdint>
#include <span>

#include "calc/verdict.h"

namespace vesk::calc {

// `points` holds (signal, reference temperature) per point. `results` receives, in place:
// resistance thermometers the six values of ResistanceAssessment; thermocouples per point the
// deviation in degrees Celsius and the requested class's tolerance there (kNoValue when undefined);
// current outputs per point the reduced error and the requested class's limit, both in percent.
// Entries beyond those keep their values. `rangeLo`, `rangeHi`: the temperatures of a current
// output's range ends. VESK_ERR_BAD_ARGUMENT for another code, with nothing written.
Verdict protocolByPoints(uint8_t count, uint8_t code, uint8_t requestedClass, long double rangeLo, long double rangeHi,
                         std::span<const long double> points, std::span<long double> results);

}  // namespace vesk::calc
