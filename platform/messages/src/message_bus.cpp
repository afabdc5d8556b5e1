/*
 * Keeps one process-wide table of message names and one queue per receiving window behind a single
 * mutex. registerMessage folds names to upper case and hands out ids in order of first use. post
 * copies a message into one queue or into all of them and collects the receivers' notifiers, which
 * it runs only after unlocking. take and drain then empty a queue from the receiver's side.
 * Removing a receiver discards whatever it still had queued.
 */
#include "platform/messages/message_bus.h"

#include "platform/text/cp1251.h"

namespace platform::messages {

MessageBus& MessageBus::instance()
{
    // A function-local static is built once, on first use, even when the first calls come from
    // several threads at the same time.
    static MessageBus bus;
    return bus;
}

uint32_t MessageBus::registerMessage(std::string_view name)
{
    if (name.empty()) return 0;
    std::string key = text::upperCp1251(name);
    std::lock_guard lock(mutex_);
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    // Ids follow the count of names already stored, so the third distinct name gets 0xC000 + 2 =
    // 0xC002. A known name returns before this check, so it keeps its id even after the range is
    // used up.
    uint32_t id = kFirstMessageId + static_cast<uint32_t>(ids_.size());
    if (id > kLastMessageId) return 0;
    ids_.emplace(std::move(key), id);
    return id;
}

bool MessageBus::addReceiver(uintptr_t window, Notify notify)
{
    if (window == 0) return false;
    std::lock_guard lock(mutex_);
    // operator[] creates the entry on the first add and reuses it on later adds, which is what
    // keeps an existing queue.
    receivers_[window].notify = std::move(notify);
    return true;
}

void MessageBus::removeReceiver(uintptr_t window)
{
    std::lock_guard lock(mutex_);
    receivers_.erase(window);
}

bool MessageBus::enqueue(Receiver& receiver, const Message& message, std::vector<Notify>& wake)
{
    if (receiver.queue.size() >= kQueueLimit) return false;
    receiver.queue.push_back(message);
    if (receiver.notify) wake.push_back(receiver.notify);
    return true;
}

bool MessageBus::post(uintptr_t window, uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    if (id == 0) return false;
    const Message message{id, wParam, lParam};
    std::vector<Notify> wake;
    bool delivered = window == 0;
    {
        std::lock_guard lock(mutex_);
        if (window == 0) {
            // enqueue sits on the left of &&, so every receiver is still tried after an earlier
            // one was full. One full queue makes the whole broadcast return false.
            for (auto& [receiverWindow, receiver] : receivers_)
                delivered = enqueue(receiver, message, wake) && delivered;
        } else if (auto it = receivers_.find(window); it != receivers_.end()) {
            delivered = enqueue(it->second, message, wake);
        }
    }
    // Outside the lock, so a notifier may take messages at once.
    for (const Notify& notify : wake)
        notify();
    return delivered;
}

std::optional<Message> MessageBus::take(uintptr_t window)
{
    std::lock_guard lock(mutex_);
    auto it = receivers_.find(window);
    if (it == receivers_.end() || it->second.queue.empty()) return std::nullopt;
    Message message = it->second.queue.front();
    it->second.queue.pop_front();
    return message;
}

std::vector<Message> MessageBus::drain(uintptr_t window)
{
    std::lock_guard lock(mutex_);
    auto it = receivers_.find(window);
    if (it == receivers_.end()) return {};
    std::vector<Message> messages(it->second.queue.begin(), it->second.queue.end());
    it->second.queue.clear();
    return messages;
}

uint32_t registerMessage(std::string_view name)
{
    return MessageBus::instance().registerMessage(name);
}

bool post(uintptr_t window, uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    return MessageBus::instance().post(window, id, wParam, lParam);
}

}  // namespace platform::messages
