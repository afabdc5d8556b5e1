#pragma once
// The measured reference temperature as the measurement page shows it, which a recorded point
// keeps as shown.
#include <QString>

namespace workstation {

class ReferenceDisplay {
public:
    virtual ~ReferenceDisplay() = default;
    virtual QString measuredReferenceText() const = 0;
};

}  // namespace workstation
