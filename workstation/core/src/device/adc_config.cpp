/*
 * Wraps the device library's ADC configuration objects. AdcConfig owns a handle from
 * VESK_ADCCfg_Create and frees it, while AdcConfigRef calls the library on a handle to read and
 * write its settings. A configuration moves either as a whole text pack, converted to and from
 * Windows-1251 and read through a fixed buffer, or as an array of per-step values for one field.
 * Library functions come from the VeskFunctions table, chosen per field by setterOf and getterOf,
 * and only four fields have a getter.
 */
#include "core/device/adc_config.h"

#include <QByteArray>

#include <utility>

#include "core/text/cp1251_text.h"

namespace workstation {

namespace {

// The program's text buffer for packs.
constexpr int kTextBufferSize = 1793;
// Passed as the last argument to the step setters and getters: the step count less one.
constexpr int32_t kHighStep = kAdcStepCount - 1;

using Setter = int32_t (*)(TADCCfgHandle, const uint8_t*, int32_t);
using Getter = int32_t (*)(TADCCfgHandle, uint8_t*, int32_t);

Setter setterOf(const VeskFunctions& vesk, AdcField field)
{
    switch (field) {
    case AdcField::UseMeasureStep: return vesk.VESK_ADCCfg_SetUseMeasureStep;
    case AdcField::StateCurrent: return vesk.VESK_ADCCfg_SetStateCurrent;
    case AdcField::GainFactor: return vesk.VESK_ADCCfg_SetGainFactor;
    case AdcField::FilterFrequency: return vesk.VESK_ADCCfg_SetFilterFrequency;
    case AdcField::AmountAverage: return vesk.VESK_ADCCfg_SetAmountAverage;
    case AdcField::MeasureChannel: return vesk.VESK_ADCCfg_SetMeasureChannel;
    case AdcField::SupportingResistor: return vesk.VESK_ADCCfg_SetSupportingResistor;
    case AdcField::ValuePolarityCurrent: return vesk.VESK_ADCCfg_SetValuePolarityCurrent;
    case AdcField::VoltageChannel: return vesk.VESK_ADCCfg_SetVoltageChannel;
    }
    // Reached only for a value outside the listed fields.
    return nullptr;
}

Getter getterOf(const VeskFunctions& vesk, AdcField field)
{
    switch (field) {
    case AdcField::MeasureChannel: return vesk.VESK_ADCCfg_GetMeasureChannel;
    case AdcField::SupportingResistor: return vesk.VESK_ADCCfg_GetSupportingResistor;
    case AdcField::ValuePolarityCurrent: return vesk.VESK_ADCCfg_GetValuePolarityCurrent;
    case AdcField::VoltageChannel: return vesk.VESK_ADCCfg_GetVoltageChannel;
    // Fields without a getter give nullptr, which steps reports as a bad argument.
    default: return nullptr;
    }
}

// The pack as the library writes it, Windows-1251.
DeviceResult<QByteArray> packBytes(const VeskFunctions& vesk, TADCCfgHandle handle)
{
    // The buffer is zero-filled, and the address of its data pointer is handed to the library to
    // write the pack into.
    QByteArray buffer(kTextBufferSize, '\0');
    char* text = buffer.data();
    const int32_t code = vesk.VESK_ADCCfg_GetPack(handle, &text);
    // The code is returned together with the buffer; callers check ok before using the bytes.
    return {code, buffer};
}

}  // namespace

DeviceStatus AdcConfigRef::setPack(const QString& pack) const
{
    return {vesk_->VESK_ADCCfg_SetPack(handle_, toCp1251(pack).c_str())};
}

DeviceResult<QString> AdcConfigRef::pack() const
{
    const DeviceResult<QByteArray> bytes = packBytes(*vesk_, handle_);
    if (!bytes.ok()) return {bytes.code};
    // The text is taken up to the first zero byte.
    return {kDeviceOk, fromCp1251(std::string(bytes.value.constData()))};
}

DeviceStatus AdcConfigRef::copyFrom(const AdcConfigRef& source) const
{
    const DeviceResult<QByteArray> bytes = packBytes(*source.vesk_, source.handle_);
    if (!bytes.ok()) return {bytes.code};
    // The source's bytes go straight to SetPack, already in Windows-1251, without a round trip
    // through QString.
    return {vesk_->VESK_ADCCfg_SetPack(handle_, bytes.value.constData())};
}

DeviceStatus AdcConfigRef::setSteps(AdcField field, const AdcStepItems& items) const
{
    return {setterOf(*vesk_, field)(handle_, items.data(), kHighStep)};
}

DeviceResult<AdcStepItems> AdcConfigRef::steps(AdcField field) const
{
    const Getter getter = getterOf(*vesk_, field);
    if (getter == nullptr) return {VESK_ERR_BAD_ARGUMENT};
    DeviceResult<AdcStepItems> read;
    // The getter writes directly into the array that is returned.
    read.code = getter(handle_, read.value.data(), kHighStep);
    return read;
}

bool AdcConfigRef::showDialog(const QString& caption, uint8_t accessLevel) const
{
    uint8_t changed = 0;
    vesk_->VESK_ADCCfg_ShowModal(handle_, toCp1251(caption).c_str(), accessLevel, &changed);
    // Returns true when the dialog set its changed flag.
    return changed != 0;
}

AdcConfig::AdcConfig(const VeskFunctions& vesk) : vesk_(&vesk), handle_(vesk.VESK_ADCCfg_Create())
{
}

// The moved-from object is left with handle 0, so its release does nothing.
AdcConfig::AdcConfig(AdcConfig&& other) noexcept : vesk_(other.vesk_), handle_(std::exchange(other.handle_, 0))
{
}

AdcConfig& AdcConfig::operator=(AdcConfig&& other) noexcept
{
    if (this != &other) {
        // The handle held now is freed before the other one is taken over.
        release();
        vesk_ = other.vesk_;
        handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
}

void AdcConfig::release()
{
    // Handle 0 means no handle is held. VESK_ADCCfg_Free takes the handle's address.
    if (vesk_ != nullptr && handle_ != 0) vesk_->VESK_ADCCfg_Free(&handle_);
}

}  // namespace workstation
