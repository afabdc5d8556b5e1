#include "commit_edits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QMetaObject>

namespace workstation::ui {

void commitOpenEdits(QWidget* root)
{
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    if (auto* self = qobject_cast<QAbstractItemView*>(root)) views.append(self);
    for (QAbstractItemView* view : views) {
        QWidget* editor = view->indexWidget(view->currentIndex());
        if (editor == nullptr) continue;
        // The view's own slots, which a focus change would call.
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

}  // namespace workstation::ui
