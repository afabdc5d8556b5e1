#pragma once
// The serial ports present, as the serial library's port search finds them.
#include <QStringList>

#include <optional>

#include "core/device/library_binding.h"

namespace workstation {

// The ports in the library's order; none when its search fails.
std::optional<QStringList> availablePorts(const PortixFunctions& portix);

}  // namespace workstation
