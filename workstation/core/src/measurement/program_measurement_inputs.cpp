#include "core/measurement/program_measurement_inputs.h"

#include "core/settings/settings_model.h"

namespace workstation {

RunSettings runSettingsOf(const SettingsModel& settings)
{
    return {settings.periodicSave(), static_cast<double>(settings.saveTime()), settings.continuousSave(),
            settings.resultsFile(), settings.tempCorrect()};
}

}  // namespace workstation
