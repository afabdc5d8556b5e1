// Exported functions of the measuring device: each checks its handles, then its pointers, and
// returns the result code of the device object's own operation.
#include <span>

#include "adc/adc_config.h"
#include "adc/adc_registry.h"
#include "calc/real10.h"
#include "driver/device_registry.h"
#include "driver/portix_port_link.h"
#include "platform/abi/export_guard.h"
#include "platform/abi/live_handle.h"
#include "protocol/real6.h"
#include "vesk.h"

namespace {

using vesk::adc::TADCCfg;
using vesk::device::TDevice;
using vesk::device::protocol::kMeasureStepCount;

// One pair of codes shared by every device export's lookup and free.
constexpr platform::abi::HandleCodes kHandleCodes{VESK_ERR_NIL_HANDLE, VESK_ERR_BAD_ARGUMENT};

// Runs `op` on the live device behind `handle`; -199 when there is none.
template <class Op>
int32_t withDevice(TDeviceHandle handle, Op&& op) noexcept
{
    return platform::abi::withLive(vesk::device::deviceRegistry(), handle, kHandleCodes, op);
}

// As withDevice, with the live configuration behind `cfg` too.
template <class Op>
int32_t withDeviceAndConfig(TDeviceHandle handle, TADCCfgHandle cfg, Op&& op) noexcept
{
    // The device is looked up first. A missing configuration then gives VESK_ERR_NIL_HANDLE, and
    // op never runs.
    return withDevice(handle, [&](TDevice& device) -> int32_t {
        const TADCCfg* config = vesk::adc::findConfig(cfg);
        return config == nullptr ? VESK_ERR_NIL_HANDLE : op(device, *config);
    });
}

// Stores what SetCOMN and SetTieParameters take; a null name is refused like a long one.
int32_t storePortName(TDevice& device, const char* name)
{
    // Checked here because setPortName takes a std::string, which cannot be built from a null
    // pointer.
    if (name == nullptr) return VESK_ERR_BAD_ARGUMENT;
    return device.setPortName(name);
}

// Copies a stored parameter value out; a null target gives VESK_ERR_BAD_ARGUMENT and nothing is
// written.
int32_t writeValue(const Real6& source, Real6* target)
{
    if (target == nullptr) return VESK_ERR_BAD_ARGUMENT;
    *target = source;
    return VESK_OK;
}

}  // namespace

extern "C" {

TDeviceHandle VESK_Device_Create(void)
{
    // Any exception while creating the device, its port link or the registry entry gives handle 0.
    try {
        return vesk::device::deviceRegistry().add(
            std::make_unique<TDevice>(std::make_unique<vesk::device::PortixPortLink>()));
    } catch (...) {
        return 0;
    }
}

int32_t VESK_Device_Free(TDeviceHandle* handle)
{
    // The handle variable itself must exist; only its value is passed to freeLive.
    if (handle == nullptr) return VESK_ERR_BAD_ARGUMENT;
    return platform::abi::freeLive(vesk::device::deviceRegistry(), *handle, kHandleCodes);
}

int32_t VESK_Device_SetCOMN(TDeviceHandle handle, const char* portName)
{
    // The name is only checked and stored; nothing is sent to the device.
    return withDevice(handle, [&](TDevice& d) { return storePortName(d, portName); });
}

int32_t VESK_Device_GetCOMN(TDeviceHandle handle, char** portName)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // A null variable is a caller's mistake; a null buffer in it drops the text.
        if (portName == nullptr) return VESK_ERR_BAD_ARGUMENT;
        platform::abi::copyTextOut(portName, d.portName());
        return VESK_OK;
    });
}

int32_t VESK_Device_SetBaudRate(TDeviceHandle handle, uint16_t baud)
{
    return withDevice(handle, [&](TDevice& d) {
        // Stored without any check and without sending; it takes effect at the next port cycle.
        d.setBaudRate(baud);
        return int32_t{VESK_OK};
    });
}

int32_t VESK_Device_GetBaudRate(TDeviceHandle handle, uint16_t* baud)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        if (baud == nullptr) return VESK_ERR_BAD_ARGUMENT;
        *baud = d.baudRate();
        return VESK_OK;
    });
}

int32_t VESK_Device_SetNumber(TDeviceHandle handle, uint8_t number)
{
    return withDevice(handle, [&](TDevice& d) {
        // Only the stored number changes; the device keeps its own, unlike with ChangeNumber.
        d.setNumber(number);
        return int32_t{VESK_OK};
    });
}

int32_t VESK_Device_GetNumber(TDeviceHandle handle, uint8_t* number)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        if (number == nullptr) return VESK_ERR_BAD_ARGUMENT;
        *number = d.number();
        return VESK_OK;
    });
}

int32_t VESK_Device_ChangeNumber(TDeviceHandle handle, uint8_t newNumber)
{
    // A port exchange. The stored number follows only when the device acknowledges.
    return withDevice(handle, [&](TDevice& d) { return d.changeNumber(newNumber); });
}

