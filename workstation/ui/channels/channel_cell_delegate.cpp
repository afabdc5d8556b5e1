#include "channel_cell_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "core/channels/channel_table.h"

namespace workstation::ui {

namespace {

// The width of a drop-down list that shows the whole text beside its arrow and frame.
int comboWidth(const QString& text, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    QStyleOptionComboBox box;
    if (widget != nullptr) box.initFrom(widget);
    // Any width shows what the frame and the arrow take.
    constexpr int kSomeWidth = 200;
    box.rect = QRect(0, 0, kSomeWidth, option.fontMetrics.height());
    const int around =
        kSomeWidth - style->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, widget).width();
    // The label leaves a pixel either side of its text inside the edit field.
    constexpr int kLabelMargins = 2;
    return QFontMetrics(option.font).horizontalAdvance(text) + kLabelMargins + around;
}

}  // namespace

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

QSize ChannelCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = CellDelegate::sizeHint(option, index);
    if (index.data(ChannelTable::kChoicesRole).isValid())
        size.setWidth(std::max(size.width(), comboWidth(index.data(Qt::EditRole).toString(), option)));
    return size;
}

}  // namespace workstation::ui
