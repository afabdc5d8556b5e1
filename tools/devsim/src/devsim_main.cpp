// vesk-devsim: the simulated measuring device as a program, for the demo and for trying the
// workstation without hardware.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "device_state_file.h"

namespace {

std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// Keeps the state file in step with the device: saved whenever the library has changed it,
// checked once a second and at the end. A failed save is reported and tried again.
class StateKeeper {
public:
    explicit StateKeeper(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads an existing file before the device starts, so a bad one fails before any port
    // appears; false with the reason on stderr.
    bool load()
    {
        if (file_.empty() || !std::filesystem::exists(file_)) return true;
        devsim::DeviceState state;
        const std::string error = devsim::loadState(file_, state);
        if (!error.empty()) {
            std::cerr << "vesk-devsim: " << error << "\n";
            return false;
        }
        loaded_ = state;
        return true;
    }

    void restore(devsim::SimulatedDevice& device) const
    {
        if (loaded_) devsim::restoreState(device, *loaded_);
    }

    void keep(const devsim::SimulatedDevice& device)
    {
        if (file_.empty()) return;
        const devsim::DeviceState state = devsim::stateOf(device);
        if (saved_ && *saved_ == state) return;
        const std::string error = devsim::saveState(file_, state);
        if (error.empty())
            saved_ = state;
        else if (error != lastError_)
            std::cerr << "vesk-devsim: " << error << "\n";
        lastError_ = error;
    }

private:
    std::filesystem::path file_;
    std::optional<devsim::DeviceState> loaded_;
    std::optional<devsim::DeviceState> saved_;
    std::string lastError_;
};

int run(const devsim::ProgramSettings& s, const sigset_t& stopSignals)
{
    StateKeeper state(s.stateFile);
    if (!state.load()) return 1;
    devsim::DeviceOptions options = s.device;
    options.plugged = false;
    devsim::SimulatedDevice device(options);
    state.restore(device);
    for (const auto& [channel, scenario] : s.channels)
        device.setChannel(channel, scenario);
    device.setDeviceTemperature(s.deviceTemperatureC);
    device.setNoise(s.noiseMicroVolt);
    device.setTimeScale(s.timeScale);
    // Only a device that is wholly set up may be reached through its port.
    device.plugIn();
    std::cout << "vesk-devsim: device " << int(device.number()) << " on " << device.linkPath().string() << " -> "
              << device.slavePath() << ", " << s.device.baud << " baud" << (s.device.paced ? "" : " (unpaced)")
              << std::endl;
    const timespec tick{1, 0};
    for (;;) {
        state.keep(device);
        if (sigtimedwait(&stopSignals, nullptr, &tick) >= 0) break;
    }
    device.stop();
    state.keep(device);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const devsim::ParsedCommandLine parsed =
        devsim::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), environment("PORTIX_PORT_DIR"));
    if (!parsed.settings) {
        std::cerr << "vesk-devsim: " << parsed.error << "\n" << devsim::usage();
        return 2;
    }
    if (parsed.settings->help) {
        std::cout << devsim::usage();
        return 0;
    }
    // Blocked before the device thread starts, so only sigwait takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        return run(*parsed.settings, stopSignals);
    } catch (const std::exception& e) {
        std::cerr << "vesk-devsim: " << e.what() << "\n";
        return 1;
    }
}
