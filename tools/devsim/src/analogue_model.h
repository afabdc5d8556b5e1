#pragma once
// What the device's ADC sees: the reference resistors and voltages at the device temperature,
// the internal thermometer in its divider, and the sensors on the 16 input channels, with the
// measuring current of each step flowing through the selected channel and reference resistor.
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>

#include "devsim/device_constants.h"
#include "devsim/scenario.h"
#include "devsim/simulated_device.h"
#include "measure_step.h"

namespace devsim {

class AnalogueModel {
public:
    explicit AnalogueModel(const DeviceConstants& constants);

    const DeviceConstants& constants() const { return constants_; }
    void setConstants(const DeviceConstants& constants) { constants_ = constants; }
    void setDeviceTemperature(double celsius, Drift drift);
    double deviceTemperature(double minutes) const;
    // Throws std::out_of_range above channel 15 and std::invalid_argument for a sensor
    // without its curve.
    void setChannel(uint8_t channel, Scenario scenario);
    void setNoise(double microVoltRms, uint32_t seed);

    // The voltage in mV at the ADC input for the step, before the gain and without noise, at
    // simulated time `minutes`.
    double inputMilliVolt(const MeasureStep& step, double minutes) const;
    // The sum of the step's averaged conversions.
    int32_t stepSum(const MeasureStep& step, double minutes);

private:
    double measuringCurrent(const MeasureStep& step) const;
    double referenceOhm(uint8_t code, double deviceC) const;
    double referenceMilliVolt(int index, double deviceC) const;
    double channelInput(const MeasureStep& step, double current, double minutes) const;
    int32_t convert(double milliVolt, uint8_t gainCode);

    DeviceConstants constants_;
    double deviceC_ = 20.0;
    Drift deviceDrift_;
    std::array<Scenario, kChannelCount> channels_;
    double noiseMilliVolt_ = 0.0;
    std::mt19937 random_;
};

// How long the device converts: each step's pause and its skipped and averaged conversions at
// the rate of its filter.
std::chrono::nanoseconds conversionDuration(std::span<const MeasureStep> steps);

}  // namespace devsim
