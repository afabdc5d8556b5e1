#pragma once
// One generated case: a shipped template edited as a site could, random protocol inputs, the
// protocol command run on them and the rules checked on what it left.
#include <string>
#include <vector>

#include "choices.h"

namespace workstation::testing {

struct CaseReport {
    std::string description;            // the kind, the edits and the inputs
    std::vector<std::string> findings;  // the broken rules, each with its tag; empty when all hold
    bool refused = false;               // the command wrote no protocol
};

CaseReport checkGeneratedCase(Choices& choices);

}  // namespace workstation::testing
