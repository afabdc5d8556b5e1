/*
 * Wraps a terminal descriptor as a serial line. open and probe share openExclusive, which takes a
 * non-blocking flock, so another holder reads as Busy through classifyOpenError. open then checks
 * for a terminal, sets TIOCEXCL and switches to blocking mode; close clears TIOCEXCL before
 * closing. applyLineSettings maps the rate through the speed table, write pushes every byte and
 * waits for the output to drain, and readByte polls against one fixed deadline.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform::serial {

namespace {

struct Speed {
    uint32_t baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {{50, B50},       {75, B75},        {110, B110},   {134, B134},     {150, B150},
                             {200, B200},     {300, B300},      {600, B600},   {1200, B1200},   {1800, B1800},
                             {2400, B2400},   {4800, B4800},    {9600, B9600}, {19200, B19200}, {38400, B38400},
                             {57600, B57600}, {115200, B115200}};

// Keeps the first entry with the smallest distance, since only a strictly smaller one replaces it.
// For example, 14400 is 4800 from both 9600 and 19200 and gives 9600; 0 gives 50, and any rate
// above 115200 gives 115200.
const Speed& nearestSpeed(uint32_t baud)
{
    const Speed* best = &kSpeeds[0];
    for (const Speed& speed : kSpeeds) {
        // Subtracts the smaller value from the larger, so the unsigned difference cannot wrap.
        auto distance = [baud](uint32_t value) { return value > baud ? value - baud : baud - value; };
        if (distance(speed.baud) < distance(best->baud)) best = &speed;
    }
    return *best;
}

// Pseudo-terminals have no modem lines; their refusal is not a failure.
bool setModemLine(int fd, unsigned long request, int line)
{
    if (::ioctl(fd, request, &line) == 0) return true;
    return errno == ENOTTY || errno == EINVAL;
}

// Clears the exclusive-use mode that open sets, then closes; open uses this where it fails after
// setting that mode.
void closeDescriptor(int fd)
{
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

// Opens path exclusively; returns the descriptor or -1 with errno set.
int openExclusive(const std::string& path)
{
    // O_NONBLOCK lets the open return without waiting for the line's carrier; open clears it once
    // the descriptor is kept.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // LOCK_NB makes a port held by another descriptor fail at once with EWOULDBLOCK, which counts
    // as Busy.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved across close so that the caller classifies the flock failure.
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

OpenOutcome classifyOpenError(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case EIO: return OpenOutcome::Absent;
    case EBUSY:
    case EWOULDBLOCK:
    case EACCES:
    case EPERM: return OpenOutcome::Busy;
    default: return OpenOutcome::Failed;
    }
}

uint32_t nearestStandardSpeed(uint32_t baud)
{
    return nearestSpeed(baud).baud;
}

SerialPort::~SerialPort()
{
    close();
}

OpenOutcome SerialPort::open(const std::string& path)
{
    if (isOpen()) return OpenOutcome::Failed;
    int fd = openExclusive(path);
    if (fd < 0) return classifyOpenError(errno);
    // A path that opens but is not a terminal is refused. TIOCEXCL is not set yet, so a plain
    // close is enough.
    if (!::isatty(fd)) {
        ::close(fd);
        return OpenOutcome::Failed;
    }
    ::ioctl(fd, TIOCEXCL);
    // TIOCEXCL, set just above, refuses further opens of the terminal; clearing O_NONBLOCK here
    // makes later reads and writes block.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        closeDescriptor(fd);
        return OpenOutcome::Failed;
    }
    fd_ = fd;
    return OpenOutcome::Opened;
}

OpenOutcome SerialPort::probe(const std::string& path)
{
    int fd = openExclusive(path);
    // On success the descriptor is closed at once, which also releases the flock.
    if (fd < 0) return classifyOpenError(errno);
    ::close(fd);
    return OpenOutcome::Opened;
}

SettingsOutcome SerialPort::applyLineSettings(uint32_t baud)
{
    termios settings{};
    if (!isOpen() || ::tcgetattr(fd_, &settings) != 0) return SettingsOutcome::ReadFailed;
    ::cfmakeraw(&settings);
    // On top of cfmakeraw, software flow control, parity checking, two stop bits and RTS/CTS flow
    // control are switched off explicitly. CLOCAL ignores modem status and CREAD enables the
    // receiver.
    settings.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    // VMIN 1 with VTIME 0 makes a read wait for at least one byte; readByte polls first, so it
    // does not wait there.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    speed_t speed = nearestSpeed(baud).code;
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0 ||
        ::tcsetattr(fd_, TCSANOW, &settings) != 0)
        return SettingsOutcome::WriteFailed;
    // RTS is raised and DTR is dropped; a pseudo-terminal's ENOTTY or EINVAL counts as success
    // inside setModemLine.
    if (!setModemLine(fd_, TIOCMBIS, TIOCM_RTS) || !setModemLine(fd_, TIOCMBIC, TIOCM_DTR))
        return SettingsOutcome::WriteFailed;
    return SettingsOutcome::Applied;
}

bool SerialPort::clearBreak()
{
    return isOpen() && ::ioctl(fd_, TIOCCBRK) == 0;
}

bool SerialPort::discardOutput()
{
    return isOpen() && ::tcflush(fd_, TCOFLUSH) == 0;
}

bool SerialPort::discardInput()
{
    return isOpen() && ::tcflush(fd_, TCIFLUSH) == 0;
}

WriteOutcome SerialPort::write(std::span<const uint8_t> bytes)
{
    if (!isOpen()) return WriteOutcome::Failed;
    if (bytes.empty()) return WriteOutcome::Incomplete;
    size_t done = 0;
    while (done < bytes.size()) {
        // A partial write continues from the first unwritten byte, and EINTR retries the same
        // call.
        ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return WriteOutcome::Failed;
        // A zero return stops the loop as Incomplete instead of retrying.
        if (written == 0) return WriteOutcome::Incomplete;
        done += static_cast<size_t>(written);
    }
    // The answer time-out must start when the request has left the line.
    while (::tcdrain(fd_) != 0) {
        // A tcdrain interrupted by a signal is called again; any other error gives Failed, even
        // though the bytes were already handed over.
        if (errno != EINTR) return WriteOutcome::Failed;
    }
    return WriteOutcome::Written;
}

ReadOutcome SerialPort::readByte(uint8_t& byte, uint32_t timeoutMs)
{
    if (!isOpen()) return ReadOutcome::Failed;
    using Clock = std::chrono::steady_clock;
    // One deadline covers all retries, so after EINTR poll restarts with only the time that is
    // left.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Rounded up, so that a short time-out is never cut to nothing.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLIN, 0};
        // A remainder of 0.3 ms waits 1 ms. A deadline that has passed polls with 0, which only
        // reports data that is already there.
        int ready = ::poll(&entry, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReadOutcome::Failed;
        if (ready == 0) return ReadOutcome::TimedOut;
        ssize_t got = ::read(fd_, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        // Readable but nothing to read is a hang-up.
        return got == 1 ? ReadOutcome::Received : ReadOutcome::Failed;
    }
}

bool SerialPort::close()
{
    if (!isOpen()) return false;
    int fd = fd_;
    // fd_ is cleared before the platform close, so the object counts as closed even when that
    // close fails.
    fd_ = -1;
    ::ioctl(fd, TIOCNXCL);
    return ::close(fd) == 0;
}

}  // namespace platform::serial
