/*
 * Chooses the measuring mode for a channel. A hosted thermometer picks its mode from kHostModes by
 * kind and brings its own code and coefficients; any other sensor uses its type number as the
 * mode, with the code from nshCode and no coefficients.
 */
#include "core/measurement/measuring_mode.h"

#include <array>

#include "core/vocabulary/vocabulary.h"

namespace workstation {

namespace {

// Modes of the hosted thermometers by kind: resistance, thermocouple, current output.
constexpr std::array<uint8_t, 3> kHostModes = {7, 9, kModeReferenceCurrent};

}  // namespace

std::optional<MeasuringMode> measuringModeOf(const ChannelSensor& sensor)
{
    if (sensor.host) {
        const HostedThermometer& host = *sensor.host;
        // Only kinds 0..2 exist, e.g. kind 1 gives mode 9; any other kind gives no mode.
        if (host.kind < 0 || host.kind >= static_cast<int>(kHostModes.size())) return std::nullopt;
        return MeasuringMode{kHostModes[host.kind], host.code, host.coefficients};
    }
    // Assumes the sensor types from SensorRtd3Wire to SensorVoltage are contiguous; the type is
    // then cast straight to the mode byte.
    if (sensor.sensorType < SensorRtd3Wire || sensor.sensorType > SensorVoltage) return std::nullopt;
    return MeasuringMode{static_cast<uint8_t>(sensor.sensorType), nshCode(sensor.sensorType, sensor.nshIndex), {}};
}

}  // namespace workstation
