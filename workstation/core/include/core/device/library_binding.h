#pragma once
// The two libraries the program drives, loaded from the program's folder and bound by name.
#include <QString>

#include <memory>
#include <optional>

#include "portix.h"
#include "vesk.h"

namespace workstation {

// The functions of the serial library the program calls (the port list of the settings page),
// each as X(name): the one list that declares them below and binds them at load.
#define WS_PORTIX_FUNCTIONS(X) \
    X(EX_CreateCOM)            \
    X(EX_FreeCOM)              \
    X(EX_SearchAvailableCOMPorts)

// The functions of the device and calculation library the program calls, as above.
#define WS_VESK_FUNCTIONS(X)               \
    X(VESK_Device_Create)                  \
    X(VESK_Device_Free)                    \
    X(VESK_Device_ReadParameter)           \
    X(VESK_Device_WriteParameter)          \
    X(VESK_Device_Measure)                 \
    X(VESK_Device_GetMeasureValue)         \
    X(VESK_Device_Initialize)              \
    X(VESK_Device_GetTemperature)          \
    X(VESK_Device_Correction)              \
    X(VESK_Device_SetTieParameters)        \
    X(VESK_Device_GetCorrectParamValue)    \
    X(VESK_Device_GetParamValue)           \
    X(VESK_ADCCfg_Create)                  \
    X(VESK_ADCCfg_Free)                    \
    X(VESK_ADCCfg_SetUseMeasureStep)       \
    X(VESK_ADCCfg_SetStateCurrent)         \
    X(VESK_ADCCfg_SetGainFactor)           \
    X(VESK_ADCCfg_SetFilterFrequency)      \
    X(VESK_ADCCfg_SetAmountAverage)        \
    X(VESK_ADCCfg_SetMeasureChannel)       \
    X(VESK_ADCCfg_GetMeasureChannel)       \
    X(VESK_ADCCfg_SetSupportingResistor)   \
    X(VESK_ADCCfg_GetSupportingResistor)   \
    X(VESK_ADCCfg_SetValuePolarityCurrent) \
    X(VESK_ADCCfg_GetValuePolarityCurrent) \
    X(VESK_ADCCfg_SetVoltageChannel)       \
    X(VESK_ADCCfg_GetVoltageChannel)       \
    X(VESK_ADCCfg_SetPack)                 \
    X(VESK_ADCCfg_GetPack)                 \
    X(VESK_ADCCfg_ShowModal)               \
    X(VESK_DirectCalculation)              \
    X(VESK_ProtocolByPoints)               \
    X(VESK_ProtocolByPointsKTPR)

#define WS_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
struct PortixFunctions {
    WS_PORTIX_FUNCTIONS(WS_DECLARE_FUNCTION)
};
struct VeskFunctions {
    WS_VESK_FUNCTIONS(WS_DECLARE_FUNCTION)
};
#undef WS_DECLARE_FUNCTION

// Both libraries, open for the lifetime of this object. Nothing is loaded later, so a library or
// function that is missing stops the start-up with a text that names it.
class LibraryBinding {
public:
    struct LoadResult;

    static const char* const kPortixFileName;  // "libportix.so"
    static const char* const kVeskFileName;    // "libvesk.so"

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
