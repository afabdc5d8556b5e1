#pragma once
// The colour dialog, starting from the colour last chosen in it (its own start colour until then).
#include "chart/chart_services.h"

namespace workstation::ui {

class DialogColorChooser : public ColorChooser {
public:
    std::optional<QColor> choose() override;

private:
    std::optional<QColor> last_;
};

}  // namespace workstation::ui
