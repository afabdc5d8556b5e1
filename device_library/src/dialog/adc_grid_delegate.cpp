#include "dialog/adc_grid_delegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "dialog/adc_grid_rows.h"

namespace vesk::dialog {

QWidget* AdcGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const RowSpec& spec = rowSpec(index.row());
    if (spec.kind == CellKind::List) {
        auto* combo = new QComboBox(parent);
        for (const QString& text : spec.places) {
            if (text.isEmpty()) break;
            combo->addItem(text);
        }
        return combo;
    }
    if (spec.kind == CellKind::Number) {
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
        return edit;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void AdcGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void AdcGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        const RowSpec& spec = rowSpec(index.row());
        bool ok = false;
        const int value = edit->text().toInt(&ok);
        if (ok && value >= spec.low && value <= spec.high) model->setData(index, QString::number(value));
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace vesk::dialog
