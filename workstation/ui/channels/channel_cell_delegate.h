#pragma once
// The editors of the channel table: a drop-down list where the cell offers one, a text edit
// elsewhere; what the operator ends with goes to the table through the model.
#include <QStyledItemDelegate>

namespace workstation::ui {

class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
