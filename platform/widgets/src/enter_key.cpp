#include "platform/widgets/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform::widgets {
namespace {

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

}  // namespace

bool pressFocusedButton(const QWidget& window, const QKeyEvent& event)
{
    auto* focused = qobject_cast<QPushButton*>(window.focusWidget());
    if (focused == nullptr || !focused->isEnabled() || !isEnter(event)) return false;
    focused->click();
    return true;
}

}  // namespace platform::widgets
