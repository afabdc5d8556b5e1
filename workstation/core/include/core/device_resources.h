#pragma once
// The device handle and the eleven program-wide ADC configurations, created at start-up right
// after the libraries are bound and freed at shutdown.
#include <array>

#include "core/library_binding.h"
#include "core/op_result.h"

namespace workstation {

class ProgramIni;

inline constexpr int AdcPresetCount = 8;
inline constexpr int CalibAdcCount = 3;  // reference resistors, reference voltages, current cables

class DeviceResources {
public:
    explicit DeviceResources(const VeskFunctions& vesk);
    // Frees the eight presets, then the three calibration configurations, then the device.
    ~DeviceResources();
    DeviceResources(const DeviceResources&) = delete;
    DeviceResources& operator=(const DeviceResources&) = delete;

    TDeviceHandle device() const { return device_; }
    TADCCfgHandle preset(int index) const { return presets_.at(index); }
    TADCCfgHandle calibration(int index) const { return calibration_.at(index); }

    // Sections "Thermoelements ADC Config" and "Calibration ADC Config", read by position: the
    // i-th key in file order feeds configuration i. False when a key is missing or a pack is
    // refused; that configuration keeps what it holds.
    bool loadAdcConfigs(const ProgramIni& ini);
    // Erases and rewrites both sections; a configuration that does not pack keeps its place with
    // the text stored there before, and the result names it; a failed write is reported.
    OpResult saveAdcConfigs(const ProgramIni& ini) const;

    const VeskFunctions& vesk() const { return vesk_; }

private:
    const VeskFunctions& vesk_;
    TDeviceHandle device_ = 0;
    std::array<TADCCfgHandle, AdcPresetCount> presets_{};
    std::array<TADCCfgHandle, CalibAdcCount> calibration_{};
};

}  // namespace workstation
