#pragma once
// Where the device is reached: the settings page fills it; the link threads, the measurement
// run and the calibrations take it as one value.
#include <QString>

#include <cstdint>

namespace workstation {

struct LinkSettings {
    QString port = QStringLiteral("COM1");
    uint16_t baud = 9600;
    uint8_t address = 1;

    bool operator==(const LinkSettings&) const = default;
};

}  // namespace workstation
