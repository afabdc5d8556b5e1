#pragma once
// A record of a run being on that a test turns on and off.
#include "core/measurement/run_record.h"

namespace workstation::testing {

class SettableRunRecord : public RunRecord {
public:
    bool on = false;
    bool running() const override { return on; }
};

}  // namespace workstation::testing
