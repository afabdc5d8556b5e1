#pragma once
// The library's live ADC configurations, reached by handle.
#include <cstdint>
#include <memory>

#include "adc/adc_config.h"
#include "platform/abi/handle_registry.h"

namespace vesk::adc {

platform::abi::HandleRegistry<TADCCfg>& configRegistry();

// The live configuration behind a handle, kept alive while the caller holds it; nullptr for 0, a
// freed id or one never issued (-199).
std::shared_ptr<TADCCfg> findConfig(uint32_t handle);

}  // namespace vesk::adc
