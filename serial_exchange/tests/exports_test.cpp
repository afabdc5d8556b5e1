/*
 * Exercises the exported C interface. It covers handle liveness checks, FreeCOM clearing the
 * caller's variable, a free racing with calls on another thread, the defaults and argument checks
 * of a new port, and the text-out rule. Under that rule, text results are copied into a caller
 * buffer reached through a char** variable. The catalogue, CRC, split, error and answer-analysis
 * exports are also checked, using values shared with the unit tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/abi/testing/free_during_calls.h"
#include "portix.h"

namespace {

// A caller's text buffer and the variable that holds its address, as the text-out rule expects.
struct TextOut {
    // The "untouched" sentinel shows whether an export wrote to the buffer at all; an empty result
    // that was written turns it into "".
    TextOut() { std::strcpy(buffer.data(), "untouched"); }
    char** var() { return &address; }
    std::string text() const { return buffer.data(); }

    std::array<char, 2048> buffer{};
    // The exports receive &address and write into the buffer it points at; the names test passes
    // address back in as input text.
    char* address = buffer.data();
};

TEST(HandleGuardTest, EveryPortExportRefusesHandlesThatAreNotLive)
{
    TPortixHandle freed = EX_CreateCOM();
    ASSERT_NE(freed, 0u);
    ASSERT_EQ(EX_FreeCOM(&freed), ecOk);
    // The handle is freed through a copy, so stale still holds the id it was given after that id
    // has been released.
    TPortixHandle stale = EX_CreateCOM();
    TPortixHandle copy = stale;
    ASSERT_EQ(EX_FreeCOM(&copy), ecOk);

    // Zero, a released id and a value that was never issued must all be refused in the same way.
    for (TPortixHandle handle : {TPortixHandle{0}, stale, TPortixHandle{0xFFFFFFF0u}}) {
        uint16_t word = 4242;
        double value = 42.5;
        std::array<uint8_t, 4> block{9, 9, 9, 9};
        uint16_t count = 4;
        TextOut text;
        const std::vector<std::function<int32_t()>> calls = {
            [&] { return EX_SetBaudRate(handle, 9600); },
            [&] { return EX_GetBaudRate(handle, &word); },
            [&] { return EX_SetTimeout(handle, 100); },
            [&] { return EX_GetTimeout(handle, &word); },
            [&] { return EX_OpenCOM(handle, "COM1"); },
            [&] { return EX_CloseCOM(handle); },
            [&] { return EX_GetDeviceData(handle, 1, 1, 0, &value); },
            [&] { return EX_Exchange(handle, 1, 1, 1, text.var()); },
            [&] { return EX_AutoConfigTimeout(handle, 1); },
            [&] { return EX_TransmitParcel(handle, "x"); },
            [&] { return EX_ReceiveParcel(handle, text.var()); },
            [&] { return EX_TransmitBlock(handle, block.data(), 4); },
            [&] { return EX_ReceiveBlock(handle, block.data(), &count); },
            [&] { return EX_SearchAvailableCOMPorts(handle, 0, 0, text.var()); },
            [&] { return EX_SearchAvailableDevices(handle, 0, 0, 0, 1, 2, text.var()); },
            [&] { return EX_StopSearchAvailableDevices(handle); },
            [&] {
                TPortixHandle variable = handle;
                return EX_FreeCOM(&variable);
            },
        };
        // Each export must return ecNoHandle before touching any out argument, which the sentinel
        // checks after the loop confirm.
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i](), ecNoHandle) << "export " << i;
        EXPECT_EQ(word, 4242);
        EXPECT_EQ(value, 42.5);
        EXPECT_EQ(block, (std::array<uint8_t, 4>{9, 9, 9, 9}));
        EXPECT_EQ(text.text(), "untouched");
    }
    // A null pointer to the handle variable is refused with the same code.
    EXPECT_EQ(EX_FreeCOM(nullptr), ecNoHandle);
}

TEST(FreeComTest, ClearsTheVariableSoASecondFreeIsRefused)
{
    TPortixHandle handle = EX_CreateCOM();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(EX_FreeCOM(&handle), ecOk);
    EXPECT_EQ(handle, 0u);
    // FreeCOM writes 0 into the variable, so the second free sees handle 0 and is refused.
    EXPECT_EQ(EX_FreeCOM(&handle), ecNoHandle);
}

TEST(FreeComTest, CallsOnAnotherThreadGetTheNilHandleCodeOnceTheFreeHasReturned)
{
    for (int round = 0; round < 50; ++round) {
        TPortixHandle handle = EX_CreateCOM();
        // The id is copied because FreeCOM zeroes handle; the concurrent calls must keep passing
        // the released id.
        const TPortixHandle id = handle;  // the calls keep using the id the free clears
        uint16_t baud = 0;
        // The calls run alongside the free. Each round expects the free to succeed, no result
        // outside the accepted codes, and ecNoHandle for every call made after the free returned.
        // Running 50 rounds varies the interleaving.
        const auto outcome = platform::abi::testing::freeDuringCalls([&] { return EX_GetBaudRate(id, &baud); },
                                                                     [&] { return EX_FreeCOM(&handle); }, ecNoHandle);
        ASSERT_EQ(outcome.freeResult, ecOk);
        ASSERT_EQ(outcome.unexpected, 0);
        ASSERT_EQ(outcome.notLiveAfterFree, outcome.callsAfterFree);
    }
}

TEST(PortExportsTest, NewPortStartsAt9600With1000msAndRefusesBadArguments)
{
    TPortixHandle handle = EX_CreateCOM();
    uint16_t baud = 0, timeout = 0;
    EXPECT_EQ(EX_GetBaudRate(handle, &baud), ecOk);
    EXPECT_EQ(EX_GetTimeout(handle, &timeout), ecOk);
    EXPECT_EQ(baud, 9600);
    EXPECT_EQ(timeout, 1000);
    // A new port is not open, so OpenCOM with a null name fails on parameters and CloseCOM reports
    // ecCloseFailed rather than ecPortNotOpen.
    EXPECT_EQ(EX_OpenCOM(handle, nullptr), ecBadParams);
    EXPECT_EQ(EX_SetBaudRate(handle, 14400), ecBadParams);
    EXPECT_EQ(EX_CloseCOM(handle), ecCloseFailed);
    EXPECT_EQ(EX_TransmitBlock(handle, nullptr, 3), ecBadParams);
    EXPECT_EQ(EX_ReceiveBlock(handle, nullptr, nullptr), ecBadParams);
    EXPECT_EQ(EX_FreeCOM(&handle), ecOk);
}

TEST(TextOutTest, NullBufferDropsTheTextAndKeepsTheCode)
{
    char* none = nullptr;
    // A null char* variable or a null char** drops the text, but the code is still returned; even
    // the failing call leaves none null.
    EXPECT_EQ(EX_ASCIICRCWord(":1;0;", &none), ecOk);
    EXPECT_EQ(EX_ASCIICRCWord(":1;0;", nullptr), ecOk);
    EXPECT_EQ(EX_GetExtendedErrorInfo(0, ecPortBusy, &none), ecOk);
    EXPECT_EQ(EX_CreateRequestParcel(1, 1, 1, "", &none), ecBadParams);
    EXPECT_EQ(none, nullptr);
}

TEST(TextOutTest, FailedTextOperationWritesItsEmptyResult)
{
    TextOut crc;
    // A failed CRC still writes its empty result, replacing the sentinel.
    EXPECT_EQ(EX_ASCIICRCWord("a", crc.var()), ecBadLength);
    EXPECT_EQ(crc.text(), "");
    TextOut parcel;
    // With command 0 the data is ignored, so null data succeeds; the parcel's CRC 50730 is the CRC
    // of "1;0;" from the CRC tests.
    EXPECT_EQ(EX_CreateRequestParcel(1, 1, 0, nullptr, parcel.var()), ecOk);
    EXPECT_EQ(parcel.text(), "\xFF:1;0;50730\r");
}

TEST(TextOutTest, EveryFailureStillWritesWhatTheOperationLeft)
{
    TPortixHandle closed = EX_CreateCOM();
    uint8_t address = 0;
    // Each failure must still overwrite the sentinel with the empty text the operation left,
    // whether it failed on parameters, on the device type, on the checksum or on the closed port.
    const std::vector<std::pair<std::function<int32_t(char**)>, int32_t>> cases = {
        {[](char** out) { return EX_CreateRequestParcel(1, 1, 5, "1", out); }, ecBadCommand},
        {[](char** out) { return EX_CreateRequestParcel(14, 1, 0, "", out); }, ecUnknownDevice},
        {[&](char** out) { return EX_AnalysisAnswerParcel("!1;25.37;49711\r", &address, out); }, ecBadChecksum},
        {[&](char** out) { return EX_ReceiveParcel(closed, out); }, ecReceiveFailed},
        {[&](char** out) { return EX_SearchAvailableDevices(closed, 0, 0, 0, 5, 4, out); }, ecBadParams},
        {[&](char** out) { return EX_SearchAvailableDevices(closed, 0, 0, 14, 1, 2, out); }, ecUnknownDevice},
        {[&](char** out) { return EX_SearchAvailableDevices(closed, 0, 0, 0, 1, 2, out); }, ecTransmitFailed},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TextOut text;
        EXPECT_EQ(cases[i].first(text.var()), cases[i].second) << "case " << i;
        EXPECT_EQ(text.text(), "") << "case " << i;
    }
    EXPECT_EQ(EX_FreeCOM(&closed), ecOk);
}

TEST(CatalogueExportsTest, FailedLookUpWritesNothing)
{
    TextOut name, groups;
    uint16_t count = 7, extra = 7, type = 7;
    EXPECT_EQ(EX_GetDeviceInfoByType(14, name.var(), &count, &extra, groups.var()), ecUnknownDevice);
    EXPECT_EQ(EX_GetDeviceInfoByName("qm 410", &type, &count, &extra, groups.var()), ecUnknownDevice);
    EXPECT_EQ(name.text(), "untouched");
    EXPECT_EQ(groups.text(), "untouched");
    // All three outputs started at 7, so a sum of 21 shows that neither failed lookup wrote any of
    // them.
    EXPECT_EQ(count + extra + type, 21);

    EXPECT_EQ(EX_GetDeviceInfoByName("QM 420", &type, &count, &extra, groups.var()), ecOk);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(extra, 8);
    // QM 420 has four groups, each holding three channels that step by 4.
    EXPECT_EQ(groups.text(), "[0,4,8][1,5,9][2,6,10][3,7,11]");
    EXPECT_EQ(EX_GetDeviceInfoByType(15, name.var(), &count, &extra, groups.var()), ecOk);
    EXPECT_EQ(name.text(), "CAL-700");
}

TEST(CatalogueExportsTest, NamesExtractToFifteenLines)
{
    TextOut names;
    ASSERT_EQ(EX_GetAllDevicesNames(names.var()), ecOk);
    PortixStringList list;
    ASSERT_EQ(EX_ExtractAllDevicesNames(names.address, &list), ecOk);
    ASSERT_EQ(list.lines().size(), 15u);
    EXPECT_EQ(list.lines().front(), "Unknown device");
    EXPECT_EQ(list.lines().back(), "CAL-700");
    EXPECT_EQ(EX_ExtractAllDevicesNames(names.address, nullptr), ecBadParams);
}

TEST(ArrayExportsTest, CrcWordGrowsTheCallersLength)
{
    std::array<uint8_t, 11> buffer{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    uint16_t length = 9, crc = 0;
    // The length grows by 2 because the CRC word is written after the data, which is why the
    // buffer has two spare bytes.
    ASSERT_EQ(EX_ArrayCRCWord(buffer.data(), &length, &crc), ecOk);
    EXPECT_EQ(length, 11);
    EXPECT_EQ(crc, 0x4B37);
    uint8_t check = 0;
    const uint16_t one = 1;
    ASSERT_EQ(EX_ArrayCRCByte(buffer.data(), &one, &check), ecOk);
    // For the single byte '1' (49) the check byte is 255 - 49 = 206.
    EXPECT_EQ(check, 255 - '1');
    EXPECT_EQ(EX_ArrayCRCWord(nullptr, &length, &crc), ecBadParams);
    EXPECT_EQ(EX_ArrayCRCByte(buffer.data(), nullptr, &check), ecBadParams);
}

TEST(SplitExportTest, ReplacementThatRecreatesTheOldTextEnds)
{
    TextOut result;
    // The single forward pass turns "aab" into "abbaa" and stops, even though the result contains
    // "ab" again.
    EXPECT_EQ(EX_Split("aab", "ab", "bbaa", result.var()), ecOk);
    EXPECT_EQ(result.text(), "abbaa");
    EXPECT_EQ(EX_Split("a;b;;c", ";", "\r", result.var()), ecOk);
    EXPECT_EQ(result.text(), "a\rb\r\rc");
}

TEST(ErrorExportsTest, ConvertAndDescribe)
{
    EXPECT_EQ(EX_ConvertDeviceError("$7"), -107);
    // A negative device number is refused as bad data, and so is a null text.
    EXPECT_EQ(EX_ConvertDeviceError("$-100"), ecBadData);
    EXPECT_EQ(EX_ConvertDeviceError(nullptr), ecBadData);
    TextOut text;
    EXPECT_EQ(EX_GetExtendedErrorInfo(0, ecOk, text.var()), ecOk);
    EXPECT_EQ(text.text(), "Ok");
}

TEST(AnalysisExportTest, AddressAndDataOut)
{
    uint8_t address = 0;
    TextOut data;
    EXPECT_EQ(EX_AnalysisAnswerParcel("!1;25.37;49710\r", &address, data.var()), ecOk);
    EXPECT_EQ(address, 1);
    EXPECT_EQ(data.text(), "25.37");
    // A null line is a structure error, and it resets the address that the previous call had set
    // to 1.
    EXPECT_EQ(EX_AnalysisAnswerParcel(nullptr, &address, data.var()), ecBadStructure);
    EXPECT_EQ(address, 0);
}

}  // namespace
