#pragma once
// The editor of the error table's cells. Escape closes the dialog as it does elsewhere in it:
// dropped here, a typed cell would be lost without the question of closing.
#include "widgets/cell_delegate.h"

namespace workstation::ui {

class KtprCellDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace workstation::ui
