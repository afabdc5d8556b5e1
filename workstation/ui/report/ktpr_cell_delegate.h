#pragma once
// The editor of the error table's cells: a key that cannot be part of a number (a sign, digits,
// one decimal mark "," or ".") is refused as it is typed. Escape closes the dialog as it does
// elsewhere in it: dropped here, a typed cell would be lost without the question of closing.
#include "widgets/cell_delegate.h"

namespace workstation::ui {

class KtprCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace workstation::ui
