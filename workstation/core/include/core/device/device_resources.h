#pragma once
// The device handle, the eleven program-wide ADC configurations and the channels' own ones,
// created at start-up right after the libraries are bound and freed at shutdown.
#include <array>

#include "core/channels/channel_number.h"
#include "core/device/adc_config.h"
#include "core/device/library_binding.h"
#include "core/device/measuring_device.h"
#include "core/runtime/op_result.h"
#include "core/text/ini_document.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

class ProgramIni;
class ThermometerLibrary;

inline constexpr int kAdcPresetCount = 8;
inline constexpr int kCalibrationAdcCount = 3;  // reference resistors, reference voltages, current cables

class DeviceResources {
public:
    // The presets and calibration configurations start from the layouts of their measuring modes.
    explicit DeviceResources(const VeskFunctions& vesk);
    // Frees the eight presets, the three calibration configurations, the channels' ones, then the device.
    ~DeviceResources();
    DeviceResources(const DeviceResources&) = delete;
    DeviceResources& operator=(const DeviceResources&) = delete;

    MeasuringDevice measuringDevice() const { return {vesk_, device_}; }
    AdcConfigRef preset(int index) const { return presets_.at(index).ref(); }
    AdcConfigRef calibration(int index) const { return calibration_.at(index).ref(); }
    // The configuration a run prepares for channel no (1..16).
    AdcConfigRef channelConfig(int no) const { return channels_.at(channelIndex(no)).ref(); }
    // A configuration held by its handle elsewhere (a thermometer's own).
    AdcConfigRef adcConfig(TADCCfgHandle handle) const { return {vesk_, handle}; }
    // A new configuration from the pack of the preset; should the copy fail, it keeps the
    // library's defaults.
    AdcConfig newAdcConfig(int preset) const;

    // Sections "Thermoelements ADC Config" and "Calibration ADC Config", read by position: the
    // i-th key in file order feeds configuration i; "Exemplary Thermometers ADC Config", every key
    // to the thermometer it names (ignoring case). False when a configuration got no value or a
    // pack is refused; that configuration keeps what it holds, but a thermometer's own one without
    // a key starts from the reference preset of its kind as loaded.
    bool loadAdcConfigs(const ProgramIni& ini, ThermometerLibrary& thermometers);
    // Erases and rewrites the three sections in the document. A configuration that does not pack
    // keeps its place with the text stored there before, and a thermometer name that cannot be a
    // key is left out; both are added to unstored. A failure means the document must not be saved.
    OpResult writeAdcConfigs(IniDocument& file, const ThermometerLibrary& thermometers, QStringList& unstored) const;
    // The message that names the configurations left unstored; success when there are none.
    static OpResult unstoredReport(const QStringList& unstored);

private:
    const VeskFunctions& vesk_;
    TDeviceHandle device_ = 0;
    std::array<AdcConfig, kAdcPresetCount> presets_;
    std::array<AdcConfig, kCalibrationAdcCount> calibration_;
    std::array<AdcConfig, kChannelCount> channels_;
};

}  // namespace workstation
