/*
 * Adds a number-keys validator to the base delegate's line editor; any other editor passes through
 * unchanged.
 */
#include "report/ktpr_cell_delegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace workstation::ui {

QWidget* KtprCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = CellDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Every part is optional, so "", "-" and "3," are accepted mid-typing, while "1.2.3" is
        // refused.
        static const QRegularExpression numberKeys(QStringLiteral("[+-]?[0-9]*([.,][0-9]*)?"));
        line->setValidator(new QRegularExpressionValidator(numberKeys, line));
    }
    return editor;
}

}  // namespace workstation::ui
