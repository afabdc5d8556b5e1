/*
 * After the list's own painting, frames the whole viewport with a focus frame, but only while the
 * list has the focus and has no model or no rows.
 */
#include "pages/point_check_list.h"

#include <QPainter>

#include "platform/widgets/focus_frame.h"

namespace workstation::ui {

void PointCheckList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    const bool empty = model() == nullptr || model()->rowCount(rootIndex()) == 0;
    if (!empty || !hasFocus()) return;
    QPainter painter(viewport());
    platform::widgets::drawFocusFrame(painter, viewport()->rect(), palette());
}

}  // namespace workstation::ui
