#pragma once
// In-process stand-in for registered window messages. Each receiver (a window id) owns a queue
// that it drains on its own thread; post() only appends under a short lock and never waits for
// the receiver. All members are thread-safe.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::messages {

struct Message {
    uint32_t id = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

class MessageBus {
public:
    // Called on the poster's thread after a message was queued, e.g. to wake the receiver's
    // event loop. It runs outside the bus's lock, may call take() or drain(), and must not block.
    using Notify = std::function<void()>;

    static constexpr uint32_t kFirstMessageId = 0xC000;
    static constexpr uint32_t kLastMessageId = 0xFFFF;
    // Messages beyond this many undrained ones are dropped, so a receiver that stopped
    // draining cannot exhaust memory.
    static constexpr std::size_t kQueueLimit = 4096;

    // The bus of the process.
    static MessageBus& instance();

    // The same name (ignoring letter case) always gives the same id, counted from 0xC000;
    // 0 for an empty name or when the id range is used up.
    uint32_t registerMessage(std::string_view name);

    // Window 0 cannot be a receiver; adding a receiver again replaces its notifier and keeps
    // its queue.
    bool addReceiver(uintptr_t window, Notify notify = {});
    void removeReceiver(uintptr_t window);

    // Queues to that receiver, or to every receiver when window is 0. False for message id 0,
    // for a window that is no receiver, or when a queue was full; a broadcast without any
    // receiver succeeds, as nothing failed.
    bool post(uintptr_t window, uint32_t id, uintptr_t wParam, intptr_t lParam);

    // The receiver's oldest queued message, or nothing.
    std::optional<Message> take(uintptr_t window);
    // All queued messages of the receiver, oldest first.
    std::vector<Message> drain(uintptr_t window);

private:
    struct Receiver {
        std::deque<Message> queue;
        Notify notify;
    };

    static bool enqueue(Receiver& receiver, const Message& message, std::vector<Notify>& wake);

    std::mutex mutex_;
    std::unordered_map<std::string, uint32_t> ids_;
    std::unordered_map<uintptr_t, Receiver> receivers_;
};

// Shortcuts to MessageBus::instance().
uint32_t registerMessage(std::string_view name);
bool post(uintptr_t window, uint32_t id, uintptr_t wParam, intptr_t lParam);

}  // namespace platform::messages
