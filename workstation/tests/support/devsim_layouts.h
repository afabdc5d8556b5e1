#pragma once
// ADC packs whose measuring steps give the device library's formulas exactly on the simulated
// device (1 mA, gain 8, the 150 ohm reference, 8 conversions averaged), per input channel.
#include <cstdint>
#include <string>
#include <vector>

#include "adc/adc_config.h"
#include "devsim/simulated_device.h"

namespace workstation::testing {

enum class DevsimLayout { ThreeWire, FourWire, Thermocouple, Signal };

// The configuration on input channel 0..15, and its pack text for VESK_ADCCfg_SetPack.
vesk::adc::TADCCfg devsimLayoutConfig(DevsimLayout layout, uint8_t channel);
std::string devsimLayoutPack(DevsimLayout layout, uint8_t channel);

// The bytes a measure request carries for the given pack text (the closing measurement's, say).
std::vector<uint8_t> measureBlockOf(const char* packText);
// How many measure requests the device received for the pack (the closing measurement's, say).
int measureRequestsOf(const std::vector<devsim::ReceivedRequest>& received, const char* packText);

}  // namespace workstation::testing
