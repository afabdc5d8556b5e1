#include "open_edit_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

}  // namespace

OpenEditGuard::OpenEditGuard(QWidget* window) : QObject(window), window_(window)
{
    QApplication::instance()->installEventFilter(this);
}

bool OpenEditGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!startsCommand(watched, event)) return false;
    const QWidget* pressed = pressedWidget(watched, event);
    if (!takeOpenNumber(pressed)) {
        // The operator reads the refusal; the command runs at the next press, the window stays.
        event->ignore();
        return true;
    }
    // The window ends its cell edits only after the questions of closing: taken at the close
    // event, an edit that changes a channel would delete the points before they can be saved.
    const bool cellCommand = event->type() != QEvent::Close && QApplication::activeModalWidget() == nullptr;
    if (cellCommand && !insideOpenEditor(pressed != nullptr ? pressed : watched)) commitOpenEdits(window_);
    return false;
}

bool OpenEditGuard::startsCommand(QObject* watched, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut: return true;
    case QEvent::Close: return watched == window_;
    default: return false;
    }
}

}  // namespace workstation::ui
