#pragma once
// The measuring device as the program drives it: the library's device calls on one device object,
// with link settings, values and codes converted here once. It owns nothing (the device
// resources own the object) and holds nothing that changes, so a worker takes one as a plain value;
// one device object carries one call at a time, which the busy state of the exchanges ensures.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/device/adc_config.h"
#include "core/device/device_result.h"
#include "core/device/library_binding.h"
#include "core/settings/link_settings.h"

namespace workstation {

// One measurement step by step (the steps not used keep 0).
using AdcStepValues = std::array<long double, kAdcStepCount>;

// A stored parameter of the device: its date as a day count since 1899-12-30, and its value.
struct DeviceParameter {
    double date = 0.0;
    long double value = 0.0L;
};

// What a measurement turns the signal into a temperature by: how the sensor is wired (mode), its
// characteristic code, the range ends of an output, the shunt of a current output (ohm) and the
// sensor's own coefficients. A value the device's reals cannot hold goes as 0.
struct MeasureRequest {
    uint8_t mode = 0;
    uint8_t code = 0;
    long double lo = 0.0L;
    long double hi = 0.0L;
    long double shunt = 0.0L;
    std::vector<long double> coefficients;
};

struct MeasuredValue {
    long double raw = 0.0L;  // the sensor's signal
    long double temperature = 0.0L;
};

class MeasuringDevice {
public:
    MeasuringDevice(const VeskFunctions& vesk, TDeviceHandle device) : vesk_(&vesk), device_(device) {}

    TDeviceHandle handle() const { return device_; }
    // The calculations go through the same library.
    const VeskFunctions& library() const { return *vesk_; }

    // Port, baud rate and address for the following calls; no exchange takes place.
    DeviceStatus applyLink(const LinkSettings& link) const;
    // Loads every parameter of the device into the object's table.
    DeviceStatus initialize() const;
    // Initialises unless initialized says the table is loaded, and sets it after success.
    DeviceStatus initializeOnce(std::atomic<bool>& initialized) const;
    // Corrects the reference parameters of the table for the device's internal temperature.
    DeviceStatus correct() const;
    DeviceResult<long double> internalTemperature() const;
    // From the table, no exchange: a corrected reference parameter (0..5), any parameter (0..17).
    DeviceResult<long double> correctedParameter(uint8_t index) const;
    DeviceResult<long double> parameter(uint8_t index) const;
    // From and into the device itself.
    DeviceResult<DeviceParameter> readParameter(uint8_t index) const;
    DeviceStatus writeParameter(uint8_t index, const DeviceParameter& parameter) const;

    DeviceResult<AdcStepValues> measure(TADCCfgHandle config) const;
    DeviceResult<MeasuredValue> measureValue(TADCCfgHandle config, const MeasureRequest& request) const;
    // The measurement that leaves the device safe, ending every run that measured; its result
    // says nothing the caller acts on.
    void closingMeasurement() const;

private:
    const VeskFunctions* vesk_;
    TDeviceHandle device_;
};

}  // namespace workstation
