#pragma once
// How a characteristic code converts: by its record of the table, by the thermometer's own
// coefficients in one of five ways, to 0, or not at all.
#include <cstdint>

namespace vesk::calc {

enum class CodeGroup {
    Refused,                    // 0 and above 52
    Table,                      // 1 to 33
    OwnResistancePolynomial,    // 34
    Its90,                      // 35
    OwnThermocouplePolynomial,  // 36 to 48
    ThreePointThermocouple,     // 49, 50
    OwnCurrentRange,            // 51
    Zero                        // 52
};

CodeGroup codeGroup(uint8_t code);

}  // namespace vesk::calc
