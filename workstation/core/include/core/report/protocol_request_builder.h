#pragma once
// What "Протокол" hands to the protocol command: a copy of the ticked points and the texts
// around them, taken on the GUI thread.
#include <QString>

#include "core/points/point_list.h"
#include "core/report/protocol_input.h"

namespace workstation::report {

// The ticked points in list order, the "КТПР" box and the additional information ("|line|line|").
ProtocolRequest protocolRequestOf(const PointList& points, const QString& additionalInfo);

}  // namespace workstation::report
