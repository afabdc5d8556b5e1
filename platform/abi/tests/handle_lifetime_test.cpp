/*
 * Tests the lifetime promise of withLive and freeLive: a free ends the id at once, so any later
 * lookup gets notLive, while the object is destroyed only when the last running call holding it
 * returns, or at once when no call holds it. Tracked sets a flag in its destructor so the tests
 * see which of these happened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/abi/live_handle.h"

namespace platform::abi {
namespace {

// Any two codes apart from success 0 and the answer 7 would do; the tests only compare results
// against them.
constexpr HandleCodes kCodes{-99, -102};

// Reports its own destruction, so a test sees when the registry let go of it.
struct Tracked {
    explicit Tracked(std::atomic<bool>& destroyed) : destroyed_(destroyed) {}
    ~Tracked() { destroyed_ = true; }

    int32_t answer = 7;
    std::atomic<bool>& destroyed_;
};

TEST(HandleLifetime, AFreeDuringACallEndsTheIdAtOnceAndTheObjectWithTheCall)
{
    HandleRegistry<Tracked> registry;
    std::atomic<bool> destroyed{false};
    uint32_t handle = registry.add(std::make_unique<Tracked>(destroyed));
    const uint32_t id = handle;

    // The promises fix the order: the free runs only once the call is inside op, and op returns
    // only after the free and the stale lookup have been checked.
    std::promise<void> inside;
    std::promise<void> freed;
    std::shared_future<void> freedSeen = freed.get_future().share();
    auto call = std::async(std::launch::async, [&] {
        return withLive(registry, id, kCodes, [&](Tracked& object) {
            inside.set_value();
            freedSeen.wait();
            // The free has returned on the other thread; the object is still ours.
            return destroyed ? -1 : object.answer;
        });
    });

    inside.get_future().wait();
    EXPECT_EQ(0, freeLive(registry, handle, kCodes));
    EXPECT_EQ(0u, handle);
    EXPECT_EQ(kCodes.notLive, withLive(registry, id, kCodes, [](Tracked&) { return 0; }));
    EXPECT_FALSE(destroyed);
    freed.set_value();

    EXPECT_EQ(7, call.get());
    EXPECT_TRUE(destroyed);
}

TEST(HandleLifetime, AFreeWithoutCallsDestroysTheObjectAtOnce)
{
    HandleRegistry<Tracked> registry;
    std::atomic<bool> destroyed{false};
    uint32_t handle = registry.add(std::make_unique<Tracked>(destroyed));

    EXPECT_EQ(0, freeLive(registry, handle, kCodes));
    EXPECT_TRUE(destroyed);
    // The registry's first id is 1, the one just freed, so this second free finds nothing and must
    // leave the variable as it was.
    uint32_t stale = 1;
    EXPECT_EQ(kCodes.notLive, freeLive(registry, stale, kCodes));
    EXPECT_EQ(1u, stale);
}

}  // namespace
}  // namespace platform::abi
