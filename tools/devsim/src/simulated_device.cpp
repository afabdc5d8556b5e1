/*
 * Runs a simulated device on one end of a pseudo-terminal. A device thread waits for bytes on the
 * master side, cuts them into requests with RequestReader, answers each through CommandHandler and
 * FaultInjector, and writes the answer back, optionally paced at the configured baud rate. The
 * public SimulatedDevice methods forward to Impl and change shared state under one mutex, and the
 * device thread takes the same mutex for every read of that state. The reader, the pacing times
 * and the thread object belong to the device thread alone. A PortLink publishes the slave path in
 * the port folder, either at construction or later through plugIn, and stop ends the thread and
 * removes that link.
 */
#include "devsim/simulated_device.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "analogue_model.h"
#include "command_handler.h"
#include "device_memory.h"
#include "fault_injector.h"
#include "master_line.h"
#include "platform/serial/pseudo_terminal_pair.h"
#include "port_link.h"
#include "request_reader.h"
#include "sim_clock.h"

namespace devsim {

namespace {

using Clock = MasterLine::Clock;

// A request that stops arriving for this long is dropped, so the next one starts clean.
constexpr auto kRequestGap = std::chrono::milliseconds(100);
constexpr std::size_t kReceivedKept = 10000;
constexpr double kBitsPerByte = 10.0;

}  // namespace

class SimulatedDevice::Impl {
public:
    // Members are built in declaration order, so pty_ exists before makeLink asks for its slave
    // path. thread_ is declared last, so run() starts only after everything it touches is built.
    explicit Impl(DeviceOptions options)
        : options_(std::move(options)),
          memory_(options_),
          model_(options_.constants),
          link_(options_.plugged ? makeLink() : nullptr),
          line_(pty_.master()),
          thread_([this] { run(); })
    {
    }

    ~Impl() { stop(); }

    void plugIn()
    {
        // Does nothing once a link exists or after stop, so a second call never replaces the link
        // and a stopped device is never published again.
        if (!link_ && !stopped_) link_ = makeLink();
    }

    void stop()
    {
        // Setting stopped_ first keeps a later plugIn from creating a link. requestStop makes
        // waitReadable return Stopped so that join can finish. The link is removed only after the
        // thread has ended. A second stop, as from the destructor, finds the thread no longer
        // joinable.
        stopped_ = true;
        line_.requestStop();
        if (thread_.joinable()) thread_.join();
        link_.reset();
    }

    void waitUntilQuiet() const
    {
        std::unique_lock lock(mutex_);
        // Returns once the device thread has ended, or is back waiting with no unread bytes on the
        // line.
        quiet_.wait(lock, [&] { return ended_ || (listening_ && line_.pending() == 0); });
    }

    // Without a link this still gives the path the link would have.
    std::filesystem::path linkPath() const { return link_ ? link_->path() : options_.portDir / options_.portName; }
    const std::filesystem::path& folder() const { return link_ ? link_->folder() : options_.portDir; }

    // Everything that the device thread reads is changed under this lock.
    template <class F>
    auto locked(F&& f) const
    {
        std::lock_guard lock(mutex_);
        return f();
    }

private:
    std::unique_ptr<PortLink> makeLink() const
    {
        return std::make_unique<PortLink>(options_.portName, options_.portDir, pty_.slavePath());
    }
    void run();
    void listen(bool on);
    void take(std::span<const uint8_t> bytes, Clock::time_point now);
    void serve(const ReceivedRequest& request, Clock::time_point complete);
    Answer prepare(const ReceivedRequest& request);
    void send(const Answer& answer);
    Clock::duration byteTime() const;

    DeviceOptions options_;
    mutable std::mutex mutex_;
    DeviceMemory memory_;
    AnalogueModel model_;
    FaultInjector faults_;
    std::deque<ReceivedRequest> received_;
    Traffic traffic_;
    SimClock clock_;
    platform::serial::PseudoTerminalPair pty_;
    std::unique_ptr<PortLink> link_;
    bool stopped_ = false;
    MasterLine line_;
    // The device thread waits for requests with nothing left to send (listening_), or has ended.
    mutable std::condition_variable quiet_;
    bool listening_ = false;
    bool ended_ = false;

    // Device thread only.
    RequestReader reader_;
    // Times at which the incoming and outgoing lines are next free under pacing; they stay at the
    // epoch until the first byte.
    Clock::time_point inFreeAt_{};
    Clock::time_point outFreeAt_{};
    std::thread thread_;

