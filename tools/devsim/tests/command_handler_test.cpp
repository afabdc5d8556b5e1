/*
 * Tests CommandHandler against a DeviceMemory and an AnalogueModel built from default options.
 * Requests are encoded with the library's frame encoder, and each answer is reduced to its frame
 * codes and status byte, or compared byte for byte. The tests cover a parameter read, the answer
 * sequence for each command, refused blocks, values kept in EEPROM and parameters, the device
 * number change, and measurement answers with their conversion wait.
 */
#include "command_handler.h"

#include <gtest/gtest.h>

#include "adc/adc_config.h"
#include "protocol/device_protocol.h"
#include "protocol/frame.h"

namespace devsim {
namespace {

namespace protocol = vesk::device::protocol;
using Bytes = std::vector<uint8_t>;

// Without a block pointer the request carries no block. A test can then set one by hand, for
// example with a wrong checksum.
ReceivedRequest request(vesk::device::FrameFields fields, const Bytes* block = nullptr)
{
    const auto frame = vesk::device::encodeFrame(fields);
    ReceivedRequest r;
    std::copy(frame.begin(), frame.end(), r.frame.begin());
    if (block != nullptr) vesk::device::appendBlock(r.block, *block);
    return r;
}

// Frames as their answer codes, blocks as their byte 0 (a status) or their size.
struct Shape {
    std::vector<int> codes;
    // Stays at −1 when the answer has no status block.
    int status = -1;
};

Shape shapeOf(const Answer& answer)
{
    Shape s;
    for (const AnswerItem& item : answer) {
        if (item.isFrame()) s.codes.push_back(item.bytes[protocol::byte::kCode]);
        if (item.kind == AnswerItem::Kind::StatusBlock) s.status = item.bytes[0];
    }
    return s;
}

class CommandHandlerTest : public ::testing::Test {
protected:
    Answer answer(const ReceivedRequest& r) { return handler.answer(r, MeasureTiming{}); }

