#include "platform/widgets/focus_frame.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

namespace platform::widgets {

namespace {

constexpr int kWidth = 2;

}  // namespace

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette.color(QPalette::Text), kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen's line lies across its path: half the width in from each side keeps it inside.
    const qreal inset = kWidth / 2.0;
    painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

}  // namespace platform::widgets
