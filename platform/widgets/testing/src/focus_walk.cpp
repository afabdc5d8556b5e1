#include "platform/widgets/focus_walk.h"

#include <QTest>
#include <QWidget>

namespace platform::widgets::testing {
namespace {

QString nameOf(const QWidget* control)
{
    if (control == nullptr) return QStringLiteral("(no focus)");
    return QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') + control->objectName();
}

QList<QWidget*> focusableControls(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->window() == &window && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr)
            controls << w;
    }
    return controls;
}

// The keys go to the window's focused widget, as the system gives them to the active window.
QStringList walk(QWidget& first, qsizetype presses, bool backwards)
{
    QWidget& window = *first.window();
    first.setFocus(Qt::TabFocusReason);
    QStringList reached{nameOf(window.focusWidget())};
    for (qsizetype i = 0; i < presses && window.focusWidget() != nullptr; ++i) {
        if (backwards) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        }
        reached << nameOf(window.focusWidget());
    }
    return reached;
}

}  // namespace

FocusWalk walkFocus(QWidget& window)
{
    const QList<QWidget*> controls = focusableControls(window);
    FocusWalk result;
    for (const QWidget* control : controls)
        result.round << nameOf(control);
    if (controls.isEmpty()) return result;
    result.round << result.round.first();
    result.forward = walk(*controls.first(), controls.size(), false);
    result.backward = walk(*controls.first(), controls.size(), true);
    return result;
}

}  // namespace platform::widgets::testing
