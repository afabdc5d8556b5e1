#pragma once
// Which protocol the ticked points and marked transducers make, or why they make none.
#include <QString>

#include <optional>
#include <vector>

#include "core/report/protocol_frame.h"
#include "core/report/protocol_input.h"

namespace workstation::report {

struct Selection {
    ProtocolKind kind = ProtocolKind::Resistance;
    std::vector<int> channels;  // positions 0..15 of the transducers, from the first point
};

// The selection, or the message that refuses it. With "КТПР" ticked the kind is Ktpr once the
// pair passes its checks; the dialog comes after.
struct SelectionResult {
    std::optional<Selection> selection;
    QString message;
};

SelectionResult selectProtocol(const ProtocolRequest& request);

// The distinct reference indices of the points in order of first appearance.
std::vector<int> referenceList(const std::vector<PointSnapshot>& points);

// "resistance", "ktpr", "thermocouple", "current": the template's and the saved file's base name.
QString kindName(ProtocolKind kind);

}  // namespace workstation::report
