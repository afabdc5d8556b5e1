/*
 * Builds the charts' channel menu as one QWidgetAction holding a grid of tool buttons, one per
 * channel. Each button is driven by a checkable QAction that actions_ keeps at the channel's
 * index. Triggering an entry closes the menu and emits channelClicked with the channel number and
 * whether Ctrl is held. showChannel repaints an entry's swatch and tick from values the caller
 * passes, and channelAction gives the caller the entry's action.
 */
#include "chart/channel_popup.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include "chart/chart_qcolor.h"
#include "core/channels/channel_number.h"

namespace workstation::ui {
namespace {

constexpr int kSwatchSide = 16;
constexpr int kSquareSide = 10;
constexpr std::size_t kRows = kChannelCount / 2;

}  // namespace

ChannelPopup::ChannelPopup(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("ChanPopup"));
    // A menu has no column break of its own: the entries are buttons in two columns, the second
    // beginning after half of the channels.
    auto* columns = new QWidget(this);
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const int no = channelNo(i);
        auto* action = new QAction(QStringLiteral("Канал %1").arg(no), this);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, no] {
            // Closed before the signal, so a colour dialog opened by the receiver does not come up
            // over a still-open menu.
            close();
            // Ctrl is read at the moment of the trigger, not from the click event.
            emit channelClicked(no, QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        });
        actions_.at(i) = action;
        auto* entry = new QToolButton(columns);
        entry->setDefaultAction(action);
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setAutoRaise(true);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Index i goes to row i % kRows and column i / kRows; with kRows of 8, index 9 lands in
        // row 1 of the second column.
        grid->addWidget(entry, static_cast<int>(i % kRows), static_cast<int>(i / kRows));
    }
    auto* entries = new QWidgetAction(this);
    entries->setDefaultWidget(columns);
    addAction(entries);
}

QAction* ChannelPopup::channelAction(int no) const
{
    // channelIndex turns a channel number into the array index, and at() throws for a number
    // outside the channels.
    return actions_.at(channelIndex(no));
}

void ChannelPopup::showChannel(int no, bool ticked, ChartColor color)
{
    QPixmap swatch(kSwatchSide, kSwatchSide);
    swatch.fill(ticked ? QColor(Qt::white) : palette().color(QPalette::Button));
    QPainter painter(&swatch);
    // A ticked swatch is white with its square moved one pixel up and left, from 3 to 12 instead
    // of 4 to 13. The black 10-pixel square frames an 8-pixel square of the channel's colour.
    const int corner = ticked ? 3 : 4;
    painter.fillRect(corner, corner, kSquareSide, kSquareSide, Qt::black);
    painter.fillRect(corner + 1, corner + 1, kSquareSide - 2, kSquareSide - 2, toQColor(color));
    painter.end();
    QAction* action = channelAction(no);
    action->setIcon(QIcon(swatch));
    action->setChecked(ticked);
}

}  // namespace workstation::ui
