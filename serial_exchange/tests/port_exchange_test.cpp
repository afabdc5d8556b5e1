/*
 * Tests the C interface of the serial exchange library against a pseudo-terminal that the port
 * folder links as a COM name, with a scripted ParcelDevice on the far end. The fixture creates a
 * handle, opens it as COM7 with a 100 ms time-out, and closes and frees it after each test. Its
 * helpers pass text through caller-owned 512-byte buffers, as the C calls require. The tests pin
 * result codes, what each call leaves in the caller's buffer, the exact bytes on the line, and how
 * opening, closing and freeing interact across two handles.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "parcel_device.h"
#include "port_folder.h"
#include "portix.h"
#include "pseudo_terminal.h"

namespace {

using platform::serial::testing::PortFolder;
using platform::serial::testing::PseudoTerminal;
using portix::testing::answerLine;
using portix::testing::ParcelDevice;

constexpr uint16_t kAnyDevice = 0;  // keeps the port's own time-out

// A port object opened as COM7 on a pseudo-terminal.
class OpenPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link must exist before EX_OpenCOM, which finds the port through the folder by its
        // COM name.
        folder.link("COM7", line.slavePath());
        handle = EX_CreateCOM();
        ASSERT_EQ(EX_OpenCOM(handle, "COM7"), ecOk);
        ASSERT_EQ(EX_SetTimeout(handle, 100), ecOk);
    }
    void TearDown() override
    {
        EX_CloseCOM(handle);
        EX_FreeCOM(&handle);
    }

    // Exchange with request data in and answer data out through a caller's buffer.
    int32_t exchange(uint16_t type, uint8_t address, uint8_t command, std::string& data)
    {
        std::array<char, 512> buffer{};
        // The buffer is zero-filled, so the copied request stays NUL-terminated; this holds only
        // while data is shorter than 512 characters.
        data.copy(buffer.data(), data.size());
        char* var = buffer.data();
        // The call takes the address of the pointer and reads the request from the buffer, which
        // also receives the answer data.
        int32_t result = EX_Exchange(handle, type, address, command, &var);
        // The result is read back up to the first NUL, so whatever the call leaves in the buffer
        // becomes the new data, and an untouched buffer returns the request.
        data = buffer.data();
        return result;
    }

    std::string receiveParcel(int32_t& result)
    {
        // The first byte is seeded with 'x' so that an empty result proves the call itself cleared
        // the buffer.
        std::array<char, 512> buffer{'x'};
        char* var = buffer.data();
        result = EX_ReceiveParcel(handle, &var);
        return buffer.data();
    }

    PseudoTerminal line;
    PortFolder folder;
    TPortixHandle handle = 0;
};

TEST_F(OpenPortTest, ExchangeSendsTheRequestAndReturnsTheAnswerData)
{
    ParcelDevice device(line, 1, [](const std::string&) { return std::string("!1;25.37;49710\r"); });
    std::string data = "3";
    EXPECT_EQ(exchange(1, 1, 1, data), ecOk);
    EXPECT_EQ(data, "25.37");
    // The device records each request line as it came in; the last field is the checksum that the
    // "bad CRC" case below alters.
    EXPECT_EQ(device.requests(), (std::vector<std::string>{"\xFF:1;1;3;60875\r"}));
    // After the exchange the port keeps the time-out of the device type it used, not the 100 ms
    // set in SetUp.
    uint16_t timeout = 0;
    EXPECT_EQ(EX_GetTimeout(handle, &timeout), ecOk);
    EXPECT_EQ(timeout, 400);  // the device type's answer time-out
}

TEST_F(OpenPortTest, ExchangeFaultsOfTheAnswer)
{
    struct Case {
        const char* what;
        uint16_t type;
        uint8_t command;
        std::string answer;
        int32_t result;
        std::string data;
    };
    // A data field beginning with '$' is a device status: "$3" yields -103 and "$0" yields ecOk,
    // and in both the field still reaches the caller; a wrong checksum empties the buffer, a
    // foreign address keeps its data, and a 300-byte line of noise before the answer is skipped.
    const Case cases[] = {
        {"device error", 7, 2, answerLine("1;$3;"), -103, "$3"},
        {"status ok", 7, 2, answerLine("1;$0;"), ecOk, "$0"},
        {"bad CRC", 1, 1, "!1;25.37;49711\r", ecBadChecksum, ""},
        {"foreign address", 1, 1, answerLine("2;5;"), ecBadAddress, "5"},
        {"noise before the answer", 1, 1, std::string(300, '#') + "\r\n" + answerLine("1;7;"), ecOk, "7"},
    };
    for (const Case& c : cases) {
        // Each case builds its own device on the same line, so one case's answer cannot reach the
        // next.
        ParcelDevice device(line, 1, [&](const std::string&) { return c.answer; });
        std::string data = "1";
        EXPECT_EQ(exchange(c.type, 1, c.command, data), c.result) << c.what;
        EXPECT_EQ(data, c.data) << c.what;
    }
}

TEST_F(OpenPortTest, SilenceTimesOutAndKeepsTheCallersData)
{
    // An empty answer sends nothing, so the exchange waits out the port's 100 ms time-out.
    ParcelDevice device(line, 1, [](const std::string&) { return std::string(); });
    std::string data = "request";
    EXPECT_EQ(exchange(kAnyDevice, 1, 2, data), ecReceiveError);
    EXPECT_EQ(data, "request");
}

TEST_F(OpenPortTest, DeviceDataIsANumberWithADecimalPoint)
{
    const std::pair<std::string, std::pair<int32_t, double>> cases[] = {
        {answerLine("1;25.37;"), {ecOk, 25.37}},
        {answerLine("1;-1.5E-3;"), {ecOk, -0.0015}},
        {answerLine("1;25,37;"), {ecBadData, 0}},
        {answerLine("1;$3;"), {-103, 0}},
    };
    for (const auto& [answer, expected] : cases) {
        ParcelDevice device(line, 1, [&](const std::string&) { return answer; });
        // The value starts at 99 to show that a refused answer overwrites it with 0 rather than
        // leaving it.
        double value = 99;
        // The number must use '.' and may carry an exponent, so "-1.5E-3" gives -0.0015 while
        // "25,37" gives ecBadData.
        EXPECT_EQ(EX_GetDeviceData(handle, 1, 1, 5, &value), expected.first) << answer;
        EXPECT_EQ(value, expected.second) << answer;
        EXPECT_EQ(device.requests().at(0).substr(0, 8), "\xFF:1;1;5;");
    }
}

TEST_F(OpenPortTest, AnswerLineLengthLimit)
{
    const std::pair<size_t, int32_t> cases[] = {{255, ecOk}, {256, ecReceiveError}};
    for (auto [length, expected] : cases) {
        // The length counts the '!' and the '\r', so 255 is the longest line accepted and 256
        // fails with the buffer emptied.
        std::string sent = "!" + std::string(length - 2, 'a') + "\r";
        line.send(sent);
        int32_t result = 1;
        std::string got = receiveParcel(result);
        EXPECT_EQ(result, expected) << length;
        EXPECT_EQ(got, expected == ecOk ? sent : "") << length;
        // Reopening discards bytes left unread by a refused line before the next case sends its
        // own.
        EX_CloseCOM(handle);
        ASSERT_EQ(EX_OpenCOM(handle, "COM7"), ecOk);
    }
}

TEST_F(OpenPortTest, BlocksTravelExactly)
{
    std::array<uint8_t, PORTIX_EXCHANGE_BUFFER_SIZE> block{};
    block[0] = 0x00;
    block[1] = 0x0D;
    block[2] = 0xFF;
    EXPECT_EQ(EX_TransmitBlock(handle, block.data(), 3), ecOk);
    EXPECT_EQ(line.receive(3), std::string("\x00\x0D\xFF", 3));
    // A block of zero bytes is refused as a transmit error, while receiving zero bytes succeeds.
    EXPECT_EQ(EX_TransmitBlock(handle, block.data(), 0), ecTransmitError);

    line.send(std::string("\x11\x22", 2));
    std::array<uint8_t, 4> received{};
    const uint16_t count = 4;
    // Only two of four bytes arrive, so the call fails on its time-out, but the bytes that did
    // arrive stay in the buffer and the rest stay zero.
    EXPECT_EQ(EX_ReceiveBlock(handle, received.data(), &count), ecReceiveError);
    EXPECT_EQ(received, (std::array<uint8_t, 4>{0x11, 0x22, 0, 0}));
    const uint16_t none = 0;
    EXPECT_EQ(EX_ReceiveBlock(handle, received.data(), &none), ecOk);
}

TEST_F(OpenPortTest, OverlongParcelIsRefusedAndNothingIsSent)
{
    std::string parcel(65536, 'p');
    // The receive below waits 100 ms and gets nothing, showing the refusal comes before any byte
    // is written.
    EXPECT_EQ(EX_TransmitParcel(handle, parcel.c_str()), ecTransmitError);
    EXPECT_EQ(line.receive(1, 100), std::nullopt);
    EXPECT_EQ(EX_TransmitParcel(handle, ""), ecTransmitError);
    EXPECT_EQ(EX_TransmitParcel(handle, "ok"), ecOk);
    EXPECT_EQ(line.receive(2), "ok");
}

TEST_F(OpenPortTest, OpeningAgainIsRefusedAndAnotherObjectFindsThePortBusy)
{
    // An open handle refuses any second open, even of another name, and stays open on COM7.
    EXPECT_EQ(EX_OpenCOM(handle, "COM8"), ecPortAlreadyOpen);
    TPortixHandle other = EX_CreateCOM();
    EXPECT_EQ(EX_OpenCOM(other, "COM7"), ecPortBusy);
    // Closing a handle that never opened fails.
    EXPECT_EQ(EX_CloseCOM(other), ecCloseFailed);
    EXPECT_EQ(EX_TransmitParcel(handle, "still open"), ecOk);
    EXPECT_EQ(line.receive(10), "still open");
    EXPECT_EQ(EX_CloseCOM(handle), ecOk);
    EXPECT_EQ(EX_OpenCOM(other, "COM7"), ecOk);
    EXPECT_EQ(EX_FreeCOM(&other), ecOk);  // frees with the port still open, which closes it
    // Reopening COM7 succeeds only because freeing the other handle released the port.
    EXPECT_EQ(EX_OpenCOM(handle, "COM7"), ecOk);
}

TEST_F(OpenPortTest, ClosedPortFailsEveryTransfer)
{
    ASSERT_EQ(EX_CloseCOM(handle), ecOk);
    EXPECT_EQ(EX_CloseCOM(handle), ecCloseFailed);
    // On a closed port even an empty parcel gets ecTransmitFailed, whereas an open port answers it
    // with ecTransmitError, so the closed state is checked first.
    EXPECT_EQ(EX_TransmitParcel(handle, "x"), ecTransmitFailed);
    EXPECT_EQ(EX_TransmitParcel(handle, ""), ecTransmitFailed);
    int32_t result = 0;
    EXPECT_EQ(receiveParcel(result), "");
    EXPECT_EQ(result, ecReceiveFailed);
    std::string data = "1";
    EXPECT_EQ(exchange(1, 1, 1, data), ecTransmitFailed);
    EXPECT_EQ(data, "1");
}

TEST_F(OpenPortTest, OpeningDiscardsBytesThatArrivedBefore)
{
    ASSERT_EQ(EX_CloseCOM(handle), ecOk);
    // The stale answer arrives while the port is closed; opening must drop it, and the 50 ms
    // time-out keeps the failing receive short.
    line.send(answerLine("1;stale;"));
    ASSERT_EQ(EX_OpenCOM(handle, "COM7"), ecOk);
    ASSERT_EQ(EX_SetTimeout(handle, 50), ecOk);
    int32_t result = 0;
    receiveParcel(result);
    EXPECT_EQ(result, ecReceiveError);
}

TEST(PortOpenTest, AbsentPortsAndRefusedNames)
{
    PseudoTerminal line;
    PortFolder folder;
    // COM8 has a link that points nowhere, so it counts as absent, like COM250, which has no link
    // at all; COM257 and lower-case names are refused as bad parameters.
    folder.link("COM8", "/nonexistent/tty");
    folder.link("COM10", line.slavePath());
    TPortixHandle handle = EX_CreateCOM();
    const std::pair<const char*, int32_t> cases[] = {
        {"COM8", ecPortAbsent}, {"COM250", ecPortAbsent}, {"COM257", ecBadParams}, {"com10", ecBadParams}};
    for (auto [name, result] : cases)
        EXPECT_EQ(EX_OpenCOM(handle, name), result) << name;
    EXPECT_EQ(EX_OpenCOM(handle, "COM$A"), ecOk);  // the link of port number ten
    // The baud rate can be changed while the port is open.
    EXPECT_EQ(EX_SetBaudRate(handle, 19200), ecOk);
    EXPECT_EQ(EX_FreeCOM(&handle), ecOk);
}

}  // namespace
