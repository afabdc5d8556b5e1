#include "platform/widgets/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace platform::widgets {
namespace {

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

// The buttons Space presses; a check box or a radio button Space ticks, and Enter leaves it alone.
QAbstractButton* pressableButton(QWidget* widget)
{
    if (auto* push = qobject_cast<QPushButton*>(widget)) return push;
    return qobject_cast<QToolButton*>(widget);
}

}  // namespace

bool pressFocusedButton(const QWidget& window, const QKeyEvent& event)
{
    QAbstractButton* focused = pressableButton(window.focusWidget());
    if (focused == nullptr || !focused->isEnabled() || !isEnter(event)) return false;
    focused->click();
    return true;
}

}  // namespace platform::widgets
