/*
 * Probes every port from COM1 to COM256 through the platform serial layer and lists the ones that
 * are not absent, optionally posting progress.
 */
#include "port_search.h"

#include <chrono>
#include <thread>

#include "platform/messages/message_bus.h"
#include "platform/serial/port_path.h"
#include "platform/serial/serial_port.h"
#include "portix.h"
#include "portix_port.h"

namespace portix {

namespace {

constexpr uint32_t kLastPort = 256;
constexpr uint32_t kProgressStep = 64;
constexpr auto kProgressPause = std::chrono::milliseconds(100);

bool portExists(uint32_t number)
{
    std::string path = platform::serial::portPath(number);
    // An empty platform path counts as absent, as does a probe that reports Absent.
    return !path.empty() && platform::serial::SerialPort::probe(path) != platform::serial::OpenOutcome::Absent;
}

}  // namespace

int32_t searchAvailableComPorts(const PortixPort& port, bool postProgress, uintptr_t window, std::string& list)
{
    list.clear();
    for (uint32_t number = 1; number <= kLastPort; ++number) {
        if (portExists(number)) list += "COM" + std::to_string(number) + ";";
        // Progress is posted after ports 64, 128, 192 and 256, so it adds about 400 ms of pauses.
        if (postProgress && number % kProgressStep == 0) {
            platform::messages::post(window, port.portSearchMessage(), number, number);
            std::this_thread::sleep_for(kProgressPause);
        }
    }
    return ecOk;
}

}  // namespace portix
