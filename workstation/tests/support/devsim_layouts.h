#pragma once
// ADC packs whose measuring steps give the device library's formulas exactly on the simulated
// device (1 mA, gain 8, the 150 ohm reference, 8 conversions averaged), per input channel.
#include <cstdint>
#include <string>
#include <vector>

namespace workstation::testing {

enum class DevsimLayout { ThreeWire, FourWire, Thermocouple, Signal };

// The pack text for VESK_ADCCfg_SetPack; channel 0..15.
std::string devsimLayoutPack(DevsimLayout layout, uint8_t channel);

// The bytes a measure request carries for the given pack text (the closing measurement's, say).
std::vector<uint8_t> measureBlockOf(const char* packText);

}  // namespace workstation::testing
