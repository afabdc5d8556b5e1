/*
 * Turns a library result code into its Windows-1251 text. A fixed table of code and text pairs is
 * searched first. Codes in the device-error range are then resolved through the catalogue entry
 * for the given device type, and anything else gets a generic unknown-error text. The table texts
 * and fallback texts are written in UTF-8 here and pass through cp1251 only at the moment they are
 * returned.
 */
#include "result_texts.h"

#include <utility>

#include "device_catalogue.h"
#include "platform/text/cp1251.h"
#include "portix.h"

namespace portix {

namespace {

// Searched linearly and in order by extendedErrorInfo, so if a code were listed twice only its
// first text would ever be returned.
constexpr std::pair<int32_t, const char*> kTexts[] = {
    {ecOk, "Ok"},
    {ecError, "Error"},
    {ecBadParams, "Ошибка в параметрах вызываемой функции"},
    {ecPortAlreadyOpen, "COM-порт уже открыт"},
    {ecPortAbsent, "COM-порт отсутствует"},
    {ecPortBusy, "COM-порт занят другой программой"},
    {ecPortUnavailable, "COM-порт недоступен"},
    {ecGetSettings, "Невозможно определить настройки COM-порта"},
    {ecSetSettings, "Невозможно установить настройки COM-порта"},
    {ecPortNotOpen, "COM-порт не был открыт"},
    {ecCloseFailed, "Невозможно закрыть COM-порт"},
    {ecTransmitFailed, "Невозможно передать данные в COM-порт"},
    {ecTransmitError, "Ошибка при передаче данных в COM-порт"},
    {ecReceiveFailed, "Невозможно принять данные из COM-порта"},
    {ecReceiveError, "Ошибка при приеме данных из COM-порта"},
    {ecBadLength, "Неверная длина посылки"},
    {ecBadStructure,
     "Неверная структура посылки (остутствует признак начала посылки (символ \":\" или \"!\") "
     "или нет данных после этих символов)"},
    {ecUnknownDevice, "Неизвестный тип прибора"},
    {ecBadCommand, "Неверная команда (прибор ее не воспринимает)"},
    {ecBadChecksum, "Ошибка контрольной суммы прибора"},
    {ecBadAddress, "Неверный адрес прибора в ответе"},
    {ecBadData, "Ошибочные полезные данные от прибора"},
    {ecDeviceError, "Прибор сообщает об ошибке"},
    {ecNoHandle, "Ошибка DLL - Handle неопределен"},
};

constexpr const char* kUnknownError = "Неизвестная ошибка";
constexpr const char* kUnknownDeviceError = "Поступила неизвестная ошибка от прибора";
// Device error numbers 0 to 235 arrive as these codes.
constexpr int32_t kLowestDeviceErrorCode = ecDeviceErrorBase - 235;

std::string cp1251(const char* utf8)
{
    return platform::text::utf8ToCp1251(utf8);
}

}  // namespace

int32_t deviceErrorText(uint16_t deviceType, int32_t code, std::string& text)
{
    const DeviceInfo* device = DeviceCatalogue::instance().byType(deviceType);
    if (device == nullptr) return ecUnknownDevice;
    // Device error numbers count down from ecDeviceErrorBase, so code ecDeviceErrorBase - 7 gives
    // number 7. The cast keeps only the low byte. extendedErrorInfo passes only codes from
    // ecDeviceErrorBase - 235 up to ecDeviceErrorBase, which gives numbers 235 down to 0.
    auto number = static_cast<uint8_t>(ecDeviceErrorBase - code);
    // A number whose flag is not set in the type's errors gets the generic device-error text
    // instead of the type's own entry.
    text = device->errors.test(number) ? device->errorTexts[number] : cp1251(kUnknownDeviceError);
    return ecOk;
}

std::string extendedErrorInfo(uint16_t deviceType, int32_t code)
{
    // The table is checked before the device range, so a listed code keeps its fixed text wherever
    // it lies.
    for (const auto& [known, text] : kTexts) {
        if (known == code) return cp1251(text);
    }
    // The range is inclusive at both ends: ecDeviceErrorBase itself is device error 0.
    if (code >= kLowestDeviceErrorCode && code <= ecDeviceErrorBase) {
        std::string text;
        // An unknown device type yields the unknown-device text here, not the generic
        // unknown-error text.
        if (deviceErrorText(deviceType, code, text) != ecOk) return cp1251("Неизвестный тип прибора");
        return text;
    }
    return cp1251(kUnknownError);
}

}  // namespace portix
