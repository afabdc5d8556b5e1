#pragma once
// The charts' popup menu: an entry per channel, ticked while the channel is drawn, with its
// colour's swatch as picture.
#include <QMenu>

#include <array>

#include "core/chart/chart_color.h"

namespace workstation::ui {

class ChannelPopup : public QMenu {
    Q_OBJECT
public:
    explicit ChannelPopup(QWidget* parent);

    QAction* channelAction(int no) const;
    void showChannel(int no, bool ticked, ChartColor color);

signals:
    // ctrl: the Ctrl key was held, which asks for the channel's colour.
    void channelClicked(int no, bool ctrl);

private:
    std::array<QAction*, kChannelCount> actions_{};
};

}  // namespace workstation::ui
