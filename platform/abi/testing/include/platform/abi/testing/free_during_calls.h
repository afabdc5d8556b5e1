#pragma once
// A handle freed on one thread while another keeps calling through it, as a test drives it
// through a library's exports.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace platform::abi::testing {

struct FreeDuringCallsOutcome {
    int32_t freeResult = 0;
    int callsAfterFree = 0;
    int notLiveAfterFree = 0;  // of callsAfterFree
    int unexpected = 0;        // results that are neither success nor the nil-handle code
};

// `call` runs in a loop on a second thread; once it is under way this thread runs `free`. A call
// that starts after `free` has returned must get `notLive`.
inline FreeDuringCallsOutcome freeDuringCalls(const std::function<int32_t()>& call,
                                              const std::function<int32_t()>& free, int32_t notLive,
                                              int callsAfterFree = 200)
{
    std::atomic<int> calls{0};
    std::atomic<bool> freed{false};
    FreeDuringCallsOutcome outcome;
    std::thread caller([&] {
        while (outcome.callsAfterFree < callsAfterFree) {
            const bool afterFree = freed.load();
            const int32_t rc = call();
            if (rc != 0 && rc != notLive) ++outcome.unexpected;
            if (afterFree) {
                ++outcome.callsAfterFree;
                if (rc == notLive) ++outcome.notLiveAfterFree;
            }
            calls.fetch_add(1);
        }
    });
    while (calls.load() < 10)
        std::this_thread::yield();
    outcome.freeResult = free();
    freed = true;
    caller.join();
    return outcome;
}

}  // namespace platform::abi::testing
