#pragma once
// The editor of the error table's cells: a key that cannot be part of a number (a sign, digits,
// one decimal mark "," or ".") is refused as it is typed.
#include "widgets/cell_delegate.h"

namespace workstation::ui {

class KtprCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
