#pragma once
// Page 5: the trend charts of the channels.
#include "page_placeholder.h"

namespace workstation::ui {

class ChartPage : public PagePlaceholder {
public:
    explicit ChartPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("chartPage"), QStringLiteral("Графики каналов"), parent)
    {
    }
};

}  // namespace workstation::ui
