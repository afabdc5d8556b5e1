#pragma once
// Editors of the ADC grid's step cells: a drop-down of the row's texts, or digits whose value must
// lie in the row's range when the cell is left; anything else never enters the cell.
#include <QStyledItemDelegate>

namespace vesk::dialog {

class AdcGridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace vesk::dialog
