#pragma once
// The characteristic codes by name and the groups they fall in: by its record of the table, by
// the thermometer's own coefficients in one of five ways, to 0, or not at all. The calculations
// and the measured-value conversion tell codes apart only through these.
#include <cstdint>

namespace vesk::calc {

namespace code {
inline constexpr uint8_t kFirstResistance = 1;
inline constexpr uint8_t kPt100 = 15;
inline constexpr uint8_t kLastResistance = 17;
inline constexpr uint8_t kFirstThermocouple = 18;
inline constexpr uint8_t kTypeS = 24;
inline constexpr uint8_t kLastThermocouple = 29;
inline constexpr uint8_t kFirstCurrentOutput = 30;
inline constexpr uint8_t kLastCurrentOutput = 32;
inline constexpr uint8_t kVoltageOutput = 33;  // the last code of the table
inline constexpr uint8_t kPolynomialResistance = 34;
inline constexpr uint8_t kIts90 = 35;
inline constexpr uint8_t kThermocoupleWithoutJunction = 36;
inline constexpr uint8_t kFirstCompensatedThermocouple = 37;
inline constexpr uint8_t kLastCompensatedThermocouple = 48;
inline constexpr uint8_t kThreePointThermocouple = 49;
inline constexpr uint8_t kThreePointWithJunction = 50;
inline constexpr uint8_t kReferenceCurrentOutput = 51;
inline constexpr uint8_t kZero = 52;
// Codes 37..48 compensate their cold junction with thermocouple code - 19 (18..29).
inline constexpr uint8_t kCompensationOffset = 19;
}  // namespace code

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

// Kinds of table records.
constexpr bool isResistance(uint8_t c)
{
    return c >= code::kFirstResistance && c <= code::kLastResistance;
}
constexpr bool isThermocouple(uint8_t c)
{
    return c >= code::kFirstThermocouple && c <= code::kLastThermocouple;
}
constexpr bool isCurrentOutput(uint8_t c)
{
    return c >= code::kFirstCurrentOutput && c <= code::kLastCurrentOutput;
}

}  // namespace vesk::calc
