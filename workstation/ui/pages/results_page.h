#pragma once
// Page 4: the recorded points and the protocol command.
#include "page_placeholder.h"

namespace workstation::ui {

class ResultsPage : public PagePlaceholder {
public:
    explicit ResultsPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("resultsPage"), QStringLiteral("Измеренные точки и протокол"), parent)
    {
    }
};

}  // namespace workstation::ui
