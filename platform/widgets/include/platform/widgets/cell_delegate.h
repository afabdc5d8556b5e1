#pragma once
// The base of every grid editor. Qt's delegate takes an open cell edit as soon as another window
// gets the focus; a question opening is such a window, so the edit would be taken before the
// operator answers. Here the edit stays open, with its text, until the focus moves inside the
// window again or a command ends it.
#include <QStyledItemDelegate>

namespace platform::widgets {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace platform::widgets
