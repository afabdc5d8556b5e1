#include "commit_edits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMetaObject>

#include "widgets/number_edit.h"
#include "widgets/number_spin_box.h"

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

bool takeOpenNumber(const QWidget* pressed)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (pressed != nullptr && (pressed == focus || focus->isAncestorOf(pressed)))) return true;
    if (auto* edit = qobject_cast<NumberEdit*>(focus)) return edit->takeText();
    if (auto* spin = qobject_cast<NumberSpinBox*>(focus)) return spin->takeText();
    return true;
}

}  // namespace workstation::ui
