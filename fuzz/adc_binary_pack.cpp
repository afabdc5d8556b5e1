// Binary ADC packs of any bytes: all or nothing, and what was taken packs and unpacks again.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "adc/adc_config.h"
#include "fuzz_check.h"
#include "vesk.h"

using vesk::adc::TADCCfg;
using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    TADCCfg cfg;
    // Up to kStepCount leading bytes choose which steps are used, so packs meet many
    // configurations.
    cfg.setUseMeasureStep(input.ConsumeBytes<uint8_t>(TADCCfg::kStepCount));
    // This copy is what a refused pack must leave unchanged.
    const TADCCfg before = cfg;
    const std::vector<uint8_t> pack = input.ConsumeRemainingBytes<uint8_t>();
    const int32_t result = cfg.unpackFromBytes(pack);
    if (result != VESK_OK) {
        require(result == VESK_ERR_BAD_ARGUMENT || result == VESK_ERR_CHECKSUM, "a pack gives 0, -102 or -103");
        require(cfg == before, "a refused pack changes nothing");
        return 0;
    }
    const std::vector<uint8_t> again = cfg.packToBytes();
    require(again.size() == pack.size(), "the pack keeps its length");
    // `other` starts from `before`, the same step choice the pack was read into, not from a
    // default configuration.
    TADCCfg other = before;
    require(other.unpackFromBytes(again) == VESK_OK && other == cfg, "the configuration survives its pack");
    return 0;
}
