/*
 * Tests the result texts: extendedErrorInfo maps a device type and result code to a message in
 * Windows-1251 bytes, and deviceErrorText supplies the device-specific ones. The tests convert the
 * bytes to UTF-8 before comparing, except where they compare the raw bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1251.h"
#include "portix.h"
#include "result_texts.h"

namespace portix {
namespace {

using platform::text::cp1251ToUtf8;

TEST(ResultTextTest, TextsAreWindows1251Bytes)
{
    // "COM-порт отсутствует" and "Ошибок нет" spelled out byte by byte.
    EXPECT_EQ(extendedErrorInfo(0, ecPortAbsent), "COM-\xEF\xEE\xF0\xF2 \xEE\xF2\xF1\xF3\xF2\xF1\xF2\xE2\xF3\xE5\xF2");
    EXPECT_EQ(extendedErrorInfo(7, -100), "\xCE\xF8\xE8\xE1\xEE\xEA \xED\xE5\xF2");
}

TEST(ResultTextTest, CodesDeviceErrorsAndUnknownCodes)
{
    struct Case {
        uint16_t type;
        int32_t code;
        const char* text;
    };
    // General codes read the same for any type; codes from -100 down depend on the type, so -103
    // differs for types 1 and 9, type 14 gets its own text, and every code with no entry (-50, 5,
    // -400, -336) gets one shared text.
    const Case cases[] = {
        {0, ecOk, "Ok"},
        {0, ecError, "Error"},
        {0, ecDeviceError, "Прибор сообщает об ошибке"},
        {0, ecNoHandle, "Ошибка DLL - Handle неопределен"},
        {0, -50, "Неизвестная ошибка"},
        {0, 5, "Неизвестная ошибка"},
        {0, -400, "Неизвестная ошибка"},
        {0, -336, "Неизвестная ошибка"},
        {1, -103, "Не существующий номер канала"},
        {9, -103, "Поступила неизвестная ошибка от прибора"},
        {14, -103, "Неизвестный тип прибора"},
        {7, -100, "Ошибок нет"},
        {3, -102, "Входной сигнал превышает максимально допустимый уровень(переполнение)"},
        {8, -106, "Измеряемые данные недоступны (например, сразу после включения прибора)"},
        {8, -109, "Прибор неисправен и требует ремонта"},
        {10, -109, "Поступила неизвестная ошибка от прибора"},
        {9, -153, "АЦП сообщает об ошибке EEPROM"},
        {13, -124, "Ошибка EEPROM прибора"},
        {0, -335, "Поступила неизвестная ошибка от прибора"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp1251ToUtf8(extendedErrorInfo(c.type, c.code)), c.text) << c.code;
}

TEST(ResultTextTest, StructureTextKeepsItsQuotesAndIsTheLongest)
{
    std::string text = extendedErrorInfo(0, ecBadStructure);
    EXPECT_EQ(cp1251ToUtf8(text),
              "Неверная структура посылки (остутствует признак начала посылки (символ \":\" "
              "или \"!\") или нет данных после этих символов)");
    // The length is in bytes, one per character in this code page; the loop shows no code from
    // ecOk down to ecDeviceError yields a longer text.
    EXPECT_EQ(text.size(), 119u);
    for (int32_t code = ecOk; code >= ecDeviceError; --code)
        EXPECT_LE(extendedErrorInfo(0, code).size(), 119u);
}

TEST(DeviceErrorTextTest, UnknownTypeGivesNoText)
{
    std::string text = "old";
    // For an unknown type the call returns ecUnknownDevice and leaves the output string as it was.
    EXPECT_EQ(deviceErrorText(16, -101, text), ecUnknownDevice);
    EXPECT_EQ(text, "old");
}

}  // namespace
}  // namespace portix