    friend class SimulatedDevice;
};

void SimulatedDevice::Impl::run()
{
    uint8_t buffer[512];
    for (;;) {
        // The wait has a time limit only while a request is part-way in; otherwise the thread
        // waits for bytes without limit.
        const auto timeout = reader_.partial() ? std::optional<Clock::duration>(kRequestGap) : std::nullopt;
        // listening_ is raised only for the wait itself, so waitUntilQuiet never reports quiet
        // while bytes are being handled or answered.
        listen(true);
        const MasterLine::Wait waited = line_.waitReadable(timeout);
        listen(false);
        if (waited == MasterLine::Wait::Stopped) break;
        if (waited == MasterLine::Wait::TimedOut) {
            // A request that stalled for kRequestGap is discarded and counted, so its bytes cannot
            // join the next request.
            reader_.reset();
            locked([&] { ++traffic_.requestsDropped; });
            continue;
        }
        const std::size_t got = line_.read(buffer);
        locked([&] { traffic_.bytesIn += got; });
        take(std::span<const uint8_t>(buffer, got), Clock::now());
        // A stop requested while this batch was being served ends the loop before the next wait.
        if (line_.stopping()) break;
    }
    // ended_ is set under the lock and then announced, so every waitUntilQuiet caller wakes even
    // if the thread ended before it started waiting.
    locked([&] { ended_ = true; });
    quiet_.notify_all();
}

void SimulatedDevice::Impl::listen(bool on)
{
    locked([&] { listening_ = on; });
    // Waiters only look for listening_ being true, so switching it off needs no notification.
    if (on) quiet_.notify_all();
}

// With pacing, every byte occupies the line for its ten bits after the one before it.
void SimulatedDevice::Impl::take(std::span<const uint8_t> bytes, Clock::time_point now)
{
    const Clock::duration perByte = byteTime();
    for (uint8_t byte : bytes) {
        // With 1 ms per byte and three bytes read together at `now`, they finish at now+1, now+2
        // and now+3 ms. A request completed by the third byte is served at now+3 ms.
        inFreeAt_ = std::max(inFreeAt_, now) + perByte;
        if (std::optional<ReceivedRequest> request = reader_.push(byte)) serve(*request, inFreeAt_);
    }
}

void SimulatedDevice::Impl::serve(const ReceivedRequest& request, Clock::time_point complete)
{
    // A false return means the line is stopping; the request is then neither logged nor answered.
    if (!line_.sleepUntil(complete)) return;
    send(prepare(request));
}

Answer SimulatedDevice::Impl::prepare(const ReceivedRequest& request)
{
    return locked([&] {
        received_.push_back(request);
        // Only the last kReceivedKept requests are kept; the oldest one is dropped first.
        if (received_.size() > kReceivedKept) received_.pop_front();
        const MeasureTiming timing{
            .minutes = clock_.minutes(), .conversionTime = options_.conversionTime, .timeScale = clock_.scale()};
        Answer answer = CommandHandler(memory_, model_).answer(request, timing);
        // Faults are chosen by byte 2 of the request frame and change the prepared answer before
        // anything is written.
        faults_.apply(request.frame[2], answer);
        return answer;
    });
}

void SimulatedDevice::Impl::send(const Answer& answer)
{
    // The byte time is read once per answer, so a pacing change made during an answer takes effect
    // with the next answer.
    const Clock::duration perByte = byteTime();
    for (const AnswerItem& item : answer) {
        if (!line_.sleepUntil(Clock::now() + item.waitBefore)) return;
        outFreeAt_ = std::max(outFreeAt_, Clock::now());
        std::span<const uint8_t> bytes = item.bytes;
        // Unpaced, everything but a late last byte goes out in one write.
        const std::size_t chunk = perByte == Clock::duration::zero() ? bytes.size() - 1 : 1;
        while (!bytes.empty()) {
            // The last byte never goes out with the others, so lastByteDelay applies to it alone.
            // Unpaced, a 9-byte item is written as 8 bytes and then 1. Paced, it is written one
            // byte at a time. An empty item writes nothing.
            const std::size_t n = bytes.size() == 1 ? 1 : std::min(chunk, bytes.size() - 1);
            outFreeAt_ += perByte * static_cast<int>(n);
            if (bytes.size() == n) outFreeAt_ += item.lastByteDelay;
            if (!line_.sleepUntil(outFreeAt_)) return;
            // Counted first: the peer may look at the traffic as soon as the bytes reach it.
            locked([&] { traffic_.bytesOut += n; });
            // A failed write abandons the rest of the answer.
            if (!line_.write(bytes.first(n))) return;
            bytes = bytes.subspan(n);
        }
    }
}

Clock::duration SimulatedDevice::Impl::byteTime() const
{
    return locked([&] {
        // Zero means unpaced, which also keeps a baud rate of 0 out of the division. At 9600 baud
        // one byte takes 10/9600 s, about 1.04 ms.
        if (!options_.paced || options_.baud == 0) return Clock::duration::zero();
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBitsPerByte / options_.baud));
    });
}