int32_t VESK_Device_ReadEEPROM(TDeviceHandle handle, uint16_t address, uint8_t* buffer, uint16_t* count)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // *count is both the buffer's size and, on return, the number of bytes read; a null buffer
        // is allowed only when no bytes are wanted.
        if (count == nullptr || (buffer == nullptr && *count > 0)) return VESK_ERR_BAD_ARGUMENT;
        return d.readEEPROM(address, std::span<uint8_t>(buffer, *count), *count);
    });
}

int32_t VESK_Device_WriteEEPROM(TDeviceHandle handle, uint16_t address, const uint8_t* buffer, uint16_t count)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // The same rule as for reading: a null buffer is allowed only when count is 0.
        if (buffer == nullptr && count > 0) return VESK_ERR_BAD_ARGUMENT;
        return d.writeEEPROM(address, std::span<const uint8_t>(buffer, count));
    });
}

int32_t VESK_Device_ReadParameter(TDeviceHandle handle, uint8_t index, TDeviceParam* param)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        if (param == nullptr) return VESK_ERR_BAD_ARGUMENT;
        return d.readParameter(index, *param);
    });
}

int32_t VESK_Device_WriteParameter(TDeviceHandle handle, uint8_t index, TDeviceParam param)
{
    // param comes by value, so there is no pointer to check.
    return withDevice(handle, [&](TDevice& d) { return d.writeParameter(index, param); });
}

int32_t VESK_Device_Measure(TDeviceHandle handle, TADCCfgHandle cfg, Real6* values, int32_t highIndex)
{
    return withDeviceAndConfig(handle, cfg, [&](TDevice& d, const TADCCfg& config) -> int32_t {
        // Step i's result goes to element i, so the array needs all six places.
        if (values == nullptr || highIndex < static_cast<int32_t>(kMeasureStepCount) - 1) return VESK_ERR_BAD_ARGUMENT;
        return d.measure(config, std::span<Real6, kMeasureStepCount>(values, kMeasureStepCount));
    });
}

int32_t VESK_Device_GetMeasureValue(TDeviceHandle handle, TADCCfgHandle cfg, uint8_t mode, uint8_t code, Real6 lo,
                                    Real6 hi, Real6 shunt, const Real10* coeffs, int32_t coeffsHighIndex, Real6* raw,
                                    Real6* value)
{
    return withDeviceAndConfig(handle, cfg, [&](TDevice& d, const TADCCfg& config) -> int32_t {
        // The coefficients are copied first. A failed copy, a null raw or a null value each give
        // VESK_ERR_BAD_ARGUMENT before the device is asked.
        const auto copied = vesk::calc::readReal10Array(coeffs, coeffsHighIndex);
        if (!copied || raw == nullptr || value == nullptr) return VESK_ERR_BAD_ARGUMENT;
        const vesk::device::ConversionRequest request{.mode = mode,
                                                      .code = code,
                                                      .lo = vesk::device::decodeReal6(lo),
                                                      .hi = vesk::device::decodeReal6(hi),
                                                      .shunt = vesk::device::decodeReal6(shunt),
                                                      .coeffs = *copied};
        return d.getMeasureValue(config, request, *raw, *value);
    });
}

int32_t VESK_Device_Initialize(TDeviceHandle handle)
{
    // Fills the table that GetParamValue and GetCorrectParamValue read, one port cycle per
    // parameter.
    return withDevice(handle, [&](TDevice& d) { return d.initialize(); });
}

int32_t VESK_Device_GetTemperature(TDeviceHandle handle, Real6* temperature)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        if (temperature == nullptr) return VESK_ERR_BAD_ARGUMENT;
        return d.getTemperature(*temperature);
    });
}

int32_t VESK_Device_Correction(TDeviceHandle handle)
{
    // Measures the internal temperature itself before correcting, so this call makes port cycles.
    return withDevice(handle, [&](TDevice& d) { return d.correction(); });
}

int32_t VESK_Device_SetTieParameters(TDeviceHandle handle, const char* portName, uint16_t baud, uint8_t number)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // A refused name leaves the baud rate and the number unchanged as well.
        if (const int32_t rc = storePortName(d, portName); rc != VESK_OK) return rc;
        d.setBaudRate(baud);
        d.setNumber(number);
        return VESK_OK;
    });
}

int32_t VESK_Device_GetCorrectParamValue(TDeviceHandle handle, uint8_t index, Real6* value)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // Only the first kCorrectedParameterCount parameters have corrected values; the bound is
        // checked before the pointer.
        if (index >= vesk::device::protocol::kCorrectedParameterCount) return VESK_ERR_BAD_ARGUMENT;
        return writeValue(d.parameters()[index].corrected, value);
    });
}

int32_t VESK_Device_GetParamValue(TDeviceHandle handle, uint8_t index, Real6* value)
{
    return withDevice(handle, [&](TDevice& d) -> int32_t {
        // Answers from the table without a port cycle.
        if (index >= vesk::device::protocol::kParameterCount) return VESK_ERR_BAD_ARGUMENT;
        return writeValue(d.parameters()[index].value, value);
    });
}

}  // extern "C"
