/*
 * Gives the ADC grid's step cells editors chosen by their row: rowSpec of the cell's row picks a
 * combo box for drop-down rows, a digit-only line edit for number rows, and the base delegate's
 * editor for any other row. setEditorData and setModelData tell the editors apart by widget type.
 * The first loads the editor from the cell's display text. The second writes back only a listed
 * choice or a whole number within the row's range, and otherwise leaves the cell as it was.
 */
#include "dialog/adc_grid_delegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <optional>

#include "dialog/adc_grid_rows.h"

namespace vesk::dialog {

namespace {

// The typing holds digits only; an empty cell or one of too many digits is no number.
std::optional<int> wholeNumber(const QString& text)
{
    // At most nine digits, so toInt cannot overflow an int; a ten-digit text such as "1234567890"
    // is refused outright.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,9}\\z"));
    const QString plain = text.trimmed();
    if (!digits.match(plain).hasMatch()) return std::nullopt;
    return plain.toInt();
}

}  // namespace

QWidget* AdcGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const RowSpec& spec = rowSpec(index.row());
    if (spec.kind == CellKind::List) {
        auto* combo = new QComboBox(parent);
        for (const QString& text : spec.places) {
            // Places are padded with empty texts after the real ones, so the first empty place
            // ends the list.
            if (text.isEmpty()) break;
            combo->addItem(text);
        }
        return combo;
    }
    if (spec.kind == CellKind::Number) {
        auto* edit = new QLineEdit(parent);
        // Accepts an empty text while typing, so emptiness and the range are judged only in
        // setModelData.
        static const QRegularExpression digitKeys(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digitKeys, edit));
        return edit;
    }
    return CellDelegate::createEditor(parent, option, index);
}

void AdcGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // A text not among the items gives index -1, meaning no selection, which setModelData then
    // ignores.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
    else
        CellDelegate::setEditorData(editor, index);
}

void AdcGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        const RowSpec& spec = rowSpec(index.row());
        const std::optional<int> value = wholeNumber(edit->text());
        // For a row of range 1..254, "0" and "300" are dropped, while "007" is stored as "7".
        if (value && *value >= spec.low && *value <= spec.high) model->setData(index, QString::number(*value));
        return;
    }
    CellDelegate::setModelData(editor, model, index);
}

}  // namespace vesk::dialog
