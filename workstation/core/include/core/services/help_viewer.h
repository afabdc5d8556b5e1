#pragma once
#include <QString>

#include "core/runtime/op_result.h"

namespace workstation {

// The program's help: index.html and one page per topic in the help folder of the program.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual OpResult showContents() = 0;
    // topic: "currentcalibration", "resistancecalibration", "voltagecalibration", "checkprotocolktpr".
    virtual OpResult showTopic(const QString& topic) = 0;
};

}  // namespace workstation
