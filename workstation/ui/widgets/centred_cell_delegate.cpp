/*
 * Paints grid cells. paint clears the focus flag from the style option so the style draws no focus
 * of its own. It then draws a lone check box centred through drawCentredCheck, or any other cell
 * the usual way, and frames the whole cell if it had the focus.
 */
#include "widgets/centred_cell_delegate.h"

#include <QApplication>
#include <QStyle>

#include "platform/widgets/focus_frame.h"

namespace workstation::ui {

namespace {

QStyle::State checkState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked: return QStyle::State_Off;
    case Qt::PartiallyChecked: return QStyle::State_NoChange;
    default: return QStyle::State_On;
    }
}

void drawCentredCheck(const QStyle* style, QPainter* painter, const QStyleOptionViewItem& cell)
{
    QStyleOptionViewItem panel = cell;
    // The background is drawn without the indicator, so the style does not paint the check box at
    // its usual place on the left.
    panel.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, cell.widget);

    QStyleOptionViewItem check = cell;
    const QSize size = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget).size();
    // The indicator keeps the size the style gives it and is centred within the cell's rectangle.
    check.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, size, cell.rect);
    check.state |= checkState(cell.checkState);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, cell.widget);
}

}  // namespace

void CentredCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool focused = cell.state.testFlag(QStyle::State_HasFocus);
    cell.state.setFlag(QStyle::State_HasFocus, false);
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    const bool checkAlone =
        cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) && cell.text.isEmpty() && cell.icon.isNull();
    if (checkAlone) {
        drawCentredCheck(style, painter, cell);
    } else {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }
    // The frame is inset by one pixel on each side so that it stays inside the cell's rectangle.
    if (focused) platform::widgets::drawFocusFrame(*painter, cell.rect.adjusted(1, 1, -1, -1), cell.palette);
}

}  // namespace workstation::ui
