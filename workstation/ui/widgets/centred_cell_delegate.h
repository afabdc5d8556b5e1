#pragma once
// The cells of a grid that centres every cell and shows no selection. A check box alone in its
// cell is drawn in the middle of the cell, where Qt's delegate puts it at the left; the current
// cell is framed whole while the grid has the focus, where the style frames only its text, which
// a tick cell has none of, so the keyboard's place would not show.
#include <QStyledItemDelegate>

namespace workstation::ui {

class CentredCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
