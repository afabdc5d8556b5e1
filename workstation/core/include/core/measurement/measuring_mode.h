#pragma once
// How a channel is measured and converted: the device's measuring mode, the characteristic code
// and the individual coefficients. The protocol command uses the same derivation.
#include <cstdint>
#include <optional>
#include <vector>

namespace workstation {

// A reference thermometer hosted by a channel, as its calculation set gives it.
struct HostedThermometer {
    int kind = 0;  // 0 resistance, 1 thermocouple, 2 current output
    uint8_t code = 0;
    std::vector<long double> coefficients;
};

struct ChannelSensor {
    int sensorType = 0;  // 1..6; 0 with a hosted thermometer
    int nshIndex = -1;   // position in the characteristic list of the type
    std::optional<HostedThermometer> host;
};

struct MeasuringMode {
    uint8_t mode = 0;
    uint8_t code = 0;  // 0 is refused by the calculation: the channel gets no temperature
    std::vector<long double> coefficients;
};

inline constexpr uint8_t kModeReferenceCurrent = 10;

// Nothing for a channel with neither a sensor nor a thermometer it can find.
std::optional<MeasuringMode> measuringModeOf(const ChannelSensor& sensor);

}  // namespace workstation
