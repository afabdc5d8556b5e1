#include "widgets/enter_presses_button.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/widgets/enter_key.h"

namespace workstation::ui {

EnterPressesButton::EnterPressesButton(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    // A disabled button passes its keys on to the window as well.
    return platform::widgets::pressFocusedButton(*window_, *static_cast<QKeyEvent*>(event));
}

}  // namespace workstation::ui
