#pragma once
// The editors of the channel table: a drop-down list where the cell offers one, a text edit
// elsewhere; what the operator ends with goes to the table through the model. A cell with a
// drop-down list asks for the room its open list shows its entry and arrow in.
#include "widgets/cell_delegate.h"

namespace workstation::ui {

class ChannelCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
