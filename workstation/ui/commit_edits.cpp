#include "commit_edits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QMetaObject>

namespace workstation::ui {

void commitOpenEdits(QWidget* root)
{
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const QModelIndex current = view->currentIndex();
        QWidget* editor = view->indexWidget(current);
        // An editor the view keeps open for good is no edit in progress.
        if (editor == nullptr || view->isPersistentEditorOpen(current)) continue;
        // The view's own slots, which a focus change would call.
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

}  // namespace workstation::ui
