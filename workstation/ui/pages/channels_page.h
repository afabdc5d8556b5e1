#pragma once
// Page 2: the sixteen channels of the device and their sensors.
#include "page_placeholder.h"

namespace workstation::ui {

class ChannelsPage : public PagePlaceholder {
public:
    explicit ChannelsPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("channelsPage"), QStringLiteral("Настройка 16 каналов прибора"), parent)
    {
    }
};

}  // namespace workstation::ui
