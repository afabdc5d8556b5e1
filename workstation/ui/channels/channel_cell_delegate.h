#pragma once
// The editors of the channel table: a drop-down list where the cell offers one, a text edit
// elsewhere; what the operator ends with goes to the table's rules, not into the grid directly.
#include <QStyledItemDelegate>

#include <functional>

#include "core/op_result.h"

namespace workstation {
class ChannelTable;
}

namespace workstation::ui {

class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Called after every commit with its outcome; a failure carries the reason for the operator.
    using Committed = std::function<void(const OpResult&)>;

    ChannelCellDelegate(ChannelTable& table, Committed committed, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Ends the open editor, keeping its text; nothing when none is open.
    void commitOpenEditor();

private:
    ChannelTable& table_;
    Committed committed_;
    mutable QWidget* openEditor_ = nullptr;
};

}  // namespace workstation::ui
