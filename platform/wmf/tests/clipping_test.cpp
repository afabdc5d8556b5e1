/*
 * Checks clipPolyline on parametrised cases against one rectangle, comparing the parts point for
 * point. Two tests check clipPolygon. PrintTo makes gtest print Points in failure messages.
 */
#include <gtest/gtest.h>

#include "platform/wmf/clipping.h"

namespace platform::wmf {

// gtest finds PrintTo through argument-dependent lookup, so it has to live in Point's own
// namespace, outside the anonymous one.
void PrintTo(const Point& p, std::ostream* out)
{
    *out << '(' << p.x << ',' << p.y << ')';
}

namespace {

using Line = std::vector<Point>;
// The edges are included: x runs from 10 to 110 and y from 20 to 80.
const ClipRect kPlot{10, 20, 110, 80};

struct PolylineCase {
    const char* name;
    Line line;
    std::vector<Line> parts;
};

class PolylineClipping : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(PolylineClipping, KeepsOnlyWhatLiesInside)
{
    EXPECT_EQ(clipPolyline(GetParam().line, kPlot), GetParam().parts);
}

// Each case's name becomes its test name, so names must be unique identifiers. In
// DiagonalThroughTheCorner, the line enters the top at t = 0.125, giving (15,20), and leaves the
// bottom at t = 0.875, giving (105,80).
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineClipping,
    ::testing::Values(PolylineCase{"Inside", {{20, 30}, {50, 40}, {100, 70}}, {{{20, 30}, {50, 40}, {100, 70}}}},
                      PolylineCase{"RunsPastTheRightEdge", {{60, 50}, {160, 50}}, {{{60, 50}, {110, 50}}}},
                      PolylineCase{"ComesInFromTheLeft", {{-90, 30}, {10, 40}, {60, 40}}, {{{10, 40}, {60, 40}}}},
                      PolylineCase{"DiagonalThroughTheCorner", {{0, 10}, {120, 90}}, {{{15, 20}, {105, 80}}}},
                      PolylineCase{"LeavesAndComesBack",
                                   {{20, 50}, {60, 0}, {100, 50}},
                                   {{{20, 50}, {44, 20}}, {{76, 20}, {100, 50}}}},
                      PolylineCase{"WhollyOutside", {{0, 0}, {200, 0}, {200, 200}}, {}},
                      PolylineCase{"FarBeyondSixteenBits", {{60, 50}, {1000000, 50}}, {{{60, 50}, {110, 50}}}},
                      PolylineCase{"AlongTheEdge", {{10, 20}, {110, 20}}, {{{10, 20}, {110, 20}}}}),
    [](const ::testing::TestParamInfo<PolylineCase>& param) { return std::string(param.param.name); });

TEST(PolygonClipping, AnAreaOverTheEdgeIsCutAtIt)
{
    // Only the right edge is crossed, so the two far vertices move to x = 110.
    const Line cut = clipPolygon({{60, 50}, {200, 50}, {200, 70}, {60, 70}}, kPlot);
    EXPECT_EQ(cut, (Line{{60, 50}, {110, 50}, {110, 70}, {60, 70}}));
    // Every kept vertex must lie inside kPlot, edges included.
    for (const Point& p : cut)
        EXPECT_TRUE(kPlot.contains(p));
}

TEST(PolygonClipping, AnAreaOutsideLeavesNothing)
{
    EXPECT_TRUE(clipPolygon({{200, 200}, {300, 200}, {300, 300}}, kPlot).empty());
}

}  // namespace
}  // namespace platform::wmf
