#include "report/ktpr_cell_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace workstation::ui {

QWidget* KtprCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = CellDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        static const QRegularExpression numberKeys(QStringLiteral("[+-]?[0-9]*([.,][0-9]*)?"));
        line->setValidator(new QRegularExpressionValidator(numberKeys, line));
    }
    return editor;
}

bool KtprCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The key goes on to the dialog, whose closing takes the open cell first.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        return false;
    return CellDelegate::eventFilter(editor, event);
}

}  // namespace workstation::ui
