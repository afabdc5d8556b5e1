#pragma once
// Configuration files (.adc): an ini file whose section "VESK ADC Configuration" holds one pack
// text under the key "ADCCfg". Other sections and keys of the file are kept as they are.
#include <cstdint>
#include <filesystem>

#include "adc/adc_config.h"
#include "platform/ini/ini_file.h"

namespace vesk::adc {

// The result of TADCCfg::setPackText for the stored text; a missing file, section or key reads
// as an empty text (-102). The configuration changes only on success.
int32_t loadConfigFile(TADCCfg& cfg, const std::filesystem::path& path);

// Writes the configuration's pack text atomically; a refused write says why.
platform::ini::SaveResult saveConfigFile(const TADCCfg& cfg, const std::filesystem::path& path);

}  // namespace vesk::adc
