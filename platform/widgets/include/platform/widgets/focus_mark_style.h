#pragma once
// The one mark of the keyboard's place for the whole program, the device library's dialog included:
// the focus frame (drawFocusFrame) on every focused control, always. The platform's style marks a
// control only after a key has moved the focus, some controls with a pale tint, and grids' and
// lists' cells with a faint line.
#include <QProxyStyle>

namespace platform::widgets {

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes the focus mark the application's; the application owns the style.
void useFocusMarkStyle();

}  // namespace platform::widgets
