#pragma once
// Test side of a serial line: a pseudo-terminal whose slave stands for the port and whose master
// plays the device. The slave stays open here too, so the master sees no hang-up between the
// opens and closes of the code under test.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial/pseudo_terminal_pair.h"

namespace platform::serial::testing {

class PseudoTerminal {
public:
    const std::string& slavePath() const { return pair_.slavePath(); }

    // Device side: sends bytes to the port.
    void send(std::string_view bytes);
    // Device side: bytes from the port up to and including `last`, or nothing after timeoutMs.
    std::optional<std::string> receiveThrough(char last, int timeoutMs = 5000);
    // Device side: exactly count bytes, or nothing after timeoutMs.
    std::optional<std::string> receive(size_t count, int timeoutMs = 5000);
    // Device side: the line goes down, as when the device is unplugged.
    void hangUp() { pair_.close(); }

private:
    std::optional<uint8_t> receiveByte(int timeoutMs);

    PseudoTerminalPair pair_;
};

}  // namespace platform::serial::testing
