#pragma once
// The dialog's "Очистить": a full reset for the unrestricted level, else one that keeps how the
// steps are wired.
#include "adc/adc_config.h"

namespace vesk::dialog {

enum class ResetKind {
    // Every step used, every field 0.
    Full,
    // The steps in use, the on/off fields (as 0 or 1), channels, reference resistors, currents
    // and voltage channels stay; gain and filter codes, pauses and both counts become 0.
    KeepWiring,
};

void resetSteps(adc::TADCCfg& cfg, ResetKind kind);

}  // namespace vesk::dialog
