#pragma once
// Lines and areas cut to a rectangle, so that a picture shows nothing outside the painter's clip
// whatever program reads it.
#include <vector>

namespace platform::wmf {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Edges included.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The parts of a polyline inside the rectangle, each a polyline of at least two points; a line
// that leaves and comes back gives two parts.
std::vector<std::vector<Point>> clipPolyline(const std::vector<Point>& line, const ClipRect& clip);

// The part of a closed area inside the rectangle, as a closed area (empty when none is inside).
std::vector<Point> clipPolygon(const std::vector<Point>& area, const ClipRect& clip);

}  // namespace platform::wmf
