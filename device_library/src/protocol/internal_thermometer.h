#pragma once
// The device's internal resistance thermometer: the configuration that measures it, its
// characteristic, and how three readings become one temperature.
#include <array>
#include <string_view>

namespace vesk::device {

// Steps 0-2 used, each gain x8, 25 Hz, channel 0, 150 ohm reference, 0.1 mA, pause 40 ms,
// 4 conversions skipped and 8 averaged; they measure the thermometer, the 0-300 mV reference
// and ground.
inline constexpr std::string_view kInternalThermometerPack =
    "|1|1|1|0|0|0|3|6|31|27|0|1|0|2|8|4|8|31|27|0|1|0|3|8|4|8|31|27|0|1|0|5|8|4|8|31|27|0|1|0|0|8|4|8|"
    "31|27|0|1|0|0|8|4|8|31|27|0|1|0|0|8|4|8|234|1|";

// The corrections refer to this temperature; it also stands in when none can be measured.
inline constexpr long double kReferenceTemperature = 20.0L;

// Degrees Celsius from the thermometer's resistance ratio W.
long double internalThermometerTemperature(long double w);

// The mean of the two readings left when the one farthest from the mean of all three is
// dropped (the first of equally far ones; reading 0 when all agree).
long double meanWithoutFarthest(const std::array<long double, 3>& readings);

}  // namespace vesk::device
