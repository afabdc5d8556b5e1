#pragma once
// The device's end of the line: waits, reads and writes on the pseudo-terminal's master, and
// gives up every wait as soon as the device is told to stop.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace devsim {

class MasterLine {
public:
    using Clock = std::chrono::steady_clock;

    // Throws std::system_error when the stop signal cannot be made.
    explicit MasterLine(int master);
    ~MasterLine();
    MasterLine(const MasterLine&) = delete;
    MasterLine& operator=(const MasterLine&) = delete;

    // Ends every wait now and later; callable from any thread.
    void requestStop();
    bool stopping() const;

    enum class Wait { Readable, TimedOut, Stopped };
    // Without a time-out it waits until bytes arrive or the device stops.
    Wait waitReadable(std::optional<Clock::duration> timeout);
    // Bytes now waiting on the line (at most the span's size); 0 when none.
    std::size_t read(std::span<uint8_t> into);
    // How many bytes wait to be read; callable from any thread.
    std::size_t pending() const;
    // False when the device stops first.
    bool sleepUntil(Clock::time_point deadline);
    // False when the device stops or the line stays blocked for a second.
    bool write(std::span<const uint8_t> bytes);

private:
    int wait(short events, std::optional<Clock::duration> timeout);

    int master_;
    int wake_ = -1;
};

}  // namespace devsim
