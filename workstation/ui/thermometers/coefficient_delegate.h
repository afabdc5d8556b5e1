#pragma once
// Value cells of the coefficient grids: only a finite number with "." as decimal separator is
// taken, and the cell then shows it as it is stored; anything else leaves the cell as it was.
#include "widgets/cell_delegate.h"

namespace workstation::ui {

class CoefficientDelegate : public CellDelegate {
    Q_OBJECT
public:
    using CellDelegate::CellDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
