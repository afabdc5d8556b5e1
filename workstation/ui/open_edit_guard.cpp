#include "open_edit_guard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "commit_edits.h"

namespace workstation::ui {

namespace {

// The widget is the open editor of an item view: its parent is the view's viewport.
bool isOpenEditor(const QWidget* widget)
{
    QWidget* viewport = widget->parentWidget();
    auto* view = viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view != nullptr && view->indexWidget(view->currentIndex()) == widget;
}

// The widget is an open editor or a part of one, its drop-down list and popup menus included.
bool insideOpenEditor(const QObject* object)
{
    for (const auto* widget = qobject_cast<const QWidget*>(object); widget != nullptr;
         widget = widget->parentWidget()) {
        if (isOpenEditor(widget)) return true;
    }
    return false;
}

// The widget a press goes to. The press reaches its window first, before the focus moves to the
// widget under it; nothing for an event that is no press.
const QWidget* pressedWidget(QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress) return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != watched) continue;
        QWidget* child = top->childAt(static_cast<const QMouseEvent*>(event)->position().toPoint());
        return child != nullptr ? child : top;
    }
    return nullptr;
}

// A key the field keeps for its own editing (Ctrl+X cuts there) starts no command.
bool editingKey(const QKeyEvent* key)
{
    for (const auto standard : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Undo,
                                QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (key->matches(standard)) return true;
    }
    return false;
}

}  // namespace

OpenEditGuard::OpenEditGuard(QWidget* window, KeptEdit keptEdit)
    : QObject(window), window_(window), keptEdit_(std::move(keptEdit))
{
    QApplication::instance()->installEventFilter(this);
}

bool OpenEditGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!startsCommand(watched, event)) return false;
    const QWidget* pressed = pressedWidget(watched, event);
    const bool key = event->type() == QEvent::ShortcutOverride;
    if (!takeOpenNumber(pressed)) {
        // The operator reads the refusal; the command runs at the next press, the window stays.
        // An accepted override keeps the key from its shortcut.
        event->setAccepted(key);
        return true;
    }
    const bool cellCommand = QApplication::activeModalWidget() == nullptr;
    const QObject* target = key ? window_ : (pressed != nullptr ? pressed : watched);
    if (cellCommand && !insideOpenEditor(target)) commitOpenEdits(window_, keptEdit_());
    return false;
}

bool OpenEditGuard::startsCommand(QObject* watched, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut: return true;
    // Taken before the shortcut is looked up, so that a command whose action was disabled until
    // the typing is taken (saving an unchanged project) runs on the same key. An edit kept open
    // for the points is not taken here: its key finds the actions as they were.
    case QEvent::ShortcutOverride:
        return QApplication::activeModalWidget() == nullptr && isWindowShortcut(static_cast<const QKeyEvent*>(event));
    case QEvent::Close: return watched == window_;
    default: return false;
    }
}

bool OpenEditGuard::isWindowShortcut(const QKeyEvent* key) const
{
    if (editingKey(key)) return false;
    const QKeySequence sequence(key->keyCombination());
    const QList<QAction*> actions = window_->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(),
                       [&](const QAction* action) { return action->shortcuts().contains(sequence); });
}

}  // namespace workstation::ui
