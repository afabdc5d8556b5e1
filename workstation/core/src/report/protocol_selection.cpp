/*
 * Decides which protocol kind a request gets, or why it gets none. selectProtocol takes the
 * channels that are on and selected in the first point, requires their sensor types to fit, maps
 * the first type to a ProtocolKind, then checks the point and transducer counts for that kind, or
 * the KTPR rules when request.ktpr is set. A refusal returns no selection and a message; a success
 * returns the channel indices and kind with an empty message.
 */
#include "core/report/protocol_selection.h"

#include <algorithm>

#include "core/report/protocol_messages.h"

namespace workstation::report {
namespace {

bool isResistance(int type)
{
    return type == SensorRtd3Wire || type == SensorRtd4Wire;
}

bool isThermocouple(int type)
{
    return type == SensorThermocouple || type == SensorThermocoupleNoJunction;
}

// Types fit when equal, when both are resistance (3- or 4-wire) or when both are thermocouples.
bool fit(int a, int b)
{
    return a == b || (isResistance(a) && isResistance(b)) || (isThermocouple(a) && isThermocouple(b));
}

SelectionResult refuse(const QString& message)
{
    return {std::nullopt, message};
}

// The transducer count of a kind that writes one table column per transducer: at most four
// fit the template's table and columns D to G.
QString countMessage(ProtocolKind kind, int p, int c)
{
    // Resistance needs exactly two points and one to four transducers; Thermocouple and Current
    // need two or more points and at most four. Ktpr returns nothing here because ktprMessage
    // checks it.
    switch (kind) {
    case ProtocolKind::Resistance:
        if (p == 0) return messages::kNoPoints;
        if (p != 2) return messages::kTwoPoints;
        return c >= 1 && c <= 4 ? QString() : messages::kTransducerCount;
    case ProtocolKind::Thermocouple:
    case ProtocolKind::Current:
        if (p < 2) return messages::kTwoOrMorePoints;
        return c <= 4 ? QString() : messages::kTransducerCount;
    case ProtocolKind::Ktpr: break;
    }
    return {};
}

// The checks run in this order: kind, point count, transducer count, then NSH. The NSH comparison
// reads only the first point, and indexing channels[0] and channels[1] relies on the size check
// just before it.
QString ktprMessage(const ProtocolRequest& request, ProtocolKind kind, const std::vector<int>& channels)
{
    const int p = static_cast<int>(request.points.size());
    if (kind != ProtocolKind::Resistance) return messages::kKtprOnlyResistance;
    if (p != 2 && p != 3) return messages::kKtprPointCount;
    if (channels.size() != 2) return messages::kKtprTransducerCount;
    const auto& first = request.points[0].channels;
    if (first[channels[0]].nshIndex != first[channels[1]].nshIndex) return messages::kKtprDifferentNsh;
    return {};
}

}  // namespace

SelectionResult selectProtocol(const ProtocolRequest& request)
{
    Selection selection;
    std::vector<int> types;
    if (!request.points.empty()) {
        const auto& first = request.points[0].channels;
        for (int i = 0; i < kChannelCount; ++i) {
            if (first[i].on && first[i].selected) {
                selection.channels.push_back(i);
                types.push_back(first[i].sensorType);
            }
        }
    }
    // fit splits types into classes that do not overlap, so checking neighbours is enough: if A
    // fits B and B fits C, then A fits C.
    for (std::size_t k = 0; k + 1 < types.size(); ++k) {
        if (!fit(types[k], types[k + 1])) return refuse(messages::kDifferentTypes);
    }
    // With no selected channel the type counts as resistance. With two points, countMessage then
    // refuses with kTransducerCount because the count is zero; under KTPR ktprMessage refuses with
    // kKtprTransducerCount.
    const int type = types.empty() ? SensorRtd3Wire : types.front();
    if (type == SensorVoltage) return refuse(messages::kVoltageOutput);
    ProtocolKind kind = ProtocolKind::Resistance;
    if (isThermocouple(type)) kind = ProtocolKind::Thermocouple;
    if (type == SensorCurrent) kind = ProtocolKind::Current;

    // KTPR is checked before the general SensorNone refusal, so a type of SensorNone gets
    // kKtprOnlyResistance here, not kNoSensorType. Otherwise SensorNone would pass as Resistance,
    // which is why it is caught explicitly in both paths.
    if (request.ktpr) {
        QString message =
            type == SensorNone ? messages::kKtprOnlyResistance : ktprMessage(request, kind, selection.channels);
        if (!message.isEmpty()) return refuse(message);
        selection.kind = ProtocolKind::Ktpr;
        return {selection, {}};
    }
    if (type == SensorNone) return refuse(messages::kNoSensorType);
    QString message = countMessage(kind, static_cast<int>(request.points.size()), static_cast<int>(types.size()));
    if (!message.isEmpty()) return refuse(message);
    selection.kind = kind;
    return {selection, {}};
}

// Gives the distinct refIndex values in the order they first appear: points with 2, 0, 2, 1 give
// 2, 0, 1.
std::vector<int> referenceList(const std::vector<PointSnapshot>& points)
{
    std::vector<int> list;
    for (const PointSnapshot& point : points) {
        if (std::find(list.begin(), list.end(), point.refIndex) == list.end()) list.push_back(point.refIndex);
    }
    return list;
}

// Lowercase ASCII names, one per kind; a value outside the enumerators gives an empty string.
QString kindName(ProtocolKind kind)
{
    switch (kind) {
    case ProtocolKind::Resistance: return QStringLiteral("resistance");
    case ProtocolKind::Ktpr: return QStringLiteral("ktpr");
    case ProtocolKind::Thermocouple: return QStringLiteral("thermocouple");
    case ProtocolKind::Current: return QStringLiteral("current");
    }
    return {};
}

}  // namespace workstation::report
