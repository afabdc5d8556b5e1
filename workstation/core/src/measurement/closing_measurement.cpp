/*
 * Runs one final measurement through a temporary ADC configuration set to ClosingADCPack, with
 * fixed mode and code, zero range and shunt, and no coefficients, then discards both values and
 * the status.
 */
#include "core/measurement/closing_measurement.h"

#include "core/vocabulary.h"

namespace workstation {

namespace {

// A temporary ADC configuration, freed on every way out.
class TemporaryAdcConfig {
public:
    explicit TemporaryAdcConfig(const VeskFunctions& vesk) : vesk_(vesk), handle_(vesk.VESK_ADCCfg_Create()) {}
    ~TemporaryAdcConfig() { vesk_.VESK_ADCCfg_Free(&handle_); }
    // Copying is deleted so the handle is freed exactly once.
    TemporaryAdcConfig(const TemporaryAdcConfig&) = delete;
    TemporaryAdcConfig& operator=(const TemporaryAdcConfig&) = delete;

    TADCCfgHandle handle() const { return handle_; }

private:
    const VeskFunctions& vesk_;
    TADCCfgHandle handle_;
};

}  // namespace

void runClosingMeasurement(const VeskFunctions& vesk, TDeviceHandle device)
{
    constexpr uint8_t kMode = 1;
    constexpr uint8_t kCode = 1;
    TemporaryAdcConfig cfg(vesk);
    vesk.VESK_ADCCfg_SetPack(cfg.handle(), ClosingADCPack);
    const Real6 zero{};
    Real6 raw{};
    Real6 value{};
    // No coefficients are passed: a null pointer with -1 as the last index.
    vesk.VESK_Device_GetMeasureValue(device, cfg.handle(), kMode, kCode, zero, zero, zero, nullptr, -1, &raw, &value);
}

}  // namespace workstation
