/*
 * Paints a cell that holds only a check indicator with the indicator centred in the whole cell.
 * Any other cell goes to QStyledItemDelegate unchanged.
 */
#include "pages/centred_cell_delegate.h"

#include <QApplication>
#include <QStyle>

namespace workstation::ui {

namespace {

QStyle::State checkState(Qt::CheckState state)
{
    // Anything that is neither unchecked nor partly checked is drawn as on.
    switch (state) {
    case Qt::Unchecked: return QStyle::State_Off;
    case Qt::PartiallyChecked: return QStyle::State_NoChange;
    default: return QStyle::State_On;
    }
}

}  // namespace

void CentredCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool checkAlone =
        cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) && cell.text.isEmpty() && cell.icon.isNull();
    if (!checkAlone) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    QStyleOptionViewItem panel = cell;
    // The panel (background and selection) is drawn with the indicator flag cleared, so the style
    // does not also draw the box at the left.
    panel.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem check = cell;
    const QSize size = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget).size();
    // Only the size of the style's indicator rectangle is kept; its place becomes the centre of
    // the cell, following the layout direction.
    check.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, size, cell.rect);
    check.state.setFlag(QStyle::State_HasFocus, false);
    check.state |= checkState(cell.checkState);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

}  // namespace workstation::ui
