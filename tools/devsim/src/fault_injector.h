#pragma once
// Spoils answers as the injected faults ask, each fault for as many answers as it was given.
#include <vector>

#include "answer.h"
#include "devsim/fault.h"

namespace devsim {

class FaultInjector {
public:
    void add(const FaultSpec& fault) { faults_.push_back({fault, fault.times}); }
    void clear() { faults_.clear(); }
    // Applies every pending fault that matches the command and finds its item in the answer.
    void apply(uint8_t command, Answer& answer);

private:
    struct Pending {
        FaultSpec spec;
        int left;  // 0: until cleared
    };
    std::vector<Pending> faults_;
};

}  // namespace devsim
