#pragma once
// Draws a check box that is alone in its cell in the middle of the cell, as every text of the
// grid is; Qt's delegate puts it at the left.
#include <QStyledItemDelegate>

namespace workstation::ui {

class CentredCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
