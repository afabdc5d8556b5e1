#pragma once
// The 16-channel measuring device, simulated on a pseudo-terminal. The device runs on the master
// side in its own thread from construction until stop() or destruction; the port folder holds
// the link <portName> -> the slave, which the library opens as its serial port.
//
// It answers every command of the device protocol, keeps 1000 bytes of EEPROM (erased: 0xFF at
// start) and the 18 parameters, changes its number on request, and answers the measure command
// from an analogue model of its inputs (see DeviceConstants and Scenario). Requests for another
// device number and requests with a bad frame checksum get no answer, as on a shared line; a
// request the device cannot carry out (an index, range, guard byte or length it refuses, a
// block with a bad checksum, an unknown command) gets answer code 9 with a failing status block.
// A parameter write must announce in byte 5 exactly the bytes its parameter has: 9, or 5 for
// parameter 16 and 7 for parameter 17.
//
// Every member but plugIn() may be called from any thread while the device runs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "devsim/device_constants.h"
#include "devsim/fault.h"
#include "devsim/scenario.h"
#include "protocol/device_protocol.h"

namespace devsim {

using vesk::device::protocol::kEepromSize;
using vesk::device::protocol::kParameterCount;
inline constexpr uint8_t kChannelCount = 16;

struct DeviceOptions {
    std::string portName = "COM1";
    // Empty: a new temporary folder, removed with the device.
    std::filesystem::path portDir{};
    // False: no link until plugIn(), so that nobody reaches the device before it is set up.
    bool plugged = true;
    uint8_t number = 1;
    // Line speed of the pacing.
    unsigned baud = 9600;
    // Every byte takes 10 bits of line time, both ways: answers leave no faster, and a request
    // counts as complete only when its last byte would have arrived.
    bool paced = false;
    // A measurement lasts as long as its steps' pauses and conversions would (scaled by the
    // time scale); otherwise the result follows at once.
    bool conversionTime = false;
    // The analogue truth; parameters 0-15 start as these values.
    DeviceConstants constants{};
    // Factory number (parameter 17) and the day count of every parameter's date at start.
    uint32_t factoryNumber = 1001;
    int32_t parameterDay = 45000;
};

// A parameter as the device keeps it: whole days, and the value in its device form (a device
// float for 0-15, one byte for 16, a 24-bit integer for 17).
struct ParameterValue {
    int32_t day = 0;
    double value = 0.0;

    friend bool operator==(const ParameterValue&, const ParameterValue&) = default;
};

// One request as the device took it in: the frame, and the bytes that its byte 5 announced
// behind it, checksum included.
struct ReceivedRequest {
    std::array<uint8_t, 9> frame{};
    std::vector<uint8_t> block{};
};

struct Traffic {
    uint64_t bytesIn = 0;
    uint64_t bytesOut = 0;
    uint64_t requestsDropped = 0;  // requests that stopped arriving before they were whole
};

class SimulatedDevice {
public:
    // Opens the pseudo-terminal, makes the link and starts the device. Throws std::system_error
    // or std::filesystem::filesystem_error naming what failed, std::runtime_error for a port
    // name other than COM1..COM256, std::invalid_argument for a factory number or constant that
    // the device cannot keep as a parameter.
    explicit SimulatedDevice(DeviceOptions options = {});
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    // Makes the link of a device started unplugged; nothing when it has one or has stopped.
    // Throws as the constructor does for the link.
    void plugIn();
    // Stops the device thread and removes the link (and a temporary folder). Idempotent.
    void stop();
    // Blocks until the device has taken in every request that reached it and has written the
    // whole of every answer it began, so the line stays quiet until the next request.
    void waitUntilQuiet() const;

    const std::string& portName() const;
    const std::filesystem::path& portDir() const;
    std::filesystem::path linkPath() const;
    std::string slavePath() const;

    uint8_t number() const;
    void setNumber(uint8_t number);

    std::array<uint8_t, kEepromSize> eeprom() const;
    // Throws std::out_of_range beyond 1000 bytes.
    void writeEeprom(uint16_t address, std::span<const uint8_t> bytes);

    // Throws std::out_of_range above index 17.
    ParameterValue parameter(uint8_t index) const;
    void setParameter(uint8_t index, ParameterValue value);

    // Changes the analogue truth only; the stored parameters stay.
    void setConstants(const DeviceConstants& constants);
    DeviceConstants constants() const;
    void setDeviceTemperature(double celsius, Drift drift = {});
    // Throws std::out_of_range above channel 15.
    void setChannel(uint8_t channel, Scenario scenario);
    // Gaussian noise at the inputs, per conversion.
    void setNoise(double microVoltRms, uint32_t seed = 1);
    // Simulated time runs this many times faster than real time (drift, conversion time).
    void setTimeScale(double factor);
    void setPacing(bool paced, unsigned baud);
    void setConversionTime(bool on);

    void injectFault(const FaultSpec& fault);
    void clearFaults();

    // The most recent 10000 requests, oldest first.
    std::vector<ReceivedRequest> received() const;
    void clearReceived();
    Traffic traffic() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devsim
