#include "platform/widgets/focus_walk.h"

#include "platform/widgets/keyboard_checks.h"

#include <QLayout>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace platform::widgets::testing {
namespace {

// Reading order. What a widget or a layout holds is read whole, in the place of the rectangle its
// controls cover: a group box, a panel, a form, a column of buttons. Inside it the pieces are cut
// into rows, top to bottom, at every horizontal line that none of them crosses, each row into
// columns, left to right, at every vertical line that none crosses, and each piece again until
// none can be cut. So a control that starts below the bottom of those before it comes after them,
// controls side by side come left to right, and group boxes side by side are each read whole.
struct Placed {
    QWidget* control;
    QObjectList path;  // the widgets and layouts from the window down to the control
};

struct Block {
    QObject* holder;
    QRect rect;  // global
    QList<Placed> held;
};

// Whether the layout holds the widget; if so, the layouts down to it are put before the chain.
bool holds(QLayout* layout, const QWidget* widget, QObjectList& chain)
{
    if (layout == nullptr) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || holds(item->layout(), widget, chain)) {
            chain.prepend(layout);
            return true;
        }
    }
    return false;
}

QObjectList pathOf(QWidget* control, const QWidget* window)
{
    QObjectList path{control};
    for (QWidget* w = control; w != window; w = w->parentWidget()) {
        QObjectList layouts;
        holds(w->parentWidget()->layout(), w, layouts);
        path = QObjectList{w->parentWidget()} + layouts + path;
    }
    return path;
}

QRect globalRect(const QWidget& w)
{
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

enum class Axis { Down, Across };

std::pair<int, int> spanOf(const QRect& r, Axis axis)
{
    return axis == Axis::Down ? std::pair{r.top(), r.bottom() + 1} : std::pair{r.left(), r.right() + 1};
}

// Splits at every position that no block before it reaches past.
QList<QList<Block>> split(QList<Block> blocks, Axis axis)
{
    std::stable_sort(blocks.begin(), blocks.end(),
                     [axis](const Block& a, const Block& b) { return spanOf(a.rect, axis) < spanOf(b.rect, axis); });
    QList<QList<Block>> pieces;
    int reached = std::numeric_limits<int>::min();
    for (const Block& block : blocks) {
        const auto [start, end] = spanOf(block.rect, axis);
        if (pieces.isEmpty() || start >= reached) pieces.append(QList<Block>());
        pieces.last().append(block);
        reached = std::max(reached, end);
    }
    return pieces;
}

QList<Block> cut(const QList<Block>& blocks)
{
    if (blocks.size() < 2) return blocks;
    for (const Axis axis : {Axis::Down, Axis::Across}) {
        const QList<QList<Block>> pieces = split(blocks, axis);
        if (pieces.size() < 2) continue;
        QList<Block> ordered;
        for (const QList<Block>& piece : pieces)
            ordered << cut(piece);
        return ordered;
    }
    // Blocks that overlap both ways: top to bottom, then left to right.
    QList<Block> ordered = blocks;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Block& a, const Block& b) {
        return std::pair{a.rect.top(), a.rect.left()} < std::pair{b.rect.top(), b.rect.left()};
    });
    return ordered;
}

// The controls whose paths agree down to the depth, in reading order.
QList<QWidget*> readingOrder(const QList<Placed>& controls, qsizetype depth)
{
    QList<Block> blocks;
    for (const Placed& placed : controls) {
        QObject* holder = placed.path.value(depth);
        const auto same =
            std::find_if(blocks.begin(), blocks.end(), [holder](const Block& b) { return b.holder == holder; });
        if (same != blocks.end()) {
            same->rect |= globalRect(*placed.control);
            same->held << placed;
        } else {
            blocks.append({holder, globalRect(*placed.control), {placed}});
        }
    }
    QList<QWidget*> ordered;
    for (const Block& block : cut(blocks))
        ordered << (block.held.size() == 1 ? QList<QWidget*>{block.held.first().control}
                                           : readingOrder(block.held, depth + 1));
    return ordered;
}

// The keys go to the window's focused widget, as the system gives them to the active window.
QStringList walk(QWidget& first, qsizetype presses, bool backwards)
{
    QWidget& window = *first.window();
    first.setFocus(Qt::TabFocusReason);
    QStringList reached{controlName(window.focusWidget())};
    for (qsizetype i = 0; i < presses && window.focusWidget() != nullptr; ++i) {
        if (backwards) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        }
        reached << controlName(window.focusWidget());
    }
    return reached;
}

}  // namespace

FocusWalk walkFocus(QWidget& window)
{
    const QList<QWidget*> controls = keyboardControls(window);
    FocusWalk result;
    for (const QWidget* control : controls)
        result.round << controlName(control);
    if (controls.isEmpty()) return result;
    result.round << result.round.first();
    QList<Placed> placed;
    for (QWidget* control : controls)
        placed.append({control, pathOf(control, &window)});
    QList<QWidget*> read = readingOrder(placed, 1);
    std::rotate(read.begin(), std::find(read.begin(), read.end(), controls.first()), read.end());
    for (const QWidget* control : read)
        result.reading << controlName(control);
    result.reading << result.reading.first();
    result.forward = walk(*controls.first(), controls.size(), false);
    result.backward = walk(*controls.first(), controls.size(), true);
    return result;
}

}  // namespace platform::widgets::testing
