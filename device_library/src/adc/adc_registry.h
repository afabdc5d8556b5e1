#pragma once
// The library's live ADC configurations, reached by handle.
#include <cstdint>

#include "adc/adc_config.h"
#include "platform/abi/handle_registry.h"

namespace vesk::adc {

platform::abi::HandleRegistry<TADCCfg>& configRegistry();

// The live configuration behind a handle; nullptr for 0, a freed id or one never issued (-199).
TADCCfg* findConfig(uint32_t handle);

}  // namespace vesk::adc
