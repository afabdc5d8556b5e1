/*
 * Checks protocolRequestOf, which turns an operator's PointList and an information text into a
 * ProtocolRequest. recorded builds a Point whose channel 2 carries every field a ChannelSnapshot
 * copies. The first test appends three such points, ticked, unticked and ticked, and compares the
 * two that should arrive field by field. The second passes an empty list to isolate the KTPR flag
 * and the additional information.
 */
#include <gtest/gtest.h>

#include "core/report/protocol_request_builder.h"

namespace workstation::report {
namespace {

// Only channels[2] is filled, so channel 0 stays off and the test can tell a copied channel from a
// default one.
Point recorded(const QString& name, double tref, int refIndex, const QString& serial, double value)
{
    Point point(name);
    point.tref = tref;
    point.refIndex = refIndex;
    ChannelResult& channel = point.channels[2];
    channel.on = true;
    channel.selected = true;
    channel.sensorType = SensorRtd4Wire;
    channel.designation = QStringLiteral("ТС-1");
    channel.serial = serial;
    channel.nshIndex = 3;
    channel.classIndex = 1;
    channel.tmin = QStringLiteral("-50");
    channel.tmax = QStringLiteral("200");
    channel.length = QStringLiteral("120");
    channel.value = value;
    return point;
}

TEST(ProtocolRequestOf, CopiesOnlyTheTickedPointsInListOrder)
{
    PointList points;
    // The second argument of append is the tick: point "2" is unticked, so request.points[1] must
    // be point "3", with tref 100 and refIndex 2.
    points.append(recorded(QStringLiteral("1"), 0.01, -1, QStringLiteral("A1"), 100.01), true);
    points.append(recorded(QStringLiteral("2"), 50.0, 0, QStringLiteral("A2"), 119.4), false);
    points.append(recorded(QStringLiteral("3"), 100.0, 2, QStringLiteral("A3"), 138.5), true);

    const ProtocolRequest request = protocolRequestOf(points, {});

    ASSERT_EQ(request.points.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(request.points[0].tref), 0.01);
    EXPECT_EQ(request.points[0].refIndex, -1);
    EXPECT_DOUBLE_EQ(static_cast<double>(request.points[1].tref), 100.0);
    EXPECT_EQ(request.points[1].refIndex, 2);
    const ChannelSnapshot& channel = request.points[1].channels[2];
    EXPECT_TRUE(channel.on);
    EXPECT_TRUE(channel.selected);
    EXPECT_EQ(channel.sensorType, SensorRtd4Wire);
    EXPECT_EQ(channel.designation, QStringLiteral("ТС-1"));
    EXPECT_EQ(channel.serial, QStringLiteral("A3"));
    EXPECT_EQ(channel.nshIndex, 3);
    EXPECT_EQ(channel.classIndex, 1);
    EXPECT_EQ(channel.tmin, QStringLiteral("-50"));
    EXPECT_EQ(channel.tmax, QStringLiteral("200"));
    EXPECT_EQ(channel.length, QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(static_cast<double>(channel.value), 138.5);
    EXPECT_FALSE(request.points[1].channels[0].on);
}

TEST(ProtocolRequestOf, CarriesTheKtprBoxAndTheAdditionalInformation)
{
    PointList points;
    points.protocolKtpr = true;

    const ProtocolRequest request = protocolRequestOf(points, QStringLiteral("|Партия 5|Заказ 12|"));

    EXPECT_TRUE(request.points.empty());
    EXPECT_TRUE(request.ktpr);
    EXPECT_EQ(request.additionalInfo, QStringLiteral("|Партия 5|Заказ 12|"));
    // A default PointList must give false, so the true above comes from protocolKtpr.
    EXPECT_FALSE(protocolRequestOf(PointList{}, {}).ktpr);
}

}  // namespace
}  // namespace workstation::report
