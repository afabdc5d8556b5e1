/*
 * Maps a characteristic code onto its group through a chain of rising upper bounds, so each test
 * relies on the ones before it. For example, code 40 passes the table and both single codes and
 * lands in the own thermocouple polynomial group.
 */
#include "calc/code_group.h"

namespace vesk::calc {

CodeGroup codeGroup(uint8_t c)
{
    if (c < code::kFirstResistance || c > code::kZero) return CodeGroup::Refused;
    if (c <= code::kVoltageOutput) return CodeGroup::Table;
    if (c == code::kPolynomialResistance) return CodeGroup::OwnResistancePolynomial;
    if (c == code::kIts90) return CodeGroup::Its90;
    if (c <= code::kLastCompensatedThermocouple) return CodeGroup::OwnThermocouplePolynomial;
    if (c <= code::kThreePointWithJunction) return CodeGroup::ThreePointThermocouple;
    if (c == code::kReferenceCurrentOutput) return CodeGroup::OwnCurrentRange;
    return CodeGroup::Zero;
}

}  // namespace vesk::calc
