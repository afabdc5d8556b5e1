/*
 * Drives TDevice through a FakePortLink whose PortScript, shared with the fixture, records every
 * port call and answers with queued replies or a responder, staying silent once they run out. Each
 * test arranges the replies, calls one device operation, and then checks the returned code, the
 * output arguments and the recorded calls: their order, baud rate, port name, timeouts and exact
 * request bytes. The request checks spell out the frame: start byte 0xAA, device number, command,
 * address or index, length, and a two-byte checksum. Every exchange, failed ones included, ends
 * with Close, and argument checks fail before any port call.
 */
#include <gtest/gtest.h>

#include "driver/device.h"
#include "fake_port_link.h"
#include "protocol/real6.h"

namespace vesk::device::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using protocol::kGuardByte;

class DeviceLink : public ::testing::Test {
protected:
    // Declared before device so the shared script already exists when the FakePortLink is built;
    // the fixture keeps its own pointer to read the calls after device has taken the link.
    std::shared_ptr<PortScript> script = std::make_shared<PortScript>();
    TDevice device{std::make_unique<FakePortLink>(script)};

    void expectOneClosedCycle() const
    {
        // One open-close cycle per operation: exactly one Close, and it is the last recorded call,
        // so nothing touches the port after closing.
        EXPECT_EQ(1, script->count(PortCall::Close));
        ASSERT_FALSE(script->calls.empty());
        EXPECT_EQ(PortCall::Close, script->calls.back().kind);
    }
};

TEST_F(DeviceLink, ParameterReadRunsOneCycleInOrder)
{
    // One reply carries a 9-byte answer frame announcing 9 data bytes, then the block: four date
    // bytes followed by the parameter value.
    script->replies.push_back(concat({answerFrame(1, 0x33, 9), block({0xC8, 0xAF, 0, 0, 0x88, 0x16, 0, 0, 0})}));
    TDeviceParam p{};
    ASSERT_EQ(VESK_OK, device.readParameter(0, p));
    EXPECT_EQ(45000.0, p.date);
    EXPECT_EQ(150.0L, decodeReal6(p.value));

    // The read is a single port cycle: configure and open, send the request, then two receives,
    // each preceded by its own timeout, first for the frame and then for the block.
    const std::vector<PortCall::Kind> order{PortCall::SetBaudRate, PortCall::Open,    PortCall::Transmit,
                                            PortCall::SetTimeout,  PortCall::Receive, PortCall::SetTimeout,
                                            PortCall::Receive,     PortCall::Close};
    ASSERT_EQ(order.size(), script->calls.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], script->calls[i].kind) << "call " << i;
    EXPECT_EQ(9600u, script->calls[0].value);
    EXPECT_EQ("COM1", script->calls[1].name);
    // The request is a bare frame: 0xAA, number 1, command 6, index 0, zero data length, then the
    // checksum 0xAA + 1 + 6 = 0xB1, low byte first.
    EXPECT_EQ((Bytes{0xAA, 1, 6, 0, 0, 0, 0, 0xB1, 0}), script->calls[2].bytes);
    EXPECT_EQ((std::vector<uint32_t>{2000, 2000}), script->timeouts());
    // The first receive asks for the 9-byte frame, the second for the 9 data bytes plus their
    // 2-byte checksum, which makes 11.
    EXPECT_EQ(9u, script->calls[4].value);
    EXPECT_EQ(11u, script->calls[6].value);
}

// One way changeNumber can fail: a name for the test, the script changes that provoke the failure,
// and the code the call must return.
struct FailureCase {
    const char* name;
    std::function<void(PortScript&)> arrange;
    int32_t expected;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChangeNumberFailure : public DeviceLink, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ChangeNumberFailure, ClosesThePortAndKeepsTheNumber)
{
    // Whichever step fails, the device number stays 1 and the port still ends closed.
    GetParam().arrange(*script);
    EXPECT_EQ(GetParam().expected, device.changeNumber(5));
    EXPECT_EQ(1, device.number());
    expectOneClosedCycle();
}

