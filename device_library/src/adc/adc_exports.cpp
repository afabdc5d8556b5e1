// Exported functions of the ADC configurations: each checks the handle, converts the arguments
// and returns the result code of the configuration's own operation.
#include <span>

#include "adc/adc_config.h"
#include "adc/adc_registry.h"
#include "platform/abi/export_guard.h"
#include "platform/abi/live_handle.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;

// These are the handle-failure codes that every export passes on to withLive and freeLive.
constexpr platform::abi::HandleCodes kHandleCodes{VESK_ERR_NIL_HANDLE, VESK_ERR_BAD_ARGUMENT};

// Runs `op` on the live configuration behind `handle`; -199 when there is none.
template <class Op>
int32_t withConfig(TADCCfgHandle handle, Op&& op) noexcept
{
    return platform::abi::withLive(vesk::adc::configRegistry(), handle, kHandleCodes, op);
}

// Step items cross as address and highest index (-1 empty); more than six items, a null
// address with items or an index below -1 is refused before any item is read.
template <class Byte>
int32_t withItems(TADCCfgHandle handle, Byte* items, int32_t highIndex, int32_t (*op)(TADCCfg&, std::span<Byte>))
{
    return withConfig(handle, [&](TADCCfg& cfg) {
        // The index counts from 0. For example, highIndex 5 gives six items, and -1 gives an empty
        // span.
        if (highIndex < -1 || highIndex >= TADCCfg::kStepCount) return int32_t{VESK_ERR_BAD_ARGUMENT};
        // Only a non-empty request needs an address. With -1, a null items pointer reaches op as
        // an empty span.
        if (highIndex >= 0 && items == nullptr) return int32_t{VESK_ERR_BAD_ARGUMENT};
        // After the checks above, highIndex + 1 lies between 0 and kStepCount, so the cast never
        // wraps.
        const auto count = static_cast<std::size_t>(highIndex + 1);
        return op(cfg, std::span<Byte>(items, count));
    });
}

// The field is a template argument, so the lambda below needs no capture. That lets it convert to
// the plain function pointer that withItems takes.
template <StepField F>
int32_t setField(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex)
{
    return withItems<const uint8_t>(handle, items, highIndex,
                                    [](TADCCfg& cfg, std::span<const uint8_t> s) { return cfg.setField(F, s); });
}

template <StepField F>
int32_t getField(TADCCfgHandle handle, uint8_t* items, int32_t highIndex)
{
    return withItems<uint8_t>(handle, items, highIndex,
                              [](TADCCfg& cfg, std::span<uint8_t> s) { return cfg.getField(F, s); });
}

}  // namespace

extern "C" {

TADCCfgHandle VESK_ADCCfg_Create(void)
{
    // The registry takes the new configuration over. Any exception from allocating or registering
    // it comes back to the caller as handle 0.
    try {
        return vesk::adc::configRegistry().add(std::make_unique<TADCCfg>());
    } catch (...) {
        return 0;
    }
}

int32_t VESK_ADCCfg_Free(TADCCfgHandle* handle)
{
    // A null pointer is refused before the registry is touched.
    if (handle == nullptr) return VESK_ERR_BAD_ARGUMENT;
    return platform::abi::freeLive(vesk::adc::configRegistry(), *handle, kHandleCodes);
}

int32_t VESK_ADCCfg_SetUseMeasureStep(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex)
{
    // This has the same argument checks as the field exports, but it calls the configuration's own
    // use-flag setter instead of setField.
    return withItems<const uint8_t>(handle, items, highIndex,
                                    [](TADCCfg& cfg, std::span<const uint8_t> s) { return cfg.setUseMeasureStep(s); });
}

int32_t VESK_ADCCfg_GetUseMeasureStep(TADCCfgHandle handle, uint8_t* items, int32_t highIndex)
{
    return withItems<uint8_t>(handle, items, highIndex,
                              [](TADCCfg& cfg, std::span<uint8_t> s) { return cfg.getUseMeasureStep(s); });
}

// Generates one Set and one Get export per field. For example, VESK_ADC_FIELD_EXPORTS(GainFactor)
// defines VESK_ADCCfg_SetGainFactor and VESK_ADCCfg_GetGainFactor over StepField::GainFactor.
#define VESK_ADC_FIELD_EXPORTS(Name)                                                             \
    int32_t VESK_ADCCfg_Set##Name(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex) \
    {                                                                                            \
        return setField<StepField::Name>(handle, items, highIndex);                              \
    }                                                                                            \
    int32_t VESK_ADCCfg_Get##Name(TADCCfgHandle handle, uint8_t* items, int32_t highIndex)       \
    {                                                                                            \
        return getField<StepField::Name>(handle, items, highIndex);                              \
    }

// Each name listed here must also be a StepField member, or the generated code does not compile.
VESK_ADC_FIELD_EXPORTS(UnsetADC)
VESK_ADC_FIELD_EXPORTS(AutoCalibrationADC)
VESK_ADC_FIELD_EXPORTS(UnsetFilter)
VESK_ADC_FIELD_EXPORTS(InputBuffer)
VESK_ADC_FIELD_EXPORTS(StateCurrent)
VESK_ADC_FIELD_EXPORTS(GainFactor)
VESK_ADC_FIELD_EXPORTS(FilterFrequency)
VESK_ADC_FIELD_EXPORTS(MeasureChannel)
VESK_ADC_FIELD_EXPORTS(SupportingResistor)
VESK_ADC_FIELD_EXPORTS(ValuePolarityCurrent)
VESK_ADC_FIELD_EXPORTS(VoltageChannel)
VESK_ADC_FIELD_EXPORTS(PauseBeforeMeasure)
VESK_ADC_FIELD_EXPORTS(AmountMeasurements)
VESK_ADC_FIELD_EXPORTS(AmountAverage)

#undef VESK_ADC_FIELD_EXPORTS

int32_t VESK_ADCCfg_SetPack(TADCCfgHandle handle, const char* packText)
{
    // textIn converts the caller's C string before setPackText parses it. setPackText assigns the
    // configuration only after every check has passed.
    return withConfig(handle, [&](TADCCfg& cfg) { return cfg.setPackText(platform::abi::textIn(packText)); });
}

int32_t VESK_ADCCfg_GetPack(TADCCfgHandle handle, char** packText)
{
    return withConfig(handle, [&](TADCCfg& cfg) -> int32_t {
        // This check runs inside withConfig, so a bad handle is reported before a null output
        // pointer.
        if (packText == nullptr) return VESK_ERR_BAD_ARGUMENT;
        // packText builds the text anew on each call, and the configuration keeps no copy of what
        // is handed out.
        platform::abi::copyTextOut(packText, cfg.packText());
        return VESK_OK;
    });
}

}  // extern "C"
