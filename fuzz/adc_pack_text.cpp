// ADC pack texts of any content, read by a configuration in some state: all or nothing, and a
// configuration that took a text is read back from its own text by any other configuration.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "adc/adc_config.h"
#include "fuzz_check.h"
#include "vesk.h"

using vesk::adc::TADCCfg;
using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // The state the text meets: which steps are used, and a first text of its own.
    const auto used = input.ConsumeBytes<uint8_t>(TADCCfg::kStepCount);
    TADCCfg cfg;
    cfg.setUseMeasureStep(used);
    cfg.setPackText(input.ConsumeRandomLengthString(300));
    const TADCCfg before = cfg;

    const std::string text = input.ConsumeRemainingBytesAsString();
    const int32_t result = cfg.setPackText(text);
    require(result == VESK_OK || result == VESK_ERR_BAD_ARGUMENT || result == VESK_ERR_CHECKSUM,
            "a pack text gives 0, -102 or -103");
    if (result != VESK_OK) {
        require(cfg == before, "a refused text changes nothing");
        return 0;
    }
    const std::string own = cfg.packText();
    require(own.size() <= 241, "a pack text has at most 241 characters");
    TADCCfg other;
    require(other.setUseMeasureStep(std::vector<uint8_t>(TADCCfg::kStepCount, 0)) == VESK_OK, "six items are taken");
    require(other.setPackText(own) == VESK_OK && other == cfg, "a configuration survives its own text");
    require(other.packText() == own, "its text is stable");
    return 0;
}
