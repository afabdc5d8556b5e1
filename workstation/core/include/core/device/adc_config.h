#pragma once
// The library's ADC configurations. AdcConfigRef makes the calls on one configuration (its pack,
// its step fields, its editing dialog) with texts and codes converted; it owns nothing, so a
// worker may take one as a plain value. AdcConfig owns a configuration: made in its constructor,
// freed in its destructor.
#include <QString>

#include <array>
#include <cstdint>

#include "core/device/device_result.h"
#include "core/device/library_binding.h"

namespace workstation {

inline constexpr int kAdcStepCount = 6;
using AdcStepItems = std::array<uint8_t, kAdcStepCount>;

// The step fields the program sets; the last four it also reads back.
enum class AdcField : uint8_t {
    UseMeasureStep,
    StateCurrent,
    GainFactor,
    FilterFrequency,
    AmountAverage,
    MeasureChannel,
    SupportingResistor,
    ValuePolarityCurrent,
    VoltageChannel,
};

class AdcConfigRef {
public:
    AdcConfigRef(const VeskFunctions& vesk, TADCCfgHandle handle) : vesk_(&vesk), handle_(handle) {}

    TADCCfgHandle handle() const { return handle_; }

    // A pack refused by the library leaves the configuration as it was.
    DeviceStatus setPack(const QString& pack) const;
    DeviceResult<QString> pack() const;
    // This configuration takes the pack of source.
    DeviceStatus copyFrom(const AdcConfigRef& source) const;

    // Item i into step i; an item outside the field's range (255 among them) keeps the step's value.
    DeviceStatus setSteps(AdcField field, const AdcStepItems& items) const;
    // The field of every step, for the four fields read back (MeasureChannel, SupportingResistor,
    // ValuePolarityCurrent, VoltageChannel); any other gives the library's bad-argument code.
    DeviceResult<AdcStepItems> steps(AdcField field) const;

    // The library's editing dialog, modal, on the GUI thread only; true when the pack changed.
    bool showDialog(const QString& caption, uint8_t accessLevel) const;

private:
    const VeskFunctions* vesk_;
    TADCCfgHandle handle_;
};

class AdcConfig {
public:
    AdcConfig() = default;  // holds none
    // A new configuration with the library's defaults (handle 0 when the library cannot make one).
    explicit AdcConfig(const VeskFunctions& vesk);
    ~AdcConfig() { release(); }
    AdcConfig(AdcConfig&& other) noexcept;
    AdcConfig& operator=(AdcConfig&& other) noexcept;
    AdcConfig(const AdcConfig&) = delete;
    AdcConfig& operator=(const AdcConfig&) = delete;

    TADCCfgHandle handle() const { return handle_; }
    // Only while it holds one.
    AdcConfigRef ref() const { return {*vesk_, handle_}; }

private:
    void release();

    const VeskFunctions* vesk_ = nullptr;
    TADCCfgHandle handle_ = 0;
};

}  // namespace workstation
