#pragma once
// Builds the engine of each calibration dialog over the device's pieces: the measuring device,
// the kind's calibration configuration and the program's initialisation flag.
#include <atomic>
#include <memory>

#include "core/calibration/calibration_engine.h"
#include "core/calibration/calibration_kind.h"
#include "core/device/adc_config.h"
#include "core/device/device_resources.h"

namespace workstation {

class CalibrationEngines {
public:
    // device is created once the libraries are bound, after this factory.
    CalibrationEngines(const std::unique_ptr<DeviceResources>& device, std::atomic<bool>& deviceInitialized)
        : device_(device), deviceInitialized_(deviceInitialized)
    {
    }

    // The kind's calibration configuration; needs the device.
    AdcConfigRef config(CalibrationKind kind) const;
    // An engine that shows itself in view; needs the device.
    CalibrationEngine engine(CalibrationKind kind, CalibrationView& view) const;

private:
    const std::unique_ptr<DeviceResources>& device_;
    std::atomic<bool>& deviceInitialized_;
};

}  // namespace workstation
