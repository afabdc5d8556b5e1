/*
 * Ends open edits before something needs the data. commitOpenEdits and discardOpenEdit close
 * item-view cell editors through each view's own commitData and closeEditor slots. takeOpenNumber
 * asks the focused number field to take or refuse its text.
 */
#include "commit_edits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMetaObject>

#include "widgets/number_edit.h"
#include "widgets/number_spin_box.h"

namespace workstation::ui {

namespace {

// The view's own slots, which a focus change or Escape would call.
void endOpenEdit(QAbstractItemView* view, bool take)
{
    // Only the editor on the current index is found; an editor open on any other index is left
    // alone.
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (editor == nullptr) return;
    // Committing writes the editor's text to the model before closing. Discarding skips that step
    // and closes with RevertModelCache.
    if (take) QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint,
                                    take ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache));
}

}  // namespace

void commitOpenEdits(QWidget* root, const QAbstractItemView* kept)
{
    QList<QAbstractItemView*> views = root->findChildren<QAbstractItemView*>();
    // findChildren does not include root itself, so a view passed as root is added to the list.
    if (auto* self = qobject_cast<QAbstractItemView*>(root)) views.append(self);
    for (QAbstractItemView* view : views) {
        if (view != kept) endOpenEdit(view, true);
    }
}

void discardOpenEdit(QAbstractItemView* view)
{
    endOpenEdit(view, false);
}

bool takeOpenNumber(const QWidget* pressed)
{
    QWidget* focus = QApplication::focusWidget();
    // When nothing has the focus, or the press is on the focused widget or inside it, the text
    // counts as taken without asking.
    if (focus == nullptr || (pressed != nullptr && (pressed == focus || focus->isAncestorOf(pressed)))) return true;
    if (auto* edit = qobject_cast<NumberEdit*>(focus)) return edit->takeText();
    if (auto* spin = qobject_cast<NumberSpinBox*>(focus)) return spin->takeText();
    return true;
}

}  // namespace workstation::ui
