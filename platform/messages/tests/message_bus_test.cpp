/*
 * Exercises the bus through private MessageBus objects, except the last test, which uses the
 * process bus and the free shortcuts and removes its receiver again. The cases cover id numbering
 * and case folding, delivery order and targeting, broadcast, refusals, the queue limit, notifiers
 * that take messages at once, and a worker thread posting while the receiver drains.
 */
#include "platform/messages/message_bus.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/text/cp1251.h"

namespace platform::messages {
namespace {

TEST(MessageBus, SameNameIgnoringCaseGivesTheSameId)
{
    MessageBus bus;
    uint32_t progress = bus.registerMessage("WM_SEARCH_PROGRESS");
    uint32_t done = bus.registerMessage("WM_SEARCH_DONE");
    // The name is converted to CP1251 first, since the bus folds case in that code page; the
    // mixed-case spelling below must map to the same id.
    uint32_t cyrillic = bus.registerMessage(text::utf8ToCp1251("Поиск"));
    EXPECT_EQ(progress, MessageBus::kFirstMessageId);
    EXPECT_EQ(done, MessageBus::kFirstMessageId + 1);
    EXPECT_EQ(bus.registerMessage("wm_search_progress"), progress);
    EXPECT_EQ(bus.registerMessage(text::utf8ToCp1251("пОИСК")), cyrillic);
    EXPECT_NE(cyrillic, done);
    EXPECT_EQ(bus.registerMessage(""), 0u);
}

TEST(MessageBus, IdsEndAtTheTopOfTheRange)
{
    MessageBus bus;
    // Fills the whole range with the names m49152 to m65535, each expected to get the id equal to
    // its own number, 16384 names in all.
    for (uint32_t i = MessageBus::kFirstMessageId; i <= MessageBus::kLastMessageId; ++i)
        ASSERT_EQ(bus.registerMessage(std::string("m").append(std::to_string(i))), i);
    EXPECT_EQ(bus.registerMessage("one more"), 0u);
    // m49152 was the first name registered, so it still finds 0xC000 although no new id is left.
    EXPECT_EQ(bus.registerMessage("m49152"), MessageBus::kFirstMessageId);
}

TEST(MessageBus, PostReachesOnlyThatReceiverInOrder)
{
    MessageBus bus;
    ASSERT_TRUE(bus.addReceiver(1));
    ASSERT_TRUE(bus.addReceiver(2));
    EXPECT_TRUE(bus.post(1, 0xC000, 10, -1));
    EXPECT_TRUE(bus.post(1, 0xC001, 11, -2));
    std::vector<Message> got = bus.drain(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, 0xC000u);
    EXPECT_EQ(got[0].wParam, 10u);
    EXPECT_EQ(got[0].lParam, -1);
    EXPECT_EQ(got[1].id, 0xC001u);
    EXPECT_FALSE(bus.take(2).has_value());
    EXPECT_TRUE(bus.drain(1).empty());
}

TEST(MessageBus, WindowZeroBroadcastsToEveryReceiver)
{
    MessageBus bus;
    bus.addReceiver(7);
    bus.addReceiver(8);
    EXPECT_TRUE(bus.post(0, 0xC005, 3, 4));
    for (uintptr_t window : {7u, 8u}) {
        std::optional<Message> got = bus.take(window);
        ASSERT_TRUE(got.has_value()) << window;
        EXPECT_EQ(got->id, 0xC005u);
    }
}

struct Refusal {
    const char* name;
    uintptr_t window;
    uint32_t id;
};

class MessageBusRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(MessageBusRefuses, PostsThatReachNobody)
{
    MessageBus bus;
    bus.addReceiver(1);
    bus.removeReceiver(1);
    bus.addReceiver(2);
    EXPECT_FALSE(bus.post(GetParam().window, GetParam().id, 0, 0));
    // Receiver 2 exists in every case, so this shows that even a broadcast with id 0 queues
    // nothing.
    EXPECT_FALSE(bus.take(2).has_value());
}

// Each case fails for one reason: window 3 was never added, window 1 was removed, or the id is 0,
// either to one receiver or as a broadcast.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBusRefuses,
                         testing::Values(Refusal{"UnknownWindow", 3, 0xC000}, Refusal{"RemovedWindow", 1, 0xC000},
                                         Refusal{"IdZero", 2, 0}, Refusal{"BroadcastIdZero", 0, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MessageBus, WindowZeroCannotReceiveButABroadcastToNobodySucceeds)
{
    MessageBus bus;
    EXPECT_FALSE(bus.addReceiver(0));
    EXPECT_TRUE(bus.post(0, 0xC000, 0, 0));
}

TEST(MessageBus, AFullQueueDropsInsteadOfWaiting)
{
    MessageBus bus;
    bus.addReceiver(1);
    for (std::size_t i = 0; i < MessageBus::kQueueLimit; ++i)
        ASSERT_TRUE(bus.post(1, 0xC000, i, 0));
    EXPECT_FALSE(bus.post(1, 0xC000, 0, 0));
    bus.addReceiver(2);
    // Receiver 1 is full and receiver 2 is empty, so the broadcast reports failure, yet receiver 2
    // still gets its copy.
    EXPECT_FALSE(bus.post(0, 0xC000, 0, 0)) << "one receiver was full";
    EXPECT_TRUE(bus.take(2).has_value());
    EXPECT_EQ(bus.drain(1).size(), MessageBus::kQueueLimit);
    // Draining freed the queue, so posting works again.
    EXPECT_TRUE(bus.post(1, 0xC000, 0, 0));
}

TEST(MessageBus, NotifierRunsAfterQueueingAndMayTakeAtOnce)
{
    MessageBus bus;
    std::vector<uintptr_t> seen;
    // The notifier runs after the bus has unlocked, so its own take() calls do not block on the
    // mutex.
    bus.addReceiver(1, [&] {
        while (auto message = bus.take(1))
            seen.push_back(message->wParam);
    });
    bus.post(1, 0xC000, 41, 0);
    // The broadcast reaches the same notifier, so both values arrive in order.
    bus.post(0, 0xC000, 42, 0);
    EXPECT_EQ(seen, (std::vector<uintptr_t>{41, 42}));
}

TEST(MessageBus, AWorkerThreadPostsWhileTheReceiverDrains)
{
    MessageBus bus;
    bus.addReceiver(1);
    constexpr uintptr_t count = 2000;
    // The worker retries any post that failed on a full queue, so none of the 2000 values is lost
    // while the main thread drains.
    std::thread worker([&] {
        for (uintptr_t i = 0; i < count; ++i)
            while (!bus.post(1, 0xC000, i, 0))
                std::this_thread::yield();
    });
    std::vector<uintptr_t> received;
    while (received.size() < count)
        for (const Message& m : bus.drain(1))
            received.push_back(m.wParam);
    worker.join();
    // Values must arrive in posting order across the two threads.
    for (uintptr_t i = 0; i < count; ++i)
        ASSERT_EQ(received[i], i);
}

TEST(MessageBus, ProcessBusBacksTheShortcuts)
{
    // Uses a name no other test registers, since the process bus outlives each test.
    uint32_t id = registerMessage("platform messages test");
    EXPECT_EQ(MessageBus::instance().registerMessage("PLATFORM MESSAGES TEST"), id);
    MessageBus::instance().addReceiver(0xBEEF);
    EXPECT_TRUE(post(0xBEEF, id, 1, 2));
    EXPECT_EQ(MessageBus::instance().take(0xBEEF)->lParam, 2);
    // Leaves the process bus without this receiver for later tests.
    MessageBus::instance().removeReceiver(0xBEEF);
}

}  // namespace
}  // namespace platform::messages
