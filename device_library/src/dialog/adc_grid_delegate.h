#pragma once
// Editors of the ADC grid's step cells: a drop-down of the row's texts, or an edit that takes
// digits only as they are typed and enters the cell when it is left only as a whole number in the
// row's range; anything else never enters it.
#include "platform/widgets/cell_delegate.h"

namespace vesk::dialog {

class AdcGridDelegate final : public platform::widgets::CellDelegate {
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace vesk::dialog
