#pragma once
// A device on the master side of a pseudo-terminal that answers parcel requests on its own thread.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pseudo_terminal.h"

namespace portix::testing {

// The answer line a device sends: "!", body, the CRC of the body in decimal, CR.
std::string answerLine(const std::string& body);

// The address field of a request line ("\xFF:" address ";" ...).
int requestAddress(const std::string& request);

class ParcelDevice {
public:
    // Bytes to send for one request line; empty for silence.
    using Reply = std::function<std::string(const std::string& request)>;

    // Serves `requests` requests, then stops; a request that does not come within 5 s ends it early.
    ParcelDevice(platform::serial::testing::PseudoTerminal& line, size_t requests, Reply reply);
    ~ParcelDevice();
    ParcelDevice(const ParcelDevice&) = delete;
    ParcelDevice& operator=(const ParcelDevice&) = delete;

    // Waits for the device to finish and returns the requests it received.
    const std::vector<std::string>& requests();

private:
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace portix::testing
