/*
 * Plays the device side of a pseudo-terminal pair through its master. send writes all bytes or
 * throws, and the receive functions read one byte at a time with a fresh time-out for each byte.
 */
#include "pseudo_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace platform::serial::testing {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + " failed, errno " + std::to_string(errno));
}

}  // namespace

void PseudoTerminal::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(pair_.master(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write makes no progress, so it throws just as an error does.
        if (written <= 0) fail("write to master");
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::optional<uint8_t> PseudoTerminal::receiveByte(int timeoutMs)
{
    pollfd entry{pair_.master(), POLLIN, 0};
    // A negative timeoutMs makes poll wait without limit. An error, a time-out, or a hang-up
    // without data each give nothing.
    if (::poll(&entry, 1, timeoutMs) != 1 || (entry.revents & POLLIN) == 0) return std::nullopt;
    uint8_t byte = 0;
    if (::read(pair_.master(), &byte, 1) != 1) return std::nullopt;
    return byte;
}

std::optional<std::string> PseudoTerminal::receiveThrough(char last, int timeoutMs)
{
    std::string bytes;
    for (;;) {
        std::optional<uint8_t> byte = receiveByte(timeoutMs);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        // The terminating byte is kept at the end of the result.
        if (static_cast<char>(*byte) == last) return bytes;
    }
}

std::optional<std::string> PseudoTerminal::receive(size_t count, int timeoutMs)
{
    std::string bytes;
    // Each byte gets the full time-out, so receiving 4 bytes with 100 ms may take up to 400 ms.
    while (bytes.size() < count) {
        std::optional<uint8_t> byte = receiveByte(timeoutMs);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

}  // namespace platform::serial::testing
