#pragma once
// The driver of the 16-channel measuring device. Every operation that talks to the device is
// one or more complete port cycles (open, request, answers, close); between operations the
// port is closed. One operation at a time per object.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "driver/parameter_table.h"
#include "driver/port_link.h"
#include "measured_value/measured_value.h"
#include "vesk.h"

namespace vesk::adc {
class TADCCfg;
}

namespace vesk::device {

class TDevice {
public:
    static constexpr std::size_t kMaxPortNameLength = 6;

    explicit TDevice(std::unique_ptr<PortLink> port);

    // Settings for the next operation; nothing is sent.
    const std::string& portName() const { return portName_; }
    // VESK_ERR_BAD_ARGUMENT for a name longer than six characters, nothing stored.
    int32_t setPortName(std::string name);
    uint16_t baudRate() const { return baudRate_; }
    void setBaudRate(uint16_t baud) { baudRate_ = baud; }
    uint8_t number() const { return number_; }
    void setNumber(uint8_t number) { number_ = number; }

    // Moves the device to a new number; on success later requests go to it.
    int32_t changeNumber(uint8_t newNumber);

    // `count` in: bytes wanted; out: bytes read, also after a failure. At most 1000 bytes from
    // the address on, in blocks of 40, each its own port cycle. `buffer` holds `count` bytes.
    int32_t readEEPROM(uint16_t address, std::span<uint8_t> buffer, uint16_t& count);
    int32_t writeEEPROM(uint16_t address, std::span<const uint8_t> data);

    // Parameter 0..17; the parameter table is not changed.
    int32_t readParameter(uint8_t index, TDeviceParam& param);
    int32_t writeParameter(uint8_t index, const TDeviceParam& param);

    // One measurement: results[i] = sum of step i / AmountAverage of step i for each used
    // step; other elements untouched. `results` has room for six elements.
    int32_t measure(const adc::TADCCfg& cfg, std::span<Real6, protocol::kMeasureStepCount> results);

    // One measurement turned into the signal (raw) and the temperature (value) of a channel;
    // see measured_value.h. A failed measurement gives NoValue in both and its code.
    int32_t getMeasureValue(const adc::TADCCfg& cfg, const ConversionRequest& request, Real6& raw, Real6& value);

    // Loads parameters 0..17 into the table; corrected values = values.
    int32_t initialize();
    // The device's internal temperature in degrees Celsius.
    int32_t getTemperature(Real6& temperature);
    // Corrected values of parameters 0-5 for the internal temperature.
    int32_t correction();

    const ParameterTable& parameters() const { return parameters_; }

private:
    int32_t readEEPROMBlock(uint16_t address, std::span<uint8_t> buffer);
    int32_t writeEEPROMBlock(uint16_t address, std::span<const uint8_t> data);
    // Request, then accepted (5), done (9) and a status block reporting success.
    int32_t exchangeAcknowledged(std::span<const uint8_t> request);
    long double parameterValue(uint8_t index) const;

    std::unique_ptr<PortLink> port_;
    std::string portName_ = "COM1";
    uint16_t baudRate_ = 9600;
    uint8_t number_ = protocol::kDefaultDeviceNumber;
    ParameterTable parameters_{};
};

}  // namespace vesk::device