// Works on a copy and flips bit 0 of byte i, which is enough to make any sum over that byte
// disagree.
Bytes corruptedAt(Bytes bytes, std::size_t i)
{
    bytes[i] ^= 0x01;
    return bytes;
}

// Each case stops changeNumber at a later point: the port setup results, no reply, only the first
// frame, a spoiled frame checksum, another device's number, a wrong first-frame code, status 3, an
// empty status block, and a spoiled status checksum. Byte 7 is the first frame's checksum, as in
// the requests; with two 9-byte frames and one status byte in front of it, byte 19 begins the
// status block's checksum. The lambda names each instance after its case, so the names must stay
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ChangeNumberFailure,
    ::testing::Values(
        FailureCase{"bad_baud", [](PortScript& s) { s.baudResult = -2; }, -2},
        FailureCase{"port_absent", [](PortScript& s) { s.openResult = -4; }, -4},
        FailureCase{"write_failed", [](PortScript& s) { s.transmitResult = -12; }, -12},
        FailureCase{"silent", [](PortScript&) {}, kTimedOut},
        FailureCase{"late_second_frame", [](PortScript& s) { s.replies.push_back(answerFrame(1, 5, 0)); }, kTimedOut},
        FailureCase{"frame_checksum", [](PortScript& s) { s.replies.push_back(corruptedAt(acknowledged(), 7)); },
                    VESK_ERR_CHECKSUM},
        FailureCase{"other_device", [](PortScript& s) { s.replies.push_back(acknowledged(2)); }, VESK_ERR_WRONG_DEVICE},
        FailureCase{"wrong_code",
                    [](PortScript& s) {
                        // The first frame carries code 4 where the acknowledgment in the
                        // empty_status case carries 5.
                        s.replies.push_back(concat({answerFrame(1, 4, 0), answerFrame(1, 9, 1), block({0})}));
                    },
                    VESK_ERR_PROTOCOL},
        FailureCase{"status_failed", [](PortScript& s) { s.replies.push_back(acknowledged(1, 3)); }, VESK_ERR_PROTOCOL},
        FailureCase{"empty_status",
                    [](PortScript& s) {
                        // Both frames are well formed, but the status block holds no byte to read.
                        s.replies.push_back(concat({answerFrame(1, 5, 0), answerFrame(1, 9, 0), block({})}));
                    },
                    VESK_ERR_PROTOCOL},
        FailureCase{"status_checksum", [](PortScript& s) { s.replies.push_back(corruptedAt(acknowledged(), 19)); },
                    VESK_ERR_CHECKSUM}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DeviceLink, ChangedNumberAddressesLaterRequests)
{
    script->replies.push_back(acknowledged(1));
    ASSERT_EQ(VESK_OK, device.changeNumber(5));
    // The change-number request is command 8 with the new number 5 in byte 3 and kGuardByte in
    // byte 4, no data, then the checksum.
    EXPECT_EQ((Bytes{0xAA, 1, 8, 5, kGuardByte, 0, 0, 0x12, 0x01}), script->requests().at(0));
    EXPECT_EQ(5, device.number());

    // The reply has to carry the new number 5, and byte 1 of the next request shows that it is
    // addressed to 5 as well.
    script->replies.push_back(concat({answerFrame(5, 4, 9), block({0, 0, 0, 0, 0x81, 0, 0, 0, 0})}));
    TDeviceParam p{};
    ASSERT_EQ(VESK_OK, device.readParameter(3, p));
    EXPECT_EQ(5, script->requests()[1][1]);
}

