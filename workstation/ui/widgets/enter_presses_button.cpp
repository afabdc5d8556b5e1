#include "widgets/enter_presses_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace workstation::ui {

namespace {

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

}  // namespace

EnterPressesButton::EnterPressesButton(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    // A disabled button passes its keys on to the window as well.
    auto* button = qobject_cast<QPushButton*>(window_->focusWidget());
    if (button == nullptr || !button->isEnabled() || !isEnter(*static_cast<QKeyEvent*>(event))) return false;
    button->click();
    return true;
}

}  // namespace workstation::ui
