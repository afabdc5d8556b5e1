/*
 * Paints a cell with the style's focus mark removed. If the cell had focus, it then draws a focus
 * frame one pixel inside the whole cell.
 */
#include "pages/focus_frame_delegate.h"

#include <QApplication>
#include <QPainter>

namespace workstation::ui {

void FocusFrameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // Cleared so the style draws no focus mark of its own; the frame below takes its place.
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);
    if (!(option.state & QStyle::State_HasFocus)) return;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    frame.rect = option.rect.adjusted(1, 1, -1, -1);
    frame.backgroundColor = option.palette.color(QPalette::Base);
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, option.widget);
}

}  // namespace workstation::ui
