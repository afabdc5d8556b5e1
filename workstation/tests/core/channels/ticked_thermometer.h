#pragma once
// A reference thermometer in the library, ticked into the list of channel types.
#include "core/program/program_state.h"

namespace workstation {

// Its resistor is "150 Ом", its current "1.0 мА", its cable "07"; gives its position.
inline int tickThermometer(ProgramState& state, const QString& name, int kind)
{
    const int p = state.thermometers.insert(state.thermometers.count());
    Thermometer& t = state.thermometers.at(p);
    t.name = name;
    t.kind = kind;
    t.refResistor = 1;
    t.measCurrent = 3;
    t.cable = QStringLiteral("07");
    t.ticked = true;
    state.lists.rebuildChanTypeList(state.thermometers.tickedNames());
    return p;
}

}  // namespace workstation
