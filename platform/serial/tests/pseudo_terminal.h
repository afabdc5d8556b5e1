#pragma once
// Test side of a serial line: a pseudo-terminal whose slave stands for the port and whose master
// plays the device. The slave stays open here too, so the master sees no hang-up between the
// opens and closes of the code under test.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::serial::testing {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& slavePath() const { return slavePath_; }

    // Device side: sends bytes to the port.
    void send(std::string_view bytes);
    // Device side: bytes from the port up to and including `last`, or nothing after timeoutMs.
    std::optional<std::string> receiveThrough(char last, int timeoutMs = 5000);
    // Device side: exactly count bytes, or nothing after timeoutMs.
    std::optional<std::string> receive(size_t count, int timeoutMs = 5000);
    // Device side: the line goes down, as when the device is unplugged.
    void hangUp();

private:
    std::optional<uint8_t> receiveByte(int timeoutMs);

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace platform::serial::testing
