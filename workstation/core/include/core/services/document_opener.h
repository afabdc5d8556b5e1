#pragma once
#include <QString>

#include "core/runtime/op_result.h"

namespace workstation {

// Opens a file in the desktop's application for it (the filled protocol workbooks).
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual OpResult open(const QString& path) = 0;
};

}  // namespace workstation
