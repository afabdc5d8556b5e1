#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace platform::serial::testing {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + " failed, errno " + std::to_string(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail("grantpt/unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) fail("ptsname_r");
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) fail("open slave");
    // Raw from the start, so nothing the device sends is echoed or translated.
    termios settings {};
    if (::tcgetattr(slave_, &settings) != 0) fail("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0) fail("tcsetattr");
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

void PseudoTerminal::hangUp()
{
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

void PseudoTerminal::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail("write to master");
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::optional<uint8_t> PseudoTerminal::receiveByte(int timeoutMs)
{
    pollfd entry {master_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) != 1 || (entry.revents & POLLIN) == 0) return std::nullopt;
    uint8_t byte = 0;
    if (::read(master_, &byte, 1) != 1) return std::nullopt;
    return byte;
}

std::optional<std::string> PseudoTerminal::receiveThrough(char last, int timeoutMs)
{
    std::string bytes;
    for (;;) {
        std::optional<uint8_t> byte = receiveByte(timeoutMs);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        if (static_cast<char>(*byte) == last) return bytes;
    }
}

std::optional<std::string> PseudoTerminal::receive(size_t count, int timeoutMs)
{
    std::string bytes;
    while (bytes.size() < count) {
        std::optional<uint8_t> byte = receiveByte(timeoutMs);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

}  // namespace platform::serial::testing
