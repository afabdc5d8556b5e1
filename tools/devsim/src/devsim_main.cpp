// vesk-devsim: the simulated measuring device as a program, for the demo and for trying the
// workstation without hardware.
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "command_line.h"

namespace {

std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

int run(const devsim::ProgramSettings& s, const sigset_t& stopSignals)
{
    devsim::SimulatedDevice device(s.device);
    for (const auto& [channel, scenario] : s.channels) device.setChannel(channel, scenario);
    device.setDeviceTemperature(s.deviceTemperatureC);
    device.setNoise(s.noiseMicroVolt);
    device.setTimeScale(s.timeScale);
    std::cout << "vesk-devsim: device " << int(s.device.number) << " on " << device.linkPath().string() << " -> "
              << device.slavePath() << ", " << s.device.baud << " baud" << (s.device.paced ? "" : " (unpaced)")
              << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    device.stop();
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
