/*
 * Builds a calibration engine for a kind, pairing the device's measuring device, that kind's ADC
 * configuration and the initialized flag with a callback that closes the measurement.
 */
#include "core/calibration/calibration_engines.h"

namespace workstation {

AdcConfigRef CalibrationEngines::config(CalibrationKind kind) const
{
    return device_->calibration(static_cast<int>(kind));
}

CalibrationEngine CalibrationEngines::engine(CalibrationKind kind, CalibrationView& view) const
{
    return {kind,
            {device_->measuringDevice(), config(kind), deviceInitialized_,
             [](const MeasuringDevice& device) { device.closingMeasurement(); }},
            view};
}

}  // namespace workstation
