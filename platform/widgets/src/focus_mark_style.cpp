#include "platform/widgets/focus_mark_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyleOption>

#include "platform/widgets/focus_frame.h"

namespace platform::widgets {
namespace {

bool focused(const QStyleOption& option)
{
    return option.state.testFlag(QStyle::State_HasFocus);
}

// A line edit inside a spin box or a combo box is drawn without a frame: its holder takes the mark.
bool framedEdit(const QStyleOption& option)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    return frame != nullptr && frame->lineWidth > 0;
}

}  // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        drawFocusFrame(*painter, option->rect, option->palette);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && focused(*option) && framedEdit(*option))
        drawFocusFrame(*painter, option->rect, option->palette);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!focused(*option)) return;
    // A grid or a list marks its current cell; a text area, or a grid without a cell, is framed whole.
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if ((element == CE_ShapedFrame && (view == nullptr || !view->currentIndex().isValid())) ||
        element == CE_PushButton || element == CE_TabBarTabLabel)
        drawFocusFrame(*painter, option->rect, option->palette);
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox || control == CC_ToolButton) && focused(*option))
        drawFocusFrame(*painter, option->rect, option->palette);
}

void useFocusMarkStyle()
{
    QApplication::setStyle(new FocusMarkStyle);
}

}  // namespace platform::widgets
