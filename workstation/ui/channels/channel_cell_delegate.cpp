#include "channel_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/channels/channel_table.h"

namespace workstation::ui {

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const
{
    const QVariant choices = index.data(ChannelTable::kChoicesRole);
    if (!choices.isValid()) return new QLineEdit(parent);
    auto* combo = new QComboBox(parent);
    combo->addItems(choices.toStringList());
    // A choice ends the edit at once, as a drop-down list of the grid does.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        emit const_cast<ChannelCellDelegate*>(this)->commitData(combo);
        emit const_cast<ChannelCellDelegate*>(this)->closeEditor(combo);
    });
    return combo;
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString current = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(current, Qt::MatchFixedString));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(current);
    }
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text());
    }
}

}  // namespace workstation::ui
