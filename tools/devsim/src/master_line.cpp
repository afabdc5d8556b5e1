/*
 * Wraps a pseudo-terminal master, made non-blocking, together with an eventfd used as a stop flag.
 * Every blocking path goes through wait, which ppolls the eventfd and, when events are asked for,
 * the master. requestStop adds to the eventfd's counter and nothing reads it back, so that wait
 * and every later one return as stopped. waitReadable, sleepUntil and write translate wait's
 * result, while read and pending never block.
 */
#include "master_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace devsim {

namespace {

constexpr auto kWriteStall = std::chrono::seconds(1);

timespec toTimespec(MasterLine::Clock::duration d)
{
    // A deadline already past clamps to zero, so ppoll returns at once instead of getting a
    // negative time.
    if (d < MasterLine::Clock::duration::zero()) d = MasterLine::Clock::duration::zero();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    // For example, 1.5 s becomes {1, 500000000}.
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

MasterLine::MasterLine(int master) : master_(master)
{
    // Writes must never block the device thread: a stalled line is waited for with poll.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "fcntl");
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

MasterLine::~MasterLine()
{
    ::close(wake_);
}

void MasterLine::requestStop()
{
    const uint64_t one = 1;
    // The counter is never drained, so stopping() stays true from here on.
    [[maybe_unused]] ssize_t ignored = ::write(wake_, &one, sizeof one);
}

bool MasterLine::stopping() const
{
    pollfd entry{wake_, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1;
}

// 1 when `events` came, 0 on time-out, -1 when stopping.
int MasterLine::wait(short events, std::optional<Clock::duration> timeout)
{
    // Without a time-out the deadline goes unused, and ppoll gets a null time and waits until an
    // event.
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    for (;;) {
        pollfd entries[2] = {{wake_, POLLIN, 0}, {master_, events, 0}};
        // With no events only the eventfd is polled, so sleepUntil sleeps out its time unless
        // stopped.
        const nfds_t count = events != 0 ? 2 : 1;
        // Recomputed on each pass, so retries after EINTR do not stretch the deadline.
        timespec left = timeout ? toTimespec(deadline - Clock::now()) : timespec{};
        const int ready = ::ppoll(entries, count, timeout ? &left : nullptr, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        // The stop is checked before the time-out and the master's events, so a stop always wins.
        if (ready < 0 || (entries[0].revents & POLLIN) != 0) return -1;
        if (ready == 0) return 0;
        if ((entries[1].revents & events) != 0) return 1;
        // A hang-up or error alone: nothing to read yet, so pause instead of spinning.
        timespec pause{0, 1'000'000};
        ::ppoll(entries, 1, &pause, nullptr);
    }
}

MasterLine::Wait MasterLine::waitReadable(std::optional<Clock::duration> timeout)
{
    switch (wait(POLLIN, timeout)) {
    case 1: return Wait::Readable;
    case 0: return Wait::TimedOut;
    default: return Wait::Stopped;
    }
}

std::size_t MasterLine::read(std::span<uint8_t> into)
{
    const ssize_t got = ::read(master_, into.data(), into.size());
    // An error and no data both give 0.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t MasterLine::pending() const
{
    int count = 0;
    return ::ioctl(master_, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool MasterLine::sleepUntil(Clock::time_point deadline)
{
    // A deadline already reached still reports false once stopping.
    if (deadline <= Clock::now()) return !stopping();
    // True only when the time ran out without a stop.
    return wait(0, deadline - Clock::now()) == 0;
}

bool MasterLine::write(std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        // EINTR retries at once. EAGAIN waits up to kWriteStall for room, and a stop or time-out
        // there fails the write.
        if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (written < 0 && errno == EAGAIN && wait(POLLOUT, kWriteStall) != 1) return false;
    }
    return true;
}

}  // namespace devsim
