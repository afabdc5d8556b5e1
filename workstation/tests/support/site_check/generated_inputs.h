#pragma once
// Random protocol inputs of one kind that the command accepts: the points and transducers, one or
// two reference thermometers, long header texts, information lines and the KTPR table.
#include <string>

#include "choices.h"
#include "command_harness.h"

namespace workstation::testing {

struct GeneratedInputs {
    Verification verification;
    report::ProtocolHeader header;  // the texts the header source gives; its reference lines are made per index
    report::KtprHandOver ktpr;
    std::string summary;  // the inputs in a few words, for a finding
};

GeneratedInputs generateInputs(Choices& choices, const std::string& kind);

}  // namespace workstation::testing