SimulatedDevice::SimulatedDevice(DeviceOptions options) : impl_(std::make_unique<Impl>(std::move(options)))
{
}

SimulatedDevice::~SimulatedDevice() = default;

void SimulatedDevice::plugIn()
{
    impl_->plugIn();
}

void SimulatedDevice::stop()
{
    impl_->stop();
}

void SimulatedDevice::waitUntilQuiet() const
{
    impl_->waitUntilQuiet();
}

const std::string& SimulatedDevice::portName() const
{
    return impl_->options_.portName;
}

const std::filesystem::path& SimulatedDevice::portDir() const
{
    return impl_->folder();
}

std::filesystem::path SimulatedDevice::linkPath() const
{
    return impl_->linkPath();
}

std::string SimulatedDevice::slavePath() const
{
    return impl_->pty_.slavePath();
}

uint8_t SimulatedDevice::number() const
{
    return impl_->locked([&] { return impl_->memory_.number; });
}

void SimulatedDevice::setNumber(uint8_t number)
{
    impl_->locked([&] { impl_->memory_.number = number; });
}

std::array<uint8_t, kEepromSize> SimulatedDevice::eeprom() const
{
    return impl_->locked([&] { return impl_->memory_.eeprom; });
}

void SimulatedDevice::writeEeprom(uint16_t address, std::span<const uint8_t> bytes)
{
    impl_->locked([&] {
        // DeviceMemory decides the range; a rejected write leaves the EEPROM unchanged here and is
        // reported as out_of_range.
        if (!impl_->memory_.writeEeprom(address, bytes)) throw std::out_of_range("EEPROM range beyond 1000 bytes");
    });
}

ParameterValue SimulatedDevice::parameter(uint8_t index) const
{
    // The index is checked before the lock is taken, so a bad index never reaches DeviceMemory.
    if (index >= kParameterCount) throw std::out_of_range("device parameter index above 17");
    return impl_->locked([&] { return impl_->memory_.parameter(index); });
}

void SimulatedDevice::setParameter(uint8_t index, ParameterValue value)
{
    impl_->locked([&] { impl_->memory_.setParameter(index, value); });
}

void SimulatedDevice::setConstants(const DeviceConstants& constants)
{
    impl_->locked([&] { impl_->model_.setConstants(constants); });
}

DeviceConstants SimulatedDevice::constants() const
{
    return impl_->locked([&] { return impl_->model_.constants(); });
}

void SimulatedDevice::setDeviceTemperature(double celsius, Drift drift)
{
    impl_->locked([&] { impl_->model_.setDeviceTemperature(celsius, drift); });
}

void SimulatedDevice::setChannel(uint8_t channel, Scenario scenario)
{
    impl_->locked([&] { impl_->model_.setChannel(channel, std::move(scenario)); });
}

void SimulatedDevice::setNoise(double microVoltRms, uint32_t seed)
{
    impl_->locked([&] { impl_->model_.setNoise(microVoltRms, seed); });
}

void SimulatedDevice::setTimeScale(double factor)
{
    // Written as a negation so that NaN is rejected along with zero and negative factors.
    if (!(factor > 0.0)) throw std::invalid_argument("time scale must be above 0");
    // SimClock keeps the simulated minutes already reached, so only the speed from now on changes.
    impl_->locked([&] { impl_->clock_.setScale(factor); });
}

void SimulatedDevice::setPacing(bool paced, unsigned baud)
{
    impl_->locked([&] {
        // Both values are read through byteTime, so the device thread picks them up with the next
        // batch or answer.
        impl_->options_.paced = paced;
        impl_->options_.baud = baud;
    });
}

void SimulatedDevice::setConversionTime(bool on)
{
    impl_->locked([&] { impl_->options_.conversionTime = on; });
}

void SimulatedDevice::injectFault(const FaultSpec& fault)
{
    impl_->locked([&] { impl_->faults_.add(fault); });
}

void SimulatedDevice::clearFaults()
{
    impl_->locked([&] { impl_->faults_.clear(); });
}

std::vector<ReceivedRequest> SimulatedDevice::received() const
{
    // Copied under the lock, so the caller gets a snapshot that the device thread cannot change
    // afterwards.
    return impl_->locked(
        [&] { return std::vector<ReceivedRequest>(impl_->received_.begin(), impl_->received_.end()); });
}

void SimulatedDevice::clearReceived()
{
    impl_->locked([&] { impl_->received_.clear(); });
}

Traffic SimulatedDevice::traffic() const
{
    return impl_->locked([&] { return impl_->traffic_; });
}

}  // namespace devsim
