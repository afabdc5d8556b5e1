/*
 * Keeps one registry for the whole library, built on first use, and finds configurations in it by
 * handle.
 */
#include "adc/adc_registry.h"

namespace vesk::adc {

platform::abi::HandleRegistry<TADCCfg>& configRegistry()
{
    static platform::abi::HandleRegistry<TADCCfg> registry;
    return registry;
}

TADCCfg* findConfig(uint32_t handle)
{
    return configRegistry().find(handle);
}

}  // namespace vesk::adc
