/*
 * Fills the parameter table from the device, measures the internal temperature and derives
 * temperature-corrected parameters. getTemperature runs the internal-thermometer pack three times
 * and turns each result into a temperature using the table's divider and thermometer parameters.
 * correction shifts the corrected parameters by that temperature's distance from the reference,
 * times their coefficients. Both read the table, so they rely on initialize having filled it.
 */
#include <cmath>
#include <optional>

#include "adc/adc_config.h"
#include "driver/device.h"
#include "protocol/internal_thermometer.h"
#include "protocol/real6.h"

namespace vesk::device {

namespace {

// One reading of the internal thermometer from the results of steps 0-2. Every intermediate
// is kept as a Real6. None when a divisor is zero or a value has no Real6: the device then
// answers the reference temperature at once, without the remaining readings.
std::optional<long double> internalReading(const std::array<Real6, protocol::kMeasureStepCount>& u,
                                           const ParameterTable& p)
{
    auto value = [&p](uint8_t index) { return decodeReal6(p[index].value); };
    const long double u0 = decodeReal6(u[0]), u1 = decodeReal6(u[1]), u2 = decodeReal6(u[2]);
    if (u1 - u2 == 0.0L) return std::nullopt;
    // x = ratio × (u0 − u2)/(u1 − u2), rounded to a Real6; e.g. ratio 1, u0 = 3, u1 = 5, u2 = 1
    // gives 0.5.
    const auto x = roundedToReal6(value(protocol::kInternalRatioParameter) * (u0 - u2) / (u1 - u2));
    if (!x || value(protocol::kDividerR2Parameter) - *x == 0.0L) return std::nullopt;
    // r = R1 × x/(R2 − x), from the two divider parameters.
    const auto r =
        roundedToReal6(value(protocol::kDividerR1Parameter) * *x / (value(protocol::kDividerR2Parameter) - *x));
    if (!r) return std::nullopt;
    const auto w = roundedToReal6(*r / value(protocol::kInternalR0Parameter));
    if (!w) return std::nullopt;
    // Checked only after every earlier step has succeeded, so with this parameter set the device
    // is still measured three times.
    if (std::trunc(value(protocol::kNoInternalSensorParameter)) != 0.0L) return kReferenceTemperature;
    return roundedToReal6(internalThermometerTemperature(*w));
}

}  // namespace

long double TDevice::parameterValue(uint8_t index) const
{
    return decodeReal6(parameters_[index].value);
}

int32_t TDevice::initialize()
{
    for (uint8_t index = 0; index < protocol::kParameterCount; ++index) {
        TDeviceParam param{};
        if (const int32_t rc = readParameter(index, param); rc != VESK_OK) return rc;
        ParameterEntry& entry = parameters_[index];
        entry.date = param.date;
        entry.value = param.value;
        // Corrected entries start equal to their values until correction runs.
        if (index < protocol::kCorrectedParameterCount) entry.corrected = param.value;
    }
    return VESK_OK;
}

int32_t TDevice::getTemperature(Real6& temperature)
{
    adc::TADCCfg cfg;
    // A zero R0 would make w a division by zero, so the reference temperature is answered without
    // measuring.
    if (parameterValue(protocol::kInternalR0Parameter) == 0.0L) {
        temperature = *encodeReal6(kReferenceTemperature);
        return VESK_OK;
    }
    if (const int32_t rc = cfg.setPackText(kInternalThermometerPack); rc != VESK_OK) return rc;
    std::array<long double, 3> readings{};
    // Three readings; the first one without a value ends the call with the reference temperature
    // and VESK_OK.
    for (long double& reading : readings) {
        std::array<Real6, protocol::kMeasureStepCount> u{};
        if (const int32_t rc = measure(cfg, u); rc != VESK_OK) return rc;
        const std::optional<long double> measured = internalReading(u, parameters_);
        if (!measured) {
            temperature = *encodeReal6(kReferenceTemperature);
            return VESK_OK;
        }
        reading = *measured;
    }
    temperature = *encodeReal6(meanWithoutFarthest(readings));
    return VESK_OK;
}

int32_t TDevice::correction()
{
    Real6 measured{};
    if (const int32_t rc = getTemperature(measured); rc != VESK_OK) return rc;
    const long double delta = decodeReal6(measured) - kReferenceTemperature;
    std::array<Real6, protocol::kCorrectedParameterCount> corrected{};
    for (uint8_t i = 0; i < protocol::kCorrectedParameterCount; ++i) {
        // corrected_i = value_i + delta × coefficient_i; e.g. value 100 with coefficient 0.5, at 2
        // degrees above the reference, gives 101.
        const auto value =
            encodeReal6(parameterValue(i) + delta * parameterValue(protocol::kTemperatureCoefficientFirst + i));
        // Only absurd coefficients leave the Real6 range; the table then keeps its values.
        if (!value) return VESK_ERR_PROTOCOL;
        corrected[i] = *value;
    }
    // Stored only after every value has been encoded, so a failure leaves all corrected entries as
    // they were.
    for (uint8_t i = 0; i < protocol::kCorrectedParameterCount; ++i)
        parameters_[i].corrected = corrected[i];
    return VESK_OK;
}

}  // namespace vesk::device
