/*
 * Unit tests for FaultInjector: each fault is added to a fresh injector, applied to a newly built
 * answer for command 6, and checked on the item it targets. Answers are lists of AnswerItem made
 * by encodeFrame and appendBlock, so every item starts intact under verifyCheckSum. The checks
 * show which items a fault changes and whether the item's checksum still holds afterwards. Further
 * tests cover the command filter, the times count (0 lasts until clear), and a fault that waits
 * for an answer containing its kind of item.
 */
#include "fault_injector.h"

#include <gtest/gtest.h>

#include "protocol/checksum.h"
#include "protocol/device_protocol.h"
#include "protocol/frame.h"
#include "vesk.h"

namespace devsim {
namespace {

namespace protocol = vesk::device::protocol;
using Bytes = std::vector<uint8_t>;

// Every test frame carries number 1 and arg1 6; only the code and the length field vary.
// readAnswer gives length 4 to match its four-byte block.
AnswerItem frame(uint8_t code, uint8_t length)
{
    const auto bytes = vesk::device::encodeFrame({.number = 1, .code = code, .arg1 = 6, .length = length});
    return AnswerItem{AnswerItem::Kind::Frame, Bytes(bytes.begin(), bytes.end()), {}, {}};
}

AnswerItem block(AnswerItem::Kind kind, const Bytes& data)
{
    AnswerItem item{kind, {}, {}, {}};
    vesk::device::appendBlock(item.bytes, data);
    return item;
}

// Frame code 5, frame code 9, status block 0: the answer of the writing commands.
Answer writeAnswer()
{
    return {frame(5, 0), frame(9, 1), block(AnswerItem::Kind::StatusBlock, {0})};
}

// Frame code 4 and a data block of four bytes.
Answer readAnswer()
{
    return {frame(4, 4), block(AnswerItem::Kind::Block, {1, 2, 3, 4})};
}

bool intact(const AnswerItem& item)
{
    // An item counts as intact when its whole byte string passes verifyCheckSum.
    return vesk::device::verifyCheckSum(item.bytes) == VESK_OK;
}

TEST(FaultInjector, SpoilsTheItemOfEachKind)
{
    // The captureless lambdas in the table convert to the plain function pointer in check.
    struct Case {
        FaultSpec fault;
        Answer (*answer)();
        void (*check)(const Answer&);
    };
    const Case cases[] = {
        {{.kind = Fault::Silence}, writeAnswer, [](const Answer& a) { EXPECT_TRUE(a.empty()); }},
        {{.kind = Fault::Silence, .item = 2}, writeAnswer, [](const Answer& a) { EXPECT_EQ(a.size(), 2u); }},
        {{.kind = Fault::LateByte, .delay = std::chrono::milliseconds(300)},
         writeAnswer,
         [](const Answer& a) {
             // With no item given, the delay lands on item 2, the status block, while frame 0
             // keeps a zero delay.
             EXPECT_EQ(a[2].lastByteDelay, std::chrono::milliseconds(300));
             EXPECT_EQ(a[0].lastByteDelay, std::chrono::milliseconds(0));
         }},
        {{.kind = Fault::WrongNumber, .item = 1},
         writeAnswer,
         [](const Answer& a) {
             // Only frame 1 changes, from number 1 to 2, and its checksum still verifies, so a
             // receiver must notice the number itself.
             EXPECT_EQ(a[0].bytes[protocol::byte::kNumber], 1);
             EXPECT_EQ(a[1].bytes[protocol::byte::kNumber], 2);
             EXPECT_TRUE(intact(a[1]));
         }},
        {{.kind = Fault::BadFrameChecksum}, writeAnswer, [](const Answer& a) { EXPECT_FALSE(intact(a[0])); }},
        {{.kind = Fault::WrongAnswerCode},
         writeAnswer,
         [](const Answer& a) {
             // The code changes but the checksum still verifies, so only the code check can reject
             // this frame.
             EXPECT_NE(a[0].bytes[protocol::byte::kCode], 5);
             EXPECT_TRUE(intact(a[0]));
         }},
        {{.kind = Fault::BadBlockChecksum},
         readAnswer,
         [](const Answer& a) {
             EXPECT_TRUE(intact(a[0]));
             EXPECT_FALSE(intact(a[1]));
         }},
        {{.kind = Fault::NonZeroStatus},
         writeAnswer,
         [](const Answer& a) {
             EXPECT_NE(a[2].bytes[0], 0);
             EXPECT_TRUE(intact(a[2]));
         }},
        {{.kind = Fault::ShortBlock, .shortBy = 3},
         readAnswer,
         [](const Answer& a) {
             // With shortBy 3, a 4-byte block keeps 4 - 3 = 1 data byte: the frame's length field
             // becomes 1 and still verifies, and the block shrinks to three bytes.
             EXPECT_EQ(a[0].bytes[protocol::byte::kLength], 1);
             EXPECT_EQ(a[1].bytes, (Bytes{1, 1, 0}));
             EXPECT_TRUE(intact(a[0]));
         }},
    };
    for (const Case& c : cases) {
        // A fresh injector for each case keeps a fault that was not used up from reaching the next
        // case.
        FaultInjector injector;
        injector.add(c.fault);
        Answer a = c.answer();
        injector.apply(6, a);
        // Failures are labelled with the fault kind's number.
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        c.check(a);
    }
}

TEST(FaultInjector, HitsOnlyItsCommandAndOnlyAsOftenAsAsked)
{
    FaultInjector injector;
    // The fault targets only command 7 and hits twice. Command 2 is untouched and does not use up
    // a hit, and the third answer for command 7 arrives whole.
    injector.add({.kind = Fault::Silence, .command = uint8_t{7}, .times = 2});
    Answer other = writeAnswer();
    injector.apply(2, other);
    EXPECT_EQ(other.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        Answer a = writeAnswer();
        injector.apply(7, a);
        EXPECT_TRUE(a.empty());
    }
    Answer third = writeAnswer();
    injector.apply(7, third);
    EXPECT_EQ(third.size(), 3u);
}

TEST(FaultInjector, AFaultWithoutItsItemWaitsForAnAnswerThatHasIt)
{
    FaultInjector injector;
    injector.add({.kind = Fault::NonZeroStatus});
    Answer read = readAnswer();
    injector.apply(3, read);
    // A read answer has no status block, so the fault stays pending and is used on the next answer
    // that has one, here turning status 0 into 1.
    EXPECT_EQ(read[1].bytes[0], 1);  // a data block is no status: untouched
    Answer write = writeAnswer();
    injector.apply(2, write);
    EXPECT_EQ(write[2].bytes[0], 1);
}

TEST(FaultInjector, ZeroTimesLastsUntilCleared)
{
    FaultInjector injector;
    // With times 0 the fault never runs out; only clear removes it.
    injector.add({.kind = Fault::Silence, .times = 0});
    for (int i = 0; i < 3; ++i) {
        Answer a = writeAnswer();
        injector.apply(2, a);
        EXPECT_TRUE(a.empty());
    }
    injector.clear();
    Answer a = writeAnswer();
    injector.apply(2, a);
    EXPECT_EQ(a.size(), 3u);
}

}  // namespace
}  // namespace devsim
