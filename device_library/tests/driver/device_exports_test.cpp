// The exports' own checks: handles, pointers and indexes, none of which needs the device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/real6.h"
#include "vesk.h"

namespace {

using vesk::device::decodeReal6;

// The fixture creates the handles while it is constructed; TearDown frees both, passing their
// addresses.
class DeviceExports : public ::testing::Test {
protected:
    TDeviceHandle device = VESK_Device_Create();
    TADCCfgHandle cfg = VESK_ADCCfg_Create();

    void TearDown() override
    {
        VESK_Device_Free(&device);
        VESK_ADCCfg_Free(&cfg);
    }
};

TEST_F(DeviceExports, DeadHandlesAreRefusedBeforeAnythingIsWritten)
{
    TDeviceHandle freed = VESK_Device_Create();
    ASSERT_EQ(VESK_OK, VESK_Device_Free(&freed));
    // Free zeroes the caller's variable, so a second Free sees 0 and is refused.
    EXPECT_EQ(0u, freed);
    EXPECT_EQ(VESK_ERR_NIL_HANDLE, VESK_Device_Free(&freed));

    // Sentinel values: each must still hold after every refused call, proving that nothing was
    // written.
    Real6 r6{{1, 2, 3, 4, 5, 6}};
    Real6 six[6]{};
    char text[8] = "keep";
    char* buffer = text;
    uint16_t u16 = 77;
    uint8_t u8 = 77;
    uint8_t bytes[4]{};
    TDeviceParam param{3.0, r6};
    // Every device export is wrapped to take only the handle, so one loop tries them all; the
    // index is printed on failure.
    const std::function<int32_t(TDeviceHandle)> calls[] = {
        [&](TDeviceHandle h) { return VESK_Device_SetCOMN(h, "COM2"); },
        [&](TDeviceHandle h) { return VESK_Device_GetCOMN(h, &buffer); },
        [&](TDeviceHandle h) { return VESK_Device_SetBaudRate(h, 9600); },
        [&](TDeviceHandle h) { return VESK_Device_GetBaudRate(h, &u16); },
        [&](TDeviceHandle h) { return VESK_Device_SetNumber(h, 3); },
        [&](TDeviceHandle h) { return VESK_Device_GetNumber(h, &u8); },
        [&](TDeviceHandle h) { return VESK_Device_ChangeNumber(h, 3); },
        [&](TDeviceHandle h) { return VESK_Device_ReadEEPROM(h, 0, bytes, &u16); },
        [&](TDeviceHandle h) { return VESK_Device_WriteEEPROM(h, 0, bytes, 4); },
        [&](TDeviceHandle h) { return VESK_Device_ReadParameter(h, 0, &param); },
        [&](TDeviceHandle h) { return VESK_Device_WriteParameter(h, 0, param); },
        [&](TDeviceHandle h) { return VESK_Device_Measure(h, cfg, six, 5); },
        [&](TDeviceHandle h) { return VESK_Device_GetMeasureValue(h, cfg, 2, 15, r6, r6, r6, nullptr, -1, &r6, &r6); },
        [&](TDeviceHandle h) { return VESK_Device_Initialize(h); },
        [&](TDeviceHandle h) { return VESK_Device_GetTemperature(h, &r6); },
        [&](TDeviceHandle h) { return VESK_Device_Correction(h); },
        [&](TDeviceHandle h) { return VESK_Device_SetTieParameters(h, "COM2", 9600, 2); },
        [&](TDeviceHandle h) { return VESK_Device_GetCorrectParamValue(h, 0, &r6); },
        [&](TDeviceHandle h) { return VESK_Device_GetParamValue(h, 0, &r6); },
    };
    // Each call must refuse both handles, 0 and 0xFFFFFFF0.
    for (TDeviceHandle dead : {TDeviceHandle{0}, TDeviceHandle{0xFFFFFFF0u}}) {
        for (std::size_t i = 0; i < std::size(calls); ++i)
            EXPECT_EQ(VESK_ERR_NIL_HANDLE, calls[i](dead)) << "call " << i;
    }
    // The string, the 77s, the date 3.0 and the last Real6 byte 6 are all unchanged after the
    // refused calls.
    EXPECT_STREQ("keep", text);
    EXPECT_EQ(77, u16);
    EXPECT_EQ(77, u8);
    EXPECT_EQ(3.0, param.date);
    EXPECT_EQ(6, r6.bytes[5]);

    TADCCfgHandle deadCfg = 0;
    // With a live device, a dead configuration handle is still refused by both calls that take
    // one.
    EXPECT_EQ(VESK_ERR_NIL_HANDLE, VESK_Device_Measure(device, deadCfg, six, 5));
    EXPECT_EQ(VESK_ERR_NIL_HANDLE,
              VESK_Device_GetMeasureValue(device, deadCfg, 2, 15, r6, r6, r6, nullptr, -1, &r6, &r6));
    EXPECT_EQ(6, r6.bytes[5]);
}

TEST_F(DeviceExports, SettingsAreStoredWithoutTheDevice)
{
    char text[8]{};
    char* buffer = text;
    ASSERT_EQ(VESK_OK, VESK_Device_GetCOMN(device, &buffer));
    // A fresh device reports COM1 with no port opened.
    EXPECT_STREQ("COM1", text);
    EXPECT_EQ(VESK_OK, VESK_Device_SetCOMN(device, "COM12"));
    // COM1234 and a null name are refused, and SetTieParameters with that name is refused too; the
    // port read back below is still COM12.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_SetCOMN(device, "COM1234"));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_SetCOMN(device, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_SetTieParameters(device, "COM1234", 1200, 9));
    ASSERT_EQ(VESK_OK, VESK_Device_GetCOMN(device, &buffer));
    EXPECT_STREQ("COM12", text);
    char* nullBuffer = nullptr;
    // A null buffer pointer is accepted, but a null address for that pointer is refused.
    EXPECT_EQ(VESK_OK, VESK_Device_GetCOMN(device, &nullBuffer));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetCOMN(device, nullptr));

