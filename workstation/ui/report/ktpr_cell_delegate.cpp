#include "report/ktpr_cell_delegate.h"

#include <QKeyEvent>

namespace workstation::ui {

bool KtprCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The key goes on to the dialog, whose closing takes the open cell first.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        return false;
    return CellDelegate::eventFilter(editor, event);
}

}  // namespace workstation::ui