TEST_F(DeviceLink, ShortParameterBlockIsAProtocolErrorAndLeavesZero)
{
    // Parameter 2 is answered with an 8-byte block, and the driver refuses that length.
    script->replies.push_back(concat({answerFrame(1, 4, 8), block({1, 0, 0, 0, 0x81, 0, 0, 0})}));
    // Prefilled with 7 so the test can see that a failed read zeroes both the date and the value
    // instead of leaving them.
    TDeviceParam p{7.0, *encodeReal6(7.0L)};
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.readParameter(2, p));
    EXPECT_EQ(0.0, p.date);
    EXPECT_EQ(0.0L, decodeReal6(p.value));
    expectOneClosedCycle();
}

TEST_F(DeviceLink, ParameterIndexAbove17SendsNothing)
{
    TDeviceParam p{7.0, *encodeReal6(7.0L)};
    // Indices run from 0 to 17; index 18 is refused for both read and write before the port is
    // touched, and the read leaves p as it was.
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.readParameter(18, p));
    EXPECT_EQ(7.0, p.date);
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.writeParameter(18, p));
    EXPECT_TRUE(script->calls.empty());
}

// Expected request for writing one parameter; both checksums are left out and are skipped by
// position.
struct WriteCase {
    uint8_t index;
    long double value;
    Bytes request;  // frame bytes 0-6, then the block without its checksum
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << "parameter " << int{c.index};
}

class ParameterWrite : public DeviceLink, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ParameterWrite, AnnouncesTheBytesItSends)
{
    script->replies.push_back(acknowledged());
    // The date 45000.7 goes out as the same four bytes that the 45000.0 read decodes, so the
    // fraction of the day is dropped.
    ASSERT_EQ(VESK_OK, device.writeParameter(GetParam().index, {45000.7, *encodeReal6(GetParam().value)}));
    const Bytes sent = script->requests().at(0);
    const Bytes& want = GetParam().request;
    // The sent request is the 9-byte frame, the block and the block's 2-byte checksum, 4 bytes
    // longer than want; the frame checksum at bytes 7-8 and the last two bytes are not compared.
    ASSERT_EQ(want.size() + 4, sent.size());
    EXPECT_EQ(Bytes(want.begin(), want.begin() + 7), Bytes(sent.begin(), sent.begin() + 7));
    EXPECT_EQ(Bytes(want.begin() + 7, want.end()), Bytes(sent.begin() + 9, sent.end() - 2));
    // Three receives, each with a 2000 ms timeout.
    EXPECT_EQ((std::vector<uint32_t>{2000, 2000, 2000}), script->timeouts());
}

// Block sizes depend on the index: 9 data bytes for parameter 0, 5 for 16 and 7 for 17, announced
// in byte 5 of the frame, and each block starts with the four date bytes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ParameterWrite,
    ::testing::Values(
        WriteCase{0, 150.02L, {0xAA, 1, 7, 0, kGuardByte, 9, 0, 0xC8, 0xAF, 0, 0, 0x88, 0x16, 0x05, 0x1E, 0xB8}},
        WriteCase{16, 1.0L, {0xAA, 1, 7, 16, kGuardByte, 5, 0, 0xC8, 0xAF, 0, 0, 0x01}},
        WriteCase{17, 70000.0L, {0xAA, 1, 7, 17, kGuardByte, 7, 0, 0xC8, 0xAF, 0, 0, 0x70, 0x11, 0x01}}));

// The EEPROM holds at each address its own least significant byte.
Bytes eepromAnswer(const Bytes& request)
{
    // Answers with request[6] bytes, the count the read asks for, each one the low byte of its
    // address counted from request[3].
    Bytes data(request[6]);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(request[3] + i);
    return concat({answerFrame(1, 4, static_cast<uint8_t>(data.size())), block(data)});
}

