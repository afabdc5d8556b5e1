#include "calc/code_group.h"

namespace vesk::calc {

CodeGroup codeGroup(uint8_t code)
{
    if (code == 0 || code > 52) return CodeGroup::Refused;
    if (code <= 33) return CodeGroup::Table;
    if (code == 34) return CodeGroup::OwnResistancePolynomial;
    if (code == 35) return CodeGroup::Its90;
    if (code <= 48) return CodeGroup::OwnThermocouplePolynomial;
    if (code <= 50) return CodeGroup::ThreePointThermocouple;
    if (code == 51) return CodeGroup::OwnCurrentRange;
    return CodeGroup::Zero;
}

}  // namespace vesk::calc
