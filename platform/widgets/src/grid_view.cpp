/*
 * Lets Tab leave the grid: cells no longer take Tab, and an edit ended by Tab closes without
 * opening the next cell's edit. The focus then moves on to the next or previous control.
 */
#include "platform/widgets/grid_view.h"

namespace platform::widgets {

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

}  // namespace platform::widgets
