/*
 * A chart view that turns mouse gestures into signals instead of zooming itself. A left press
 * records the origin and the left release compares the drag against it; a right press asks for a
 * popup at the global cursor position. Painting adds a focus frame over the chart while the view
 * has the focus, and focus changes repaint the viewport so the frame appears and disappears.
 */
#include "chart/trend_chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/focus_frame.h"

namespace workstation::ui {
namespace {

constexpr int kDragThreshold = 4;

}  // namespace

TrendChartView::TrendChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    // Qt's own rubber band is off; zooming is left to whatever receives zoomed.
    setRubberBand(QChartView::NoRubberBand);
    setCursor(Qt::CrossCursor);
}

void TrendChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit popupAsked(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        // Only the left button records an origin; the release compares its position with this one.
        origin_ = event->position();
    }
    event->accept();
}

void TrendChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPointF end = event->position();
    const QPointF moved = end - origin_;
    // Both axes must move more than 4 pixels in the same direction: a drag of (10, 2) emits
    // nothing, while (10, 10) zooms and (-10, -10) undoes.
    if (moved.x() > kDragThreshold && moved.y() > kDragThreshold) {
        emit zoomed(origin_, end);
    } else if (moved.x() < -kDragThreshold && moved.y() < -kDragThreshold) {
        emit undone();
    }
    event->accept();
}

void TrendChartView::paintEvent(QPaintEvent* event)
{
    QChartView::paintEvent(event);
    if (!hasFocus()) return;
    // The frame is painted on the viewport after the chart, so it lies on top.
    QPainter painter(viewport());
    platform::widgets::drawFocusFrame(painter, viewport()->rect(), palette());
}

void TrendChartView::focusInEvent(QFocusEvent* event)
{
    QChartView::focusInEvent(event);
    // The viewport is repainted so the frame appears now rather than at the next unrelated paint.
    viewport()->update();
}

void TrendChartView::focusOutEvent(QFocusEvent* event)
{
    QChartView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace workstation::ui
