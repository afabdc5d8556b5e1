#pragma once
// The handle guard of every export that works on an object behind a handle.
#include <cstdint>
#include <memory>

#include "platform/abi/export_guard.h"
#include "platform/abi/handle_registry.h"

namespace platform::abi {

// The codes a library answers with: an id that is not live, and a failure inside the body.
struct HandleCodes {
    int32_t notLive;
    int32_t failure;
};

// Runs op on the live object behind handle; codes.notLive for any other id, before anything else.
// The object outlives op even when another thread frees the handle meanwhile.
template <class T, class Op>
int32_t withLive(const HandleRegistry<T>& registry, uint32_t handle, HandleCodes codes, Op&& op) noexcept
{
    return guarded(codes.failure, [&]() -> int32_t {
        const std::shared_ptr<T> object = registry.find(handle);
        return object == nullptr ? codes.notLive : op(*object);
    });
}

// Ends the handle whose id the caller's variable holds and clears the variable: later calls get
// codes.notLive, and the object is destroyed here or when the last running call on it returns.
// A variable that holds no live id is left as it was.
template <class T>
int32_t freeLive(HandleRegistry<T>& registry, uint32_t& variable, HandleCodes codes) noexcept
{
    return guarded(codes.failure, [&]() -> int32_t {
        if (registry.take(variable) == nullptr) return codes.notLive;
        variable = 0;
        return 0;
    });
}

}  // namespace platform::abi
