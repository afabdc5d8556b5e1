#include "open_edit_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "commit_edits.h"

namespace workstation::ui {

namespace {

// The widget is the open editor of an item view: its parent is the view's viewport.
bool isOpenEditor(QWidget* widget)
{
    QWidget* viewport = widget->parentWidget();
    auto* view = viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view != nullptr && view->indexWidget(view->currentIndex()) == widget;
}

// The widget is an open editor or a part of one, its drop-down list and popup menus included.
bool insideOpenEditor(QObject* object)
{
    for (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr; widget = widget->parentWidget()) {
        if (isOpenEditor(widget)) return true;
    }
    return false;
}

}  // namespace

OpenEditGuard::OpenEditGuard(QWidget* window) : QObject(window), window_(window)
{
    QApplication::instance()->installEventFilter(this);
}

bool OpenEditGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (startsCommand(watched, event) && !insideOpenEditor(watched)) commitOpenEdits(window_);
    return false;
}

bool OpenEditGuard::startsCommand(QObject* watched, const QEvent* event) const
{
    bool command = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut: command = true; break;
    case QEvent::Close: command = watched == window_; break;
    default: break;
    }
    // Under a modal dialog (the message of a refused text among them) the window runs no command.
    return command && QApplication::activeModalWidget() == nullptr;
}

}  // namespace workstation::ui
