/*
 * Runs one measurement with the given ADC configuration and turns its six step results into the
 * sensor signal (raw) and temperature (value). If the measurement fails, both outputs get NoValue
 * and the failing code is returned. Otherwise the decoded results, the corrected reference
 * resistor and the voltage scale go to convertMeasured.
 */
#include "adc/adc_config.h"
#include "driver/device.h"
#include "protocol/real6.h"

namespace vesk::device {

namespace {

constexpr uint8_t kExternalResistor = 3;

}  // namespace

int32_t TDevice::getMeasureValue(const adc::TADCCfg& cfg, const ConversionRequest& request, Real6& raw, Real6& value)
{
    // A step the configuration does not use has no result; its formula term reads 0.
    std::array<Real6, protocol::kMeasureStepCount> results{};
    if (const int32_t rc = measure(cfg, results); rc != VESK_OK) {
        raw = value = *encodeReal6(kNoValue);
        return rc;
    }
    MeasuredInputs in;
    for (std::size_t i = 0; i < results.size(); ++i)
        in.u[i] = decodeReal6(results[i]);
    const uint8_t resistor = cfg.field(0, adc::StepField::SupportingResistor);
    // Resistor codes 0-3 index the corrected reference resistors in the parameter table. Any
    // higher code leaves reference empty, so the resistance formulas then give NoValue.
    if (resistor <= kExternalResistor) in.reference = decodeReal6(parameters_[resistor].corrected);
    in.voltageScale = decodeReal6(parameters_[protocol::kVoltageScaleParameter].corrected);

    // For a mode convertMeasured does not know, it gives nullopt. raw and value then keep what the
    // caller passed, yet VESK_OK is still returned.
    if (const std::optional<MeasuredValue> out = convertMeasured(in, request)) {
        raw = out->raw;
        value = out->value;
    }
    return VESK_OK;
}

}  // namespace vesk::device