TEST_F(DeviceLink, EepromReadSplitsIntoBlocksOfForty)
{
    script->responder = eepromAnswer;
    Bytes buffer(90);
    uint16_t count = 90;
    // 90 bytes from address 100 go as 40, 40 and 10 bytes at 100, 140 and 180, each in its own
    // request and open-close cycle, so buffer[89] holds 100 + 89 = 189.
    ASSERT_EQ(VESK_OK, device.readEEPROM(100, buffer, count));
    EXPECT_EQ(90, count);
    const auto requests = script->requests();
    ASSERT_EQ(3u, requests.size());
    const uint8_t addresses[] = {100, 140, 180}, sizes[] = {40, 40, 10};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ((Bytes{0xAA, 1, 3, addresses[k], 0, 0, sizes[k]}),
                  Bytes(requests[k].begin(), requests[k].begin() + 7));
    }
    EXPECT_EQ(3, script->count(PortCall::Close));
    EXPECT_EQ(100, buffer[0]);
    EXPECT_EQ(189, buffer[89]);
}

TEST_F(DeviceLink, EepromReadOfWholeBlocksAsksForNoEmptyRest)
{
    script->responder = eepromAnswer;
    Bytes buffer(80);
    uint16_t count = 80;
    ASSERT_EQ(VESK_OK, device.readEEPROM(0, buffer, count));
    EXPECT_EQ(80, count);
    // 80 is exactly two blocks of 40, so no third request for zero bytes is sent.
    EXPECT_EQ(2u, script->requests().size());
    EXPECT_EQ(2, script->count(PortCall::Close));
}

TEST_F(DeviceLink, EepromReadOfWrongLengthStopsWithBytesSoFar)
{
    // The first block answers 40 bytes; the second announces 41 where the remaining 20 were asked
    // for, so count reports the 40 stored and buffer[40] keeps its 0xEE.
    script->replies.push_back(concat({answerFrame(1, 4, 40), block(Bytes(40, 0x11))}));
    script->replies.push_back(concat({answerFrame(1, 4, 41), block(Bytes(41, 0x22))}));
    Bytes buffer(60, 0xEE);
    uint16_t count = 60;
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.readEEPROM(0, buffer, count));
    EXPECT_EQ(40, count);
    EXPECT_EQ(0x11, buffer[39]);
    EXPECT_EQ(0xEE, buffer[40]);
    EXPECT_EQ(2, script->count(PortCall::Close));
}

TEST_F(DeviceLink, EepromRangeChecksComeBeforeThePort)
{
    Bytes buffer(20);
    uint16_t count = 20;
    // 20 bytes from 990 fail the range check, and count is set to 0; none of the four calls here
    // touches the port.
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.readEEPROM(990, buffer, count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(VESK_ERR_PROTOCOL, device.writeEEPROM(990, buffer));
    count = 0;
    // A zero-length read at 1000 is accepted, and so is an empty write.
    EXPECT_EQ(VESK_OK, device.readEEPROM(1000, buffer, count));
    EXPECT_EQ(VESK_OK, device.writeEEPROM(5, {}));
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(DeviceLink, EepromWriteSendsDataBehindTheFrame)
{
    // One acknowledgment per block.
    script->replies.assign(2, acknowledged());
    Bytes data(45);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(VESK_OK, device.writeEEPROM(0x0102, data));
    const auto requests = script->requests();
    ASSERT_EQ(2u, requests.size());
    // 45 bytes at 0x0102 go as 40 and then 5: the address sits low byte first in bytes 3-4 and the
    // length in 5-6, and the second address is 0x0102 + 40 = 0x012A.
    EXPECT_EQ((Bytes{0xAA, 1, 2, 0x02, 0x01, 40, 0}), Bytes(requests[0].begin(), requests[0].begin() + 7));
    EXPECT_EQ(9u + 40 + 2, requests[0].size());
    EXPECT_EQ((Bytes{0xAA, 1, 2, 0x2A, 0x01, 5, 0}), Bytes(requests[1].begin(), requests[1].begin() + 7));
    // After the frame come the data bytes 40 to 44 and their checksum 40 + 41 + 42 + 43 + 44 =
    // 210, low byte first.
    EXPECT_EQ((Bytes{40, 41, 42, 43, 44, 210, 0}), Bytes(requests[1].begin() + 9, requests[1].end()));
}

}  // namespace
}  // namespace vesk::device::testing
