/*
 * Test-side serial client: it opens the simulated device's port path, switches it to raw mode,
 * flushes stale bytes, and then offers a blocking send and a byte-by-byte timed receive. Failures
 * to open or write throw std::system_error. A timeout in receive shows only as a result shorter
 * than asked.
 */
#include "line_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace devsim::testing {

LineClient::LineClient(const std::filesystem::path& port)
{
    // O_NOCTTY stops the port from becoming the test process's controlling terminal.
    fd_ = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open " + port.string());
    // Raw mode turns off echo, line editing and character translation so binary frames pass
    // unchanged, and the flush discards anything queued before the test starts.
    termios settings{};
    ::tcgetattr(fd_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd_, TCSANOW, &settings);
    ::tcflush(fd_, TCIOFLUSH);
}

LineClient::~LineClient()
{
    ::close(fd_);
}

void LineClient::send(const std::vector<uint8_t>& bytes)
{
    std::size_t done = 0;
    // Partial writes are continued from the offset reached, and a write interrupted by a signal is
    // retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::system_error(errno, std::generic_category(), "write");
        done += static_cast<std::size_t>(n);
    }
}

std::vector<uint8_t> LineClient::receive(std::size_t count, int timeoutMs)
{
    std::vector<uint8_t> bytes;
    while (bytes.size() < count) {
        pollfd entry{fd_, POLLIN, 0};
        // The timeout applies to each byte, not to the whole call: 20 bytes each arriving within 2
        // s all succeed even if the total takes longer. A timeout or a poll error returns what has
        // arrived so far.
        if (::poll(&entry, 1, timeoutMs) != 1) break;
        uint8_t byte = 0;
        // One byte is read per poll; end of file or an error also ends the call early.
        if (::read(fd_, &byte, 1) != 1) break;
        bytes.push_back(byte);
    }
    return bytes;
}

}  // namespace devsim::testing
