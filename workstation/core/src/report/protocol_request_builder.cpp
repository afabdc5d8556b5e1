/*
 * Builds a ProtocolRequest from the ticked points of a PointList, turning each point and its
 * channels into snapshot structs, and adds the KTPR flag and the additional info text.
 */
#include "core/report/protocol_request_builder.h"

#include <algorithm>

namespace workstation::report {
namespace {

ChannelSnapshot snapshotOf(const ChannelResult& channel)
{
    return {channel.on,     channel.selected, channel.sensorType, channel.designation,
            channel.serial, channel.nshIndex, channel.classIndex, channel.tmin,
            channel.tmax,   channel.length,   channel.value};
}

PointSnapshot snapshotOf(const Point& point)
{
    PointSnapshot snapshot;
    snapshot.tref = point.tref;
    snapshot.refIndex = point.refIndex;
    // Only as many channels as both containers hold are converted; any further snapshot channels
    // keep the values a fresh PointSnapshot starts with.
    const std::size_t count = std::min(point.channels.size(), snapshot.channels.size());
    for (std::size_t c = 0; c < count; ++c)
        snapshot.channels[c] = snapshotOf(point.channels[c]);
    return snapshot;
}

}  // namespace

ProtocolRequest protocolRequestOf(const PointList& points, const QString& additionalInfo)
{
    ProtocolRequest request;
    for (int k = 0; k < points.count(); ++k) {
        // Unticked points are skipped and the ticked ones keep their order, so an index into
        // request.points need not match the index in the list.
        if (points.ticked(k)) request.points.push_back(snapshotOf(points.at(k)));
    }
    request.ktpr = points.protocolKtpr;
    request.additionalInfo = additionalInfo;
    return request;
}

}  // namespace workstation::report
