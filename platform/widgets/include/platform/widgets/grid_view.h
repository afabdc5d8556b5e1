#pragma once
// The base of every grid. Qt's table moves Tab and Shift+Tab from cell to cell, and an open edit
// on to the next cell's edit, without end: the keyboard could never leave it. Here Tab and
// Shift+Tab go on to the next or previous control, ending an open edit with its text taken as
// the delegate takes it; the arrow keys move between the cells.
#include <QTableView>

namespace platform::widgets {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace platform::widgets
