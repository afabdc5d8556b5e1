/*
 * Cuts integer geometry to an inclusive rectangle. clipPolyline runs each segment through
 * clipSegment and joins the surviving pieces into parts. A new part starts when a piece does not
 * begin where the last one ended, and a part ends when a piece is cut short. clipPolygon passes
 * the vertex ring through keepInside four times, once each for left, right, top and bottom, with
 * each pass feeding the next. crossX and crossY supply the crossing points. Every cut point is
 * rounded to the nearest integer by at().
 */
#include "platform/wmf/clipping.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace platform::wmf {
namespace {

struct Segment {
    Point from;
    Point to;
};

Point at(Point a, Point b, double t)
{
    // t is the fraction of the way from a to b; for example, t = 0.125 along (0,10)-(120,90) gives
    // (15,20).
    return {static_cast<int>(std::lround(a.x + t * (b.x - a.x))), static_cast<int>(std::lround(a.y + t * (b.y - a.y)))};
}

// Liang-Barsky: the part of a to b inside the rectangle, if any.
std::optional<Segment> clipSegment(Point a, Point b, const ClipRect& clip)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0.0;
    double leave = 1.0;
    // Each pair is p, the rate at which the line approaches an edge, and q, the distance from a to
    // that edge. A negative p means the line enters across that edge; a positive p means it
    // leaves.
    const std::pair<double, double> edges[] = {
        {-dx, a.x - clip.left}, {dx, clip.right - a.x}, {-dy, a.y - clip.top}, {dy, clip.bottom - a.y}};
    for (const auto& [p, q] : edges) {
        if (p == 0.0) {
            // A segment parallel to an edge and outside it has no part inside.
            if (q < 0.0) return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        // Once the entry comes after the exit, nothing is left. For (20,50)-(60,0), the top edge
        // gives leave = 30/50 = 0.6, which is the point (44,20).
        if (enter > leave) return std::nullopt;
    }
    // at() is used only where the segment was actually cut, so uncut end points stay exact.
    return Segment{enter > 0.0 ? at(a, b, enter) : a, leave < 1.0 ? at(a, b, leave) : b};
}

// One step of Sutherland-Hodgman: the area on the inner side of one edge.
std::vector<Point> keepInside(const std::vector<Point>& area, const std::function<bool(Point)>& inside,
                              const std::function<Point(Point, Point)>& crossing)
{
    std::vector<Point> kept;
    for (std::size_t i = 0; i < area.size(); ++i) {
        const Point current = area[i];
        // For i = 0, previous is the last vertex, which closes the ring.
        const Point previous = area[(i + area.size() - 1) % area.size()];
        if (inside(current)) {
            // Coming in from outside, the crossing goes first and then the vertex. Going out adds
            // only the crossing, and a step that stays outside adds nothing.
            if (!inside(previous)) kept.push_back(crossing(previous, current));
            kept.push_back(current);
        } else if (inside(previous)) {
            kept.push_back(crossing(previous, current));
        }
    }
    return kept;
}

Point crossX(Point a, Point b, int x)
{
    // This is called only when a and b lie on opposite sides of x, so b.x never equals a.x. crossY
    // relies on the same rule for y.
    return at(a, b, static_cast<double>(x - a.x) / (b.x - a.x));
}

Point crossY(Point a, Point b, int y)
{
    return at(a, b, static_cast<double>(y - a.y) / (b.y - a.y));
}

// A part of one point (a line touching the rectangle at a corner) draws nothing.
void flush(std::vector<Point>& part, std::vector<std::vector<Point>>& parts)
{
    if (part.size() >= 2) parts.push_back(std::move(part));
    // clear() after the move leaves part as a usable empty vector.
    part.clear();
}

}  // namespace

std::vector<std::vector<Point>> clipPolyline(const std::vector<Point>& line, const ClipRect& clip)
{
    std::vector<std::vector<Point>> parts;
    std::vector<Point> part;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const std::optional<Segment> inside = clipSegment(line[i], line[i + 1], clip);
        if (!inside) continue;
        // A piece that does not start where the part ended means the line went outside and came
        // back, so a new part begins.
        if (part.empty() || !(part.back() == inside->from)) {
            flush(part, parts);
            part = {inside->from};
        }
        // A zero-length piece adds no duplicate point.
        if (!(part.back() == inside->to)) part.push_back(inside->to);
        // A segment cut at its end leaves the rectangle there: the part ends.
        if (!(inside->to == line[i + 1])) flush(part, parts);
    }
    flush(part, parts);
    return parts;
}

std::vector<Point> clipPolygon(const std::vector<Point>& area, const ClipRect& clip)
{
    std::vector<Point> kept = area;
    kept = keepInside(
        kept, [&](Point p) { return p.x >= clip.left; }, [&](Point a, Point b) { return crossX(a, b, clip.left); });
    kept = keepInside(
        kept, [&](Point p) { return p.x <= clip.right; }, [&](Point a, Point b) { return crossX(a, b, clip.right); });
    kept = keepInside(
        kept, [&](Point p) { return p.y >= clip.top; }, [&](Point a, Point b) { return crossY(a, b, clip.top); });
    kept = keepInside(
        kept, [&](Point p) { return p.y <= clip.bottom; }, [&](Point a, Point b) { return crossY(a, b, clip.bottom); });
    // Fewer than three vertices enclose nothing, so the result is empty.
    return kept.size() >= 3 ? kept : std::vector<Point>{};
}

}  // namespace platform::wmf