    uint16_t baud = 0;
    uint8_t number = 0;
    // SetTieParameters stores port, baud rate and number in one call, all read back without the
    // device.
    ASSERT_EQ(VESK_OK, VESK_Device_SetTieParameters(device, "COM3", 19200, 7));
    ASSERT_EQ(VESK_OK, VESK_Device_GetBaudRate(device, &baud));
    ASSERT_EQ(VESK_OK, VESK_Device_GetNumber(device, &number));
    ASSERT_EQ(VESK_OK, VESK_Device_GetCOMN(device, &buffer));
    EXPECT_EQ(19200, baud);
    EXPECT_EQ(7, number);
    EXPECT_STREQ("COM3", text);
}

TEST_F(DeviceExports, BadBaudRateSurfacesAtTheNextOperation)
{
    // 1000 is stored without complaint; the error, -2, only appears when Initialize uses it.
    EXPECT_EQ(VESK_OK, VESK_Device_SetBaudRate(device, 1000));
    EXPECT_EQ(-2, VESK_Device_Initialize(device));
}

TEST_F(DeviceExports, ParameterTableReadsNeedNoDevice)
{
    Real6 v{{9, 9, 9, 9, 9, 9}};
    // Index 6 is refused by GetCorrectParamValue and 18 by GetParamValue, and v keeps its 9s.
    // Index 17 is valid and reads 0 from a fresh device.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetCorrectParamValue(device, 6, &v));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetParamValue(device, 18, &v));
    EXPECT_EQ(9, v.bytes[0]);
    ASSERT_EQ(VESK_OK, VESK_Device_GetParamValue(device, 17, &v));
    EXPECT_EQ(0.0L, decodeReal6(v));
}

TEST_F(DeviceExports, NullAndShortOutputsAreRefused)
{
    Real6 five[5]{};
    Real6 r6{};
    uint16_t count = 4;
    // Measure needs room for five Real6 values: a count of 4 and a null array are both refused.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_Measure(device, cfg, five, 4));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_Measure(device, cfg, nullptr, 5));
    // A null array with count 0 is refused. The next two calls pass -1 there and instead leave one
    // of the two output pointers null.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetMeasureValue(device, cfg, 2, 15, r6, r6, r6, nullptr, 0, &r6, &r6));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT,
              VESK_Device_GetMeasureValue(device, cfg, 2, 15, r6, r6, r6, nullptr, -1, nullptr, &r6));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT,
              VESK_Device_GetMeasureValue(device, cfg, 2, 15, r6, r6, r6, nullptr, -1, &r6, nullptr));
    // ReadEEPROM refuses a null buffer whether or not the count address is given.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_ReadEEPROM(device, 0, nullptr, &count));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_ReadEEPROM(device, 0, nullptr, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_WriteEEPROM(device, 0, nullptr, 4));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_ReadParameter(device, 0, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetTemperature(device, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetBaudRate(device, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetNumber(device, nullptr));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_GetParamValue(device, 0, nullptr));
    // Free also refuses a null handle address.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, VESK_Device_Free(nullptr));
}

}  // namespace
