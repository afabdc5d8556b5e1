/*
 * Drives a live window from the keyboard and reads back what it did. keyboardControls gives the
 * controls that the other checks visit, in focus-chain order. pressEachButton sends every key
 * through clickedBy: first it replaces each button's clicked connections with one that appends the
 * caption to a list they all share, then it reads that list. unmarkedControls calls markedApart
 * once per control and expects that control to hold the focus on entry. plainlyApart judges the
 * two grabs that markedApart takes, using contrast on each pixel pair.
 */
#include "platform/widgets/keyboard_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::widgets::testing {
namespace {

// Pixel pairs at this ratio or above count as plainly different; equal colours give 1 and black
// against white gives 21.
constexpr double kPlainContrast = 3.0;
// The least of a frame: a line of this length across and another down.
constexpr int kFrameLine = 6;

// Only push and tool buttons are pressed; other QAbstractButton kinds, such as check boxes, are
// left out.
bool isPressable(const QWidget* control)
{
    return qobject_cast<const QPushButton*>(control) != nullptr || qobject_cast<const QToolButton*>(control) != nullptr;
}

// The object name stands in when the button has no caption, so a click by an icon-only button is
// still recorded under some name.
QString captionOf(const QAbstractButton* button)
{
    return button->text().isEmpty() ? button->objectName() : button->text();
}

// Clearing first makes each call return only the clicks from its own key. The control is refocused
// on every call, so a key that moved the focus cannot change where the next key lands. The key
// goes to whatever holds the focus after setFocus. processEvents lets pending clicks reach the
// list before it is copied out.
QStringList clickedBy(QWidget& window, QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers,
                      QStringList& clicked)
{
    clicked.clear();
    control.setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.focusWidget(), key, modifiers);
    QApplication::processEvents();
    return clicked;
}

// Whether the pixels that differ plainly between the two pictures reach a frame's extent both ways.
bool plainlyApart(const QImage& one, const QImage& other)
{
    // plain grows to the bounding box of every plainly different pixel, and only the area the two
    // images share is compared.
    QRect plain;
    for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            if (contrast(one.pixelColor(x, y), other.pixelColor(x, y)) >= kPlainContrast) plain |= QRect(x, y, 1, 1);
        }
    }
    // Both sides must reach 6 pixels. A 20×10 focus ring passes, while a 30×1 underline fails on
    // its height.
    return plain.width() >= kFrameLine && plain.height() >= kFrameLine;
}

}  // namespace

// The result looks like "QPushButton ok". A control that is neither named nor a button gives its
// class name with a trailing space.
QString controlName(const QWidget* control)
{
    if (control == nullptr) return QStringLiteral("(no focus)");
    QString name = control->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); name.isEmpty() && button != nullptr)
        name = button->text();
    return QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') + name;
}

QList<QWidget*> keyboardControls(QWidget& window)
{
    QList<QWidget*> controls;
    // The walk starts after the window and stops when it comes back to it, so the window itself is
    // never listed. The window() test drops controls that belong to other windows in the chain.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->window() == &window && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr)
            controls << w;
    }
    return controls;
}

QList<ButtonKeys> pressEachButton(QWidget& window)
{
    QStringList clicked;
    // The connections use this local object as their context, so they end when it is destroyed at
    // return. After that, nothing calls the lambda that holds references to these locals.
    const QObject watching;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // findChildren also finds buttons inside child windows; those are skipped.
        if (button->window() != &window) continue;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, &watching,
                         [&clicked, button] { clicked << captionOf(button); });
    }
    QList<ButtonKeys> pressed;
    for (QWidget* control : keyboardControls(window)) {
        if (!isPressable(control)) continue;
        // The braces fill ButtonKeys in field order: name, Space, Enter, keypad Enter.
        pressed.append({controlName(control), clickedBy(window, *control, Qt::Key_Space, Qt::NoModifier, clicked),
                        clickedBy(window, *control, Qt::Key_Return, Qt::NoModifier, clicked),
                        clickedBy(window, *control, Qt::Key_Enter, Qt::KeypadModifier, clicked)});
    }
    return pressed;
}

bool markedApart(QWidget& control, QWidget* other)
{
    // The first grab shows the control as it is now, which must be focused; unmarkedControls
    // focuses it just before this call.
    const QImage focused = control.grab().toImage();
    if (other != nullptr) {
        other->setFocus(Qt::OtherFocusReason);
    } else {
        control.clearFocus();
    }
    return plainlyApart(focused, control.grab().toImage());
}

QStringList unmarkedControls(QWidget& window)
{
    const QList<QWidget*> controls = keyboardControls(window);
    QStringList unmarked;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // The platform's style marks the focus only once a key has moved it in the window.
        window.setAttribute(Qt::WA_KeyboardFocusChange, false);
        controls[i]->setFocus(Qt::OtherFocusReason);
        // The focus moves on to the next control, wrapping at the end; with three controls,
        // control 2 hands it to control 0. A lone control has its focus cleared instead.
        QWidget* other = controls.size() > 1 ? controls[(i + 1) % controls.size()] : nullptr;
        if (!markedApart(*controls[i], other)) unmarked << controlName(controls[i]);
    }
    return unmarked;
}

double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each channel from 0 to 1 is linearised, then weighted with green
    // counting most.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The larger luminance goes over the smaller, so the argument order does not matter. Black
    // against white gives (1+0.05)/(0+0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace platform::widgets::testing
