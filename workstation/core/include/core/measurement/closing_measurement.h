#pragma once
// The measurement that ends every run which measured (and every calibration run): it leaves the
// device in a safe state. Its result says nothing the caller acts on.
#include "core/device/library_binding.h"

namespace workstation {

void runClosingMeasurement(const VeskFunctions& vesk, TDeviceHandle device);

}  // namespace workstation
