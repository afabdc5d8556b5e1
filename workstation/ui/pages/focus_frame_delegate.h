#pragma once
// The cells of a grid without a visible selection, with a frame round the whole current cell
// while the grid has the focus: the style frames only a cell's text, and a tick cell has none,
// so the keyboard's place would not show.
#include <QStyledItemDelegate>

namespace workstation::ui {

class FocusFrameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace workstation::ui
