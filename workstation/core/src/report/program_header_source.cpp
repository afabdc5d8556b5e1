/*
 * Builds the protocol header from the program settings, the clock's current time and the
 * configured reference thermometers, each copied into a ReferenceThermometer, with the caller's
 * reference indices passed along.
 */
#include "core/report/program_header_source.h"

namespace workstation::report {

ProtocolHeader ProgramHeaderSource::build(const std::vector<int>& referenceIndices)
{
    QList<ReferenceThermometer> thermometers;
    for (int k = 0; k < thermometers_.count(); ++k) {
        const Thermometer& t = thermometers_.at(k);
        thermometers.append({t.name, t.typeName, t.number, t.grade});
    }
    return buildProtocolHeader(headerFieldsOf(settings_), thermometers,
                               QList<int>(referenceIndices.begin(), referenceIndices.end()), clock_.now());
}

}  // namespace workstation::report
