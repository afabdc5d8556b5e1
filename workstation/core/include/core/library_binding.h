#pragma once
// The two libraries the program drives, loaded from the program's folder and bound by name.
#include <QString>

#include <memory>
#include <optional>

#include "portix.h"
#include "vesk.h"

namespace workstation {

// The functions of the serial library the program calls (the port list of the settings page).
struct PortixFunctions {
    decltype(&::EX_CreateCOM) EX_CreateCOM = nullptr;
    decltype(&::EX_FreeCOM) EX_FreeCOM = nullptr;
    decltype(&::EX_SearchAvailableCOMPorts) EX_SearchAvailableCOMPorts = nullptr;
};

// The functions of the device and calculation library the program calls.
struct VeskFunctions {
    decltype(&::VESK_Device_Create) VESK_Device_Create = nullptr;
    decltype(&::VESK_Device_Free) VESK_Device_Free = nullptr;
    decltype(&::VESK_Device_SetCOMN) VESK_Device_SetCOMN = nullptr;
    decltype(&::VESK_Device_SetBaudRate) VESK_Device_SetBaudRate = nullptr;
    decltype(&::VESK_Device_SetNumber) VESK_Device_SetNumber = nullptr;
    decltype(&::VESK_Device_ReadParameter) VESK_Device_ReadParameter = nullptr;
    decltype(&::VESK_Device_WriteParameter) VESK_Device_WriteParameter = nullptr;
    decltype(&::VESK_Device_Measure) VESK_Device_Measure = nullptr;
    decltype(&::VESK_Device_GetMeasureValue) VESK_Device_GetMeasureValue = nullptr;
    decltype(&::VESK_Device_Initialize) VESK_Device_Initialize = nullptr;
    decltype(&::VESK_Device_GetTemperature) VESK_Device_GetTemperature = nullptr;
    decltype(&::VESK_Device_Correction) VESK_Device_Correction = nullptr;
    decltype(&::VESK_Device_SetTieParameters) VESK_Device_SetTieParameters = nullptr;
    decltype(&::VESK_Device_GetCorrectParamValue) VESK_Device_GetCorrectParamValue = nullptr;
    decltype(&::VESK_Device_GetParamValue) VESK_Device_GetParamValue = nullptr;

    decltype(&::VESK_ADCCfg_Create) VESK_ADCCfg_Create = nullptr;
    decltype(&::VESK_ADCCfg_Free) VESK_ADCCfg_Free = nullptr;
    decltype(&::VESK_ADCCfg_SetUseMeasureStep) VESK_ADCCfg_SetUseMeasureStep = nullptr;
    decltype(&::VESK_ADCCfg_SetStateCurrent) VESK_ADCCfg_SetStateCurrent = nullptr;
    decltype(&::VESK_ADCCfg_SetGainFactor) VESK_ADCCfg_SetGainFactor = nullptr;
    decltype(&::VESK_ADCCfg_SetFilterFrequency) VESK_ADCCfg_SetFilterFrequency = nullptr;
    decltype(&::VESK_ADCCfg_SetAmountAverage) VESK_ADCCfg_SetAmountAverage = nullptr;
    decltype(&::VESK_ADCCfg_SetMeasureChannel) VESK_ADCCfg_SetMeasureChannel = nullptr;
    decltype(&::VESK_ADCCfg_GetMeasureChannel) VESK_ADCCfg_GetMeasureChannel = nullptr;
    decltype(&::VESK_ADCCfg_SetSupportingResistor) VESK_ADCCfg_SetSupportingResistor = nullptr;
    decltype(&::VESK_ADCCfg_GetSupportingResistor) VESK_ADCCfg_GetSupportingResistor = nullptr;
    decltype(&::VESK_ADCCfg_SetValuePolarityCurrent) VESK_ADCCfg_SetValuePolarityCurrent = nullptr;
    decltype(&::VESK_ADCCfg_GetValuePolarityCurrent) VESK_ADCCfg_GetValuePolarityCurrent = nullptr;
    decltype(&::VESK_ADCCfg_SetVoltageChannel) VESK_ADCCfg_SetVoltageChannel = nullptr;
    decltype(&::VESK_ADCCfg_GetVoltageChannel) VESK_ADCCfg_GetVoltageChannel = nullptr;
    decltype(&::VESK_ADCCfg_SetPack) VESK_ADCCfg_SetPack = nullptr;
    decltype(&::VESK_ADCCfg_GetPack) VESK_ADCCfg_GetPack = nullptr;
    decltype(&::VESK_ADCCfg_ShowModal) VESK_ADCCfg_ShowModal = nullptr;

    decltype(&::VESK_DirectCalculation) VESK_DirectCalculation = nullptr;
    decltype(&::VESK_ProtocolByPoints) VESK_ProtocolByPoints = nullptr;
    decltype(&::VESK_ProtocolByPointsKTPR) VESK_ProtocolByPointsKTPR = nullptr;
};

// Both libraries, open for the lifetime of this object. Nothing is loaded later, so a library or
// function that is missing stops the start-up with a text that names it.
class LibraryBinding {
public:
    struct LoadResult;

    static const char* const PortixFileName;  // "libportix.so"
    static const char* const VeskFileName;    // "libvesk.so"

    // programDir ends with a separator (see programDir()).
    static LoadResult load(const QString& programDir);

    ~LibraryBinding();
    LibraryBinding(const LibraryBinding&) = delete;
    LibraryBinding& operator=(const LibraryBinding&) = delete;

    const PortixFunctions& portix() const { return portix_; }
    const VeskFunctions& vesk() const { return vesk_; }

private:
    LibraryBinding() = default;

    void* portixHandle_ = nullptr;
    void* veskHandle_ = nullptr;
    PortixFunctions portix_;
    VeskFunctions vesk_;
};

// Either a bound pair of libraries or the start-up error text, never both.
struct LibraryBinding::LoadResult {
    std::unique_ptr<LibraryBinding> binding;
    QString error;

    bool ok() const { return binding != nullptr; }
};

}  // namespace workstation