    DeviceOptions options;
    DeviceMemory memory{options};
    AnalogueModel model{options.constants};
    CommandHandler handler{memory, model};
};

TEST_F(CommandHandlerTest, ParameterReadAnswersFrameAndBlockByteForByte)
{
    memory.setParameter(0, {45000, 20.0});
    const Answer a = answer(request({.code = protocol::command::kReadParameter}));
    ASSERT_EQ(a.size(), 2u);
    // Both the frame and the block are compared byte for byte, so any change in encoding or in the
    // stored parameter shows up here.
    EXPECT_EQ(a[0].bytes, (Bytes{0xAA, 0x01, 0x04, 0x06, 0x00, 0x09, 0x00, 0xBE, 0x00}));
    EXPECT_EQ(a[1].bytes, (Bytes{0xC8, 0xAF, 0x00, 0x00, 0x85, 0x20, 0x00, 0x00, 0x00, 0x1C, 0x02}));
}

TEST_F(CommandHandlerTest, AnswersEachCommandWithItsSequence)
{
    const uint8_t g = protocol::kGuardByte;
    const Bytes flag{0x10, 0x00, 0x00, 0x00, 0x01};
    const Bytes nine(9, 0x00);
    const Bytes three{1, 2, 3};
    const Bytes none;
    struct Case {
        const char* what;
        ReceivedRequest request;
        Shape expected;
    };
    // Parameters 0 to 17 exist, so reading 18 is refused with status 1. A parameter write needs
    // the guard byte and a length that fits the parameter. Reading from 990 for 20 bytes runs past
    // the EEPROM and is refused. A request for another device number gets no answer at all.
    const Case cases[] = {
        {"read parameter 17", request({.code = 6, .arg1 = 17}), {{4}, -1}},
        {"read parameter 18", request({.code = 6, .arg1 = 18}), {{9}, 1}},
        {"write parameter 16, 5 bytes", request({.code = 7, .arg1 = 16, .arg2 = g, .length = 5}, &flag), {{5, 9}, 0}},
        {"write parameter 16 announced as 9",
         request({.code = 7, .arg1 = 16, .arg2 = g, .length = 9}, &nine),
         {{9}, 1}},
        {"write parameter without guard", request({.code = 7, .arg1 = 0, .arg2 = 0, .length = 9}, &nine), {{9}, 1}},
        {"write EEPROM", request({.code = 2, .arg1 = 10, .length = 3}, &three), {{5, 9}, 0}},
        {"write EEPROM of nothing", request({.code = 2, .arg1 = 10, .length = 0}, &none), {{5, 9}, 0}},
        {"read EEPROM 990 + 20", request({.code = 3, .arg1 = 0xDE, .arg2 = 0x03, .arg3 = 20}), {{9}, 1}},
        {"read EEPROM of 41", request({.code = 3, .arg3 = 41}), {{9}, 1}},
        {"change number without guard", request({.code = 8, .arg1 = 5}), {{9}, 1}},
        {"unknown command", request({.code = 0x0B}), {{9}, 3}},
        {"another device", request({.number = 2, .code = 6}), {{}, -1}},
    };
    for (const Case& c : cases) {
        const Shape s = shapeOf(answer(c.request));
        EXPECT_EQ(s.codes, c.expected.codes) << c.what;
        EXPECT_EQ(s.status, c.expected.status) << c.what;
    }
}

TEST_F(CommandHandlerTest, BlockWithBadChecksumIsRefused)
{
    ReceivedRequest r = request({.code = 2, .arg1 = 10, .length = 3}, nullptr);
    // The checksum is the 16-bit byte sum, low byte first: 1+2+3 = 6, so 7, 0 does not match.
    r.block = {1, 2, 3, 7, 0};
    EXPECT_EQ(shapeOf(answer(r)).status, kStatusBadBlock);
    // The refused write leaves the EEPROM byte at its erased value of 0xFF.
    EXPECT_EQ(memory.eeprom[10], 0xFF);
}

TEST_F(CommandHandlerTest, EepromAndParametersKeepWhatWasWritten)
{
    const Bytes three{7, 8, 9};
    // arg1 is the low byte and arg2 the high byte: 0x03E5 = 997, so three bytes fill addresses 997
    // to 999.
    answer(request({.code = 2, .arg1 = 0xE5, .arg2 = 0x03, .length = 3}, &three));  // address 997
    const Answer read = answer(request({.code = 3, .arg1 = 0xE5, .arg2 = 0x03, .arg3 = 3}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].bytes[protocol::byte::kLength], 3);
    // 7+8+9 = 24, which forms the block checksum 24, 0.
    EXPECT_EQ(read[1].bytes, (Bytes{7, 8, 9, 24, 0}));

    const Bytes factory{0x10, 0x00, 0x00, 0x00, 0x39, 0x30, 0x00};  // day 16, number 12345
    answer(request({.code = 7, .arg1 = 17, .arg2 = protocol::kGuardByte, .length = 7}, &factory));
    EXPECT_EQ(memory.parameter(17).day, 16);
    EXPECT_EQ(memory.parameter(17).value, 12345.0);
}

TEST_F(CommandHandlerTest, NumberChangeAnswersWithTheOldNumber)
{
    const Answer a = answer(request({.code = 8, .arg1 = 5, .arg2 = protocol::kGuardByte}));
    ASSERT_EQ(shapeOf(a).codes, (std::vector<int>{5, 9}));
    // Both answer frames still carry the old number 1. From then on only requests to number 5 get
    // an answer.
    EXPECT_EQ(a[0].bytes[protocol::byte::kNumber], 1);
    EXPECT_EQ(a[1].bytes[protocol::byte::kNumber], 1);
    EXPECT_EQ(memory.number, 5);
    EXPECT_TRUE(answer(request({.number = 1, .code = 6})).empty());
    EXPECT_FALSE(answer(request({.number = 5, .code = 6})).empty());
}

TEST_F(CommandHandlerTest, MeasureAnswersOneSumPerStepOfThePack)
{
    vesk::adc::TADCCfg cfg;
    const uint8_t used[] = {1, 0, 1, 0, 0, 1};
    cfg.setUseMeasureStep(used);
    const Bytes pack = cfg.packToBytes();
    // The announced length leaves out the two checksum bytes at the end of the packed block.
    ReceivedRequest r = request({.code = 1, .length = static_cast<uint8_t>(pack.size() - 2)});
    r.block = pack;
    const Answer a = answer(r);
    ASSERT_EQ(shapeOf(a).codes, (std::vector<int>{5, 4}));
    // Three steps are marked as used, and byte 0 of the block holds that count, 3. The 13-byte
    // length leaves 12 bytes for the three sums, and the two checksum bytes make the block 15
    // bytes long.
    EXPECT_EQ(a[1].bytes[protocol::byte::kLength], 13);
    EXPECT_EQ(a[2].bytes.size(), 15u);
    EXPECT_EQ(a[2].bytes[0], 3);

    // Flipping one bit of the checksum is enough to get the block refused.
    r.block.back() ^= 0x01;
    EXPECT_EQ(shapeOf(answer(r)).status, kStatusBadBlock);
}

TEST_F(CommandHandlerTest, MeasureWaitsForTheConversionsWhenAsked)
{
    vesk::adc::TADCCfg cfg;  // six steps: pause 1, one skipped and one averaged at 5 Hz
    ReceivedRequest r = request({.code = 1, .length = 55});
    r.block = cfg.packToBytes();
    const Answer a = handler.answer(r, MeasureTiming{.conversionTime = true, .timeScale = 2.0});
    ASSERT_EQ(a.size(), 3u);
    // The first answer item goes out at once; only the item that follows waits for the
    // conversions.
    EXPECT_EQ(a[0].waitBefore, std::chrono::nanoseconds(0));
    // Each of the six steps takes a 5 ms pause plus two conversions of 200 ms at 5 Hz, so 405 ms.
    // Six steps make 2430 ms, and a time scale of 2 halves that to 1215 ms.
    EXPECT_EQ(a[1].waitBefore, std::chrono::milliseconds(6 * (5 + 400)) / 2);
}

}  // namespace
}  // namespace devsim
