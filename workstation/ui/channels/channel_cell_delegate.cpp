#include "channel_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/channels/channel_table.h"

namespace workstation::ui {

namespace {

int rowOf(const QModelIndex& index)
{
    return index.row() + 1;
}

}  // namespace

ChannelCellDelegate::ChannelCellDelegate(ChannelTable& table, Committed committed, QObject* parent)
    : QStyledItemDelegate(parent), table_(table), committed_(std::move(committed))
{
}

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& index) const
{
    if (!table_.canEdit(rowOf(index), index.column())) return nullptr;
    QWidget* editor = nullptr;
    if (const auto choices = table_.choices(rowOf(index), index.column())) {
        auto* combo = new QComboBox(parent);
        combo->addItems(*choices);
        // A choice ends the edit at once, as a drop-down list of the grid does.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            emit const_cast<ChannelCellDelegate*>(this)->commitData(combo);
            emit const_cast<ChannelCellDelegate*>(this)->closeEditor(combo);
        });
        editor = combo;
    } else {
        editor = new QLineEdit(parent);
    }
    openEditor_ = editor;
    return editor;
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString current = table_.currentChoice(rowOf(index), index.column());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(current, Qt::MatchFixedString));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(current);
    }
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const
{
    OpResult result = OpResult::success();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0) table_.choose(rowOf(index), index.column(), combo->currentText());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        result = table_.commitText(rowOf(index), index.column(), line->text());
    }
    committed_(result);
}

void ChannelCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (openEditor_ == editor) openEditor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ChannelCellDelegate::commitOpenEditor()
{
    if (QWidget* editor = openEditor_) {
        emit commitData(editor);
        emit closeEditor(editor);
    }
}

}  // namespace workstation::ui
