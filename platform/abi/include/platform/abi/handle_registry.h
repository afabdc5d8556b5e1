#pragma once
// Opaque 32-bit handles for objects that cross a C interface. Ids are never 0 and never
// reused, so a stale or invented handle is recognised instead of dereferenced.
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace platform::abi {

// A call keeps its own reference for as long as it runs, so freeing a handle on one thread never
// destroys the object under a call on another: the id is gone at once, the object goes with the
// last call that found it.
template <class T>
class HandleRegistry {
public:
    uint32_t add(std::shared_ptr<T> object)
    {
        std::unique_lock lock(mutex_);
        uint32_t id = nextId_++;
        if (nextId_ == 0) nextId_ = 1;
        objects_.emplace(id, std::move(object));
        return id;
    }

    // The live object behind an id, or nullptr for 0, a freed id or one never issued.
    std::shared_ptr<T> find(uint32_t id) const
    {
        std::shared_lock lock(mutex_);
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second;
    }

    // Removes the id and returns the registry's reference; nullptr when the id is not live.
    std::shared_ptr<T> take(uint32_t id)
    {
        std::unique_lock lock(mutex_);
        auto it = objects_.find(id);
        if (it == objects_.end()) return nullptr;
        std::shared_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

private:
    // Calls on different handles may come from different threads at once.
    mutable std::shared_mutex mutex_;
    std::unordered_map<uint32_t, std::shared_ptr<T>> objects_;
    uint32_t nextId_ = 1;
};

}  // namespace platform::abi
