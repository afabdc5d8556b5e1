#include "platform/widgets/cell_delegate.h"

#include <QFocusEvent>

namespace platform::widgets {

bool CellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The editor still sees its focus leave; only the delegate does not end the edit for it.
    if (event->type() == QEvent::FocusOut &&
        static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace platform::widgets
