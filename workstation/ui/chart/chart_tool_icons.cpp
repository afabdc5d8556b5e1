/*
 * Draws each chart toolbar picture by hand on a 16-by-16 transparent pixmap and wraps it in an
 * icon. chartToolIcon sets up an antialiased painter and passes it to draw, which picks the
 * picture for the tool and calls the shape helpers. The helpers share the ink and accent colours.
 * Coordinates are pixels of the 16-pixel square, and 1-pixel lines sit on half-pixel positions so
 * that they fall on pixel centres.
 */
#include "chart/chart_tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace workstation::ui {
namespace {

// Side of the square pixmap in pixels; the letter rectangles in automatic also use it.
constexpr int kSide = 16;
const QColor kInk(40, 40, 40);
const QColor kAccent(0, 90, 180);

// A line from `from` to `to` with a filled head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kAccent, 1.5));
    p.drawLine(from, to);
    // The unit vector from `from` to `to`: from (6, 8) to (1.5, 8) the difference is (-4.5, 0),
    // its length 4.5, so along is (-1, 0).
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    // Along turned a quarter turn, so the head's base spreads evenly to both sides of the line.
    const QPointF across(-along.y(), along.x());
    QPainterPath head;
    // The tip lies one pixel past `to` and the base corners 3 pixels back and 3 to each side,
    // giving a head 4 long and 6 wide: with along (1, 0) and `to` (5, 8), the tip is (6, 8) and
    // the base corners are (2, 11) and (2, 5).
    head.moveTo(to + along);
    head.lineTo(to - 3 * along + 3 * across);
    head.lineTo(to - 3 * along - 3 * across);
    head.closeSubpath();
    p.fillPath(head, kAccent);
}

void triangle(QPainter& p, QPointF tip, QPointF baseA, QPointF baseB)
{
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(baseA);
    path.lineTo(baseB);
    path.closeSubpath();
    p.fillPath(path, kAccent);
}

// Two arrows meeting at the middle bar (inward) or leaving it (outward); along x or y.
void zoomArrows(QPainter& p, bool horizontal, bool inward)
{
    // Swaps the coordinates so that one set of numbers draws both orientations: along x when
    // horizontal, along y otherwise.
    const auto at = [horizontal](double along, double across) {
        return horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    p.setPen(QPen(kInk, 1));
    // Two 1-pixel lines at 7.5 and 8.5 make a 2-pixel middle bar from 3 to 13.
    p.drawLine(at(7.5, 3), at(7.5, 13));
    p.drawLine(at(8.5, 3), at(8.5, 13));
    // Inward arrows start at the edges and end beside the bar; outward ones start beside the bar
    // and end near the edges.
    if (inward) {
        arrow(p, at(0.5, 8), at(5, 8));
        arrow(p, at(15.5, 8), at(11, 8));
    } else {
        arrow(p, at(6, 8), at(1.5, 8));
        arrow(p, at(10, 8), at(14.5, 8));
    }
}

void axesWithLine(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(2.5, 1), QPointF(2.5, 13.5));
    p.drawLine(QPointF(2.5, 13.5), QPointF(15, 13.5));
    p.setPen(QPen(kAccent, 1.5));
    // The rising polyline stands for a plotted series above the axes.
    p.drawPolyline(QPolygonF({{4, 11}, {7, 6}, {10, 9}, {14, 3}}));
}

void automatic(QPainter& p, bool horizontal)
{
    // The painter's font is copied, so only the size and weight change for the letter.
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    if (horizontal) {
        // Horizontal: the letter sits in the top 10 pixels with arrows along the bottom row.
        // Vertical: the letter sits in the left 10 pixels with arrows down the right column.
        p.drawText(QRectF(0, 0, kSide, 10), Qt::AlignCenter, QStringLiteral("A"));
        arrow(p, QPointF(5, 13), QPointF(1.5, 13));
        arrow(p, QPointF(11, 13), QPointF(14.5, 13));
    } else {
        p.drawText(QRectF(0, 0, 10, kSide), Qt::AlignCenter, QStringLiteral("A"));
        arrow(p, QPointF(13, 5), QPointF(13, 1.5));
        arrow(p, QPointF(13, 11), QPointF(13, 14.5));
    }
}

void draw(QPainter& p, ChartTool tool)
{
    switch (tool) {
    case ChartTool::Clear:
        axesWithLine(p);
        // A red cross drawn over the axes.
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(6, 4), QPointF(14, 12));
        p.drawLine(QPointF(14, 4), QPointF(6, 12));
        break;
    case ChartTool::ThreeD:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 200, 235));
        p.drawRect(QRectF(1.5, 5.5, 9, 9));
        p.setBrush(Qt::NoBrush);
        // After the filled front face, the polyline draws the outer edges of the top and right
        // faces, from the front's top-left corner round to its bottom-right corner; the next line
        // joins the front's top-right corner to the back.
        p.drawPolyline(QPolygonF({{1.5, 5.5}, {5.5, 1.5}, {14.5, 1.5}, {14.5, 10.5}, {10.5, 14.5}}));
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 1.5));
        break;
    case ChartTool::Legend:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        // Three rows at y 4.5, 8 and 11.5, each with a coloured 2-pixel sample line and a thin ink
        // line for its text.
        for (int i = 0; i < 3; ++i) {
            const double y = 4.5 + 3.5 * i;
            p.setPen(QPen(i == 0 ? QColor(Qt::red) : i == 1 ? QColor(Qt::darkGreen) : QColor(Qt::blue), 2));
            p.drawLine(QPointF(3.5, y), QPointF(6.5, y));
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
        }
        break;
    case ChartTool::Print:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case ChartTool::Save:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kAccent);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    // The zoom-out tools take inward arrows and the zoom-in tools outward ones.
    case ChartTool::ZoomOutX: zoomArrows(p, true, true); break;
    case ChartTool::ZoomInX: zoomArrows(p, true, false); break;
    case ChartTool::ZoomOutY: zoomArrows(p, false, true); break;
    case ChartTool::ZoomInY: zoomArrows(p, false, false); break;
    // Each triangle's tip points in the tool's direction.
    case ChartTool::Left: triangle(p, {3, 8}, {12, 2}, {12, 14}); break;
    case ChartTool::Right: triangle(p, {13, 8}, {4, 2}, {4, 14}); break;
    case ChartTool::Down: triangle(p, {8, 13}, {2, 4}, {14, 4}); break;
    case ChartTool::Up: triangle(p, {8, 3}, {2, 12}, {14, 12}); break;
    case ChartTool::AutoX: automatic(p, true); break;
    case ChartTool::AutoY: automatic(p, false); break;
    }
}

}  // namespace

QIcon chartToolIcon(ChartTool tool)
{
    QPixmap picture(kSide, kSide);
    // A new pixmap's contents are undefined, so it is cleared to transparent before anything is
    // drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, tool);
    // The painter is ended before the pixmap is handed to QIcon, so that every stroke is finished
    // in it.
    painter.end();
    return QIcon(picture);
}

}  // namespace workstation::ui
