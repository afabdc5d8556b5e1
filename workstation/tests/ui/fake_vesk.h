#pragma once
// A stand-in for the device library: the functions the main window and its resources call, with
// handles and packs kept in memory and every ADC dialog request recorded.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/device/library_binding.h"

namespace workstation::testing {

class FakeVesk {
public:
    struct DialogRequest {
        TADCCfgHandle config;
        std::string caption;  // Windows-1251, as the library receives it
        uint8_t accessLevel;
    };

    // Clears every handle, pack and record.
    static void reset();
    static const VeskFunctions& functions();

    static int liveHandles();
    static const std::vector<DialogRequest>& dialogRequests();
    static const std::map<TADCCfgHandle, std::string>& packs();

    // Set by a test while its worker thread runs; a handle freed meanwhile is counted.
    static std::atomic<bool> workerRunning;
    static int freedUnderWorker();
};

}  // namespace workstation::testing
