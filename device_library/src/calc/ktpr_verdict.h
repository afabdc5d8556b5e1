#pragma once
// The verdict on a matched pair of resistance thermometers for temperature-difference measurement
// (a KTPR pair): each thermometer judged as a single one, and the pair's difference error checked
// against the permitted error of every row of operating conditions.
#include <cstdint>
#include <span>

#include "calc/verdict.h"

namespace vesk::calc {

struct KtprRequest {
    uint8_t count = 0;  // points: 2 or 3
    uint8_t code = 0;   // characteristic of both thermometers, 1 to 17
    uint8_t class1 = 0;
    uint8_t class2 = 0;
    bool percent = false;  // errors in percent of dT instead of degrees Celsius
    long double cableR = 0.0L;
};

// One row per element: the hot thermometer's temperature, the difference to the cold one, the
// permitted error; `errors` receives the pair's error per row. All four of the same length.
struct KtprRows {
    std::span<const long double> tx;
    std::span<const long double> dT;
    std::span<const long double> permitted;
    std::span<long double> errors;
};

// `points` holds (R1, R2, t) per point and loses the cable resistance from R1 and R2 in place;
// `results` receives 6 values per thermometer (those of ResistanceAssessment) and is otherwise 0.
// VESK_ERR_BAD_ARGUMENT for a code outside 1 to 17, with nothing written.
Verdict ktprVerdict(const KtprRequest& request, std::span<long double> points, std::span<long double> results,
                    const KtprRows& rows);

}  // namespace vesk::calc
