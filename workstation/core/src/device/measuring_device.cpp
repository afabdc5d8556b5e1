/*
 * Wraps one device handle and the vesk function table. Each method makes one library call and
 * returns its status code, with any Real6 the library filled decoded to long double. Values sent
 * to the library are encoded first. measureValue builds a request from several inputs, and
 * closingMeasurement drives it with a fixed pack. initializeOnce keeps a flag owned by the caller,
 * so once initialization has succeeded, later calls sharing that flag skip the library.
 */
#include "core/device/measuring_device.h"

#include <string>

#include "core/device/real10_array.h"
#include "core/text/cp1251_text.h"
#include "core/vocabulary/vocabulary.h"
#include "protocol/real6.h"

namespace workstation {

namespace {

// A value encodeReal6 cannot represent becomes a default Real6 instead of failing; writeParameter
// checks the encoding itself and refuses such a value.
Real6 real6Of(long double value)
{
    return vesk::device::encodeReal6(value).value_or(Real6{});
}

long double valueOf(const Real6& value)
{
    return vesk::device::decodeReal6(value);
}

}  // namespace

DeviceStatus MeasuringDevice::applyLink(const LinkSettings& link) const
{
    const std::string port = toCp1251(link.port);
    return {vesk_->VESK_Device_SetTieParameters(device_, port.c_str(), link.baud, link.address)};
}

DeviceStatus MeasuringDevice::initialize() const
{
    return {vesk_->VESK_Device_Initialize(device_)};
}

// The flag is set only after a successful initialize, so a failed attempt is retried on the next
// call; with the flag already set, a default status comes back without touching the device.
DeviceStatus MeasuringDevice::initializeOnce(std::atomic<bool>& initialized) const
{
    if (initialized.load()) return {};
    const DeviceStatus done = initialize();
    if (done.ok()) initialized.store(true);
    return done;
}

DeviceStatus MeasuringDevice::correct() const
{
    return {vesk_->VESK_Device_Correction(device_)};
}

DeviceResult<long double> MeasuringDevice::internalTemperature() const
{
    Real6 value{};
    const int32_t code = vesk_->VESK_Device_GetTemperature(device_, &value);
    return {code, valueOf(value)};
}

DeviceResult<long double> MeasuringDevice::correctedParameter(uint8_t index) const
{
    Real6 value{};
    const int32_t code = vesk_->VESK_Device_GetCorrectParamValue(device_, index, &value);
    return {code, valueOf(value)};
}

DeviceResult<long double> MeasuringDevice::parameter(uint8_t index) const
{
    Real6 value{};
    const int32_t code = vesk_->VESK_Device_GetParamValue(device_, index, &value);
    return {code, valueOf(value)};
}

DeviceResult<DeviceParameter> MeasuringDevice::readParameter(uint8_t index) const
{
    TDeviceParam param{};
    const int32_t code = vesk_->VESK_Device_ReadParameter(device_, index, &param);
    return {code, {param.date, valueOf(param.value)}};
}

DeviceStatus MeasuringDevice::writeParameter(uint8_t index, const DeviceParameter& parameter) const
{
    const std::optional<Real6> value = vesk::device::encodeReal6(parameter.value);
    if (!value) return {VESK_ERR_BAD_ARGUMENT};
    return {vesk_->VESK_Device_WriteParameter(device_, index, TDeviceParam{parameter.date, *value})};
}

DeviceResult<AdcStepValues> MeasuringDevice::measure(TADCCfgHandle config) const
{
    std::array<Real6, kAdcStepCount> values{};
    DeviceResult<AdcStepValues> measured;
    // The bound passed is kAdcStepCount - 1, the last index of values, the same form measureValue
    // passes through highIndex().
    measured.code = vesk_->VESK_Device_Measure(device_, config, values.data(), kAdcStepCount - 1);
    // Every slot is decoded whatever the code, so on failure the caller gets what the library left
    // there, decoded from the zero-initialized Real6 where it wrote nothing.
    for (size_t i = 0; i < values.size(); ++i)
        measured.value[i] = valueOf(values[i]);
    return measured;
}

DeviceResult<MeasuredValue> MeasuringDevice::measureValue(TADCCfgHandle config, const MeasureRequest& request) const
{
    Real10Array coefficients(request.coefficients);
    Real6 raw{};
    Real6 value{};
    const int32_t code = vesk_->VESK_Device_GetMeasureValue(
        device_, config, request.mode, request.code, real6Of(request.lo), real6Of(request.hi), real6Of(request.shunt),
        coefficients.data(), coefficients.highIndex(), &raw, &value);
    return {code, {valueOf(raw), valueOf(value)}};
}

void MeasuringDevice::closingMeasurement() const
{
    constexpr uint8_t kMode = 1;
    constexpr uint8_t kCode = 1;
    const AdcConfig config(*vesk_);
    config.ref().setPack(QString::fromLatin1(kClosingAdcPack));
    // The result and status are discarded; the call uses a fixed mode and code, a zero range and
    // shunt, and no coefficients.
    measureValue(config.handle(), {.mode = kMode, .code = kCode, .lo = 0, .hi = 0, .shunt = 0, .coefficients = {}});
}

}  // namespace workstation
