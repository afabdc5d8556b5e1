#pragma once
// The command line of vesk-devsim.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devsim/simulated_device.h"

namespace devsim {

// Where the port link goes when neither --dir nor PORTIX_PORT_DIR says.
inline constexpr const char* kDefaultPortDir = "/tmp/vesk-ports";

struct ProgramSettings {
    DeviceOptions device;
    std::vector<std::pair<uint8_t, Scenario>> channels;
    double deviceTemperatureC = 20.0;
    double noiseMicroVolt = 0.0;
    double timeScale = 1.0;
    // Number, EEPROM and parameters kept here over restarts; none when empty.
    std::filesystem::path stateFile{};
    bool help = false;
};

// The settings, or an error text naming the bad argument. `portDirFromEnvironment` is the value
// of PORTIX_PORT_DIR, when set.
struct ParsedCommandLine {
    std::optional<ProgramSettings> settings;
    std::string error;
};
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args,
                                   const std::optional<std::string>& portDirFromEnvironment);

// One channel's scenario from its text: rtd:<celsius>[:<R0>[:3w|4w[:<lead ohm>]]] (platinum),
// tc:<celsius>[:<cold junction celsius>] (type K), current:<mA>:<cable ohm>, voltage:<mV>, none.
std::optional<Scenario> parseScenario(const std::string& text);

// What channels 1-8 carry when the command line names no channel: Pt100s settling at 20 degrees
// Celsius (four-wire on 1-2, three-wire on 3, a three-wire Pt50 on 4), type K thermocouples
// at 150 on 5-6, a 12 mA output through a 10 ohm cable on 7, 150 mV on 8.
std::vector<std::pair<uint8_t, Scenario>> demoChannels();

std::string usage();

}  // namespace devsim
