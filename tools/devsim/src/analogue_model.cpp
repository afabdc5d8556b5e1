/*
 * Computes the millivolts each measure step puts at the ADC input and turns them into summed
 * counts. inputMilliVolt picks the source from the step's voltage channel: a channel's scenario,
 * the internal thermometer in its divider, a reference voltage, or the measuring current through a
 * reference resistor. Each source is evaluated at the device temperature, drifted to the simulated
 * minute. stepSum converts that one voltage once per averaged conversion through convert, which
 * adds seeded Gaussian noise, applies the gain, scales to counts and clamps. The noise generator
 * is shared state, so the order of stepSum calls decides which noise each conversion gets.
 */
#include "analogue_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "devsim/sensor_curves.h"
#include "internal_thermometer.h"
#include "protocol/device_protocol.h"

namespace devsim {

namespace {

using namespace vesk::device::protocol::voltage;

// When this bit of a current code is set, the current's sign flips; the low three bits index
// currentMilliAmp.
constexpr uint8_t kPolarityBit = 0x08;
constexpr uint8_t kCodeMask = 0x07;
// Full scale maps to 2^23 counts, giving a signed 24-bit result range.
constexpr double kHalfScaleCounts = 8388608.0;  // 2^23
// Indexed by the low three bits of a step's filter code; each entry is conversions per second.
constexpr std::array<double, 8> kFilterHz{5, 10, 20, 25, 30, 50, 60, 100};
// A step's pause counts in 5 ms units, so a pause of 4 waits 20 ms.
constexpr double kPauseUnitSeconds = 0.005;
// Gives the resistance of the thermocouple's cold-junction sensor, read on the second input.
const ResistanceCurve kColdJunctionSensor = platinumCurve(100.0);

// Merges lambdas into one visitor, so std::visit picks a branch by scenario type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

AnalogueModel::AnalogueModel(const DeviceConstants& constants) : constants_(constants)
{
}

// The drift is applied later, per minute, in deviceTemperature.
void AnalogueModel::setDeviceTemperature(double celsius, Drift drift)
{
    deviceC_ = celsius;
    deviceDrift_ = drift;
}

double AnalogueModel::deviceTemperature(double minutes) const
{
    return deviceDrift_.at(deviceC_, minutes);
}

void AnalogueModel::setChannel(uint8_t channel, Scenario scenario)
{
    // Checked first, so an out-of-range index never reaches channels_.
    if (channel >= kChannelCount) throw std::out_of_range("input channel above 15");
    // channelInput calls the curve of a resistance thermometer or thermocouple without checking
    // it, so an empty one is refused here; the other scenarios have no curve.
    const bool curveMissing =
        std::visit(Overloaded{[](const ResistanceThermometer& s) { return !s.resistance; },
                              [](const Thermocouple& s) { return !s.emf; }, [](const auto&) { return false; }},
                   scenario);
    if (curveMissing) throw std::invalid_argument("sensor scenario without its curve");
    channels_[channel] = std::move(scenario);
}

void AnalogueModel::setNoise(double microVoltRms, uint32_t seed)
{
    // Kept in mV because convert adds the noise to a mV value: 1.5 µV RMS becomes 0.0015 mV.
    noiseMilliVolt_ = microVoltRms / 1000.0;
    // The same seed repeats the same noise sequence.
    random_.seed(seed);
}

double AnalogueModel::measuringCurrent(const MeasureStep& step) const
{
    // With the current off, every resistive input reads 0 mV whatever its resistance.
    if (!step.currentOn) return 0.0;
    // For example, code 0x0A uses currentMilliAmp[2], and its set bit 3 makes the current
    // negative.
    const double milliAmp = constants_.currentMilliAmp[step.currentCode & kCodeMask];
    return (step.currentCode & kPolarityBit) != 0 ? -milliAmp : milliAmp;
}

// An unknown code selects no resistor: the current finds no path through it.
double AnalogueModel::referenceOhm(uint8_t code, double deviceC) const
{
    if (code >= constants_.referenceOhm.size()) return 0.0;
    // Linear in the offset from 20 °C: at 25 °C the resistor gains five times its per-degree
    // coefficient.
    return constants_.referenceOhm[code] + (deviceC - 20.0) * constants_.referenceOhmPerC[code];
}

double AnalogueModel::referenceMilliVolt(int index, double deviceC) const
{
    // Index 0 is the 30 reference and index 1 the 300 reference, as inputMilliVolt uses them.
    return constants_.referenceMilliVolt[index] + (deviceC - 20.0) * constants_.referenceMilliVoltPerC[index];
}

double AnalogueModel::channelInput(const MeasureStep& step, double current, double minutes) const
{
    // Steps come decoded from requests and may name any channel.
    if (step.channel >= kChannelCount) return 0.0;
    // Input 0 carries the sensor signal; the other input carries a lead or the cold-junction
    // sensor.
    const bool first = step.voltageChannel == kInput0;
    return std::visit(Overloaded{
                          [](const Unconnected&) { return 0.0; },
                          [&](const ResistanceThermometer& s) {
                              const double r = s.resistance(s.drift.at(s.temperatureC, minutes));
                              // The second input sees the drop across one lead.
                              if (!first) return current * s.leadOhm;
                              // Three-wire adds both leads to the sensor: 1 mA through 100 Ω with
                              // 0.8 Ω leads gives 101.6 mV; four-wire gives 100 mV.
                              return current * (s.wiring == Wiring::ThreeWire ? r + 2.0 * s.leadOhm : r);
                          },
                          [&](const Thermocouple& s) {
                              if (!first) return current * kColdJunctionSensor(s.coldJunctionC);
                              // Hot-junction emf minus cold-junction emf, so equal temperatures
                              // give 0 mV.
                              return s.emf(s.drift.at(s.temperatureC, minutes)) - s.emf(s.coldJunctionC);
                          },
                          [&](const CurrentOutput& s) {
                              // The step's measuring current flows through the cable beside the output's own.
                              if (!first) return 0.0;
                              // For example, a 12 mA output with the current off, through a 10 Ω
                              // cable, gives 120 mV.
                              return (s.drift.at(s.milliAmp, minutes) + current) * s.cableOhm;
                          },
                          [&](const VoltageSource& s) { return first ? s.drift.at(s.milliVolt, minutes) : 0.0; },
                      },
                      channels_[step.channel]);
}

double AnalogueModel::inputMilliVolt(const MeasureStep& step, double minutes) const
{
    const double deviceC = deviceTemperature(minutes);
    const double current = measuringCurrent(step);
    switch (step.voltageChannel) {
    case kInput0:
    case kInput1: return channelInput(step, current, minutes);
    case kInternalThermometer: {
        // The internal sensor's resistance at the device temperature, from its R0 and the ratio
        // for that temperature.
        const double rt = constants_.internalR0 * internalResistanceRatio(deviceC);
        // The 300 reference drives a divider of rt and dividerOhm, and dividerScale/ratioFactor
        // scales the tap.
        return referenceMilliVolt(1, deviceC) * (constants_.dividerScale / constants_.ratioFactor) * rt /
               (rt + constants_.dividerOhm);
    }
    case kReference300: return referenceMilliVolt(1, deviceC);
    case kReference30: return referenceMilliVolt(0, deviceC);
    // An unknown resistor code gives 0 Ω and so 0 mV.
    case kReferenceResistor: return current * referenceOhm(step.resistorCode, deviceC);
    default: return 0.0;
    }
}

int32_t AnalogueModel::convert(double milliVolt, uint8_t gainCode)
{
    // A fresh draw for each conversion, so the averaged conversions differ only by noise.
    if (noiseMilliVolt_ > 0.0) milliVolt += std::normal_distribution<double>(0.0, noiseMilliVolt_)(random_);
    // A power-of-two gain from the low three bits: code 3 gives ×8.
    const double gain = double(1u << (gainCode & kCodeMask));
    // If fullScaleMilliVolt were 100, then 25 mV at gain 1 would give 2097152 counts before
    // adcOffsetCounts.
    const double counts = std::nearbyint(milliVolt * gain / constants_.fullScaleMilliVolt * kHalfScaleCounts +
                                         constants_.adcOffsetCounts);
    // An overload saturates at the 24-bit limits instead of wrapping.
    return static_cast<int32_t>(std::clamp(counts, -kHalfScaleCounts, kHalfScaleCounts - 1.0));
}

int32_t AnalogueModel::stepSum(const MeasureStep& step, double minutes)
{
    const double milliVolt = inputMilliVolt(step, minutes);
    int64_t sum = 0;
    // With zero averaged conversions, the sum is 0.
    for (int i = 0; i < step.averaged; ++i)
        sum += convert(milliVolt, step.gainCode);
    return static_cast<int32_t>(sum);
}

std::chrono::nanoseconds conversionDuration(std::span<const MeasureStep> steps)
{
    double seconds = 0.0;
    for (const MeasureStep& s : steps)
        seconds += s.pause * kPauseUnitSeconds + (s.skipped + s.averaged) / kFilterHz[s.filterCode & kCodeMask];
    // Truncated to whole nanoseconds.
    return std::chrono::nanoseconds(static_cast<int64_t>(seconds * 1e9));
}

}  // namespace devsim
