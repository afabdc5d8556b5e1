#pragma once
// The protocol's header texts from the settings page, the thermometer list and the clock as they
// are when the protocol is written.
#include "core/channels/thermometer_library.h"
#include "core/report/protocol_command.h"
#include "core/services/clock.h"
#include "core/settings/settings_model.h"

namespace workstation::report {

class ProgramHeaderSource : public ProtocolHeaderSource {
public:
    ProgramHeaderSource(const SettingsModel& settings, const ThermometerLibrary& thermometers, const Clock& clock)
        : settings_(settings), thermometers_(thermometers), clock_(clock)
    {
    }

    ProtocolHeader build(const std::vector<int>& referenceIndices) override;

private:
    const SettingsModel& settings_;
    const ThermometerLibrary& thermometers_;
    const Clock& clock_;
};

}  // namespace workstation::report
