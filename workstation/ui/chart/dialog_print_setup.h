#pragma once
// The print dialog.
#include "chart/chart_services.h"

namespace workstation::ui {

class DialogPrintSetup : public PrintSetup {
public:
    bool setUp(QPrinter& printer) override;
};

}  // namespace workstation::ui
