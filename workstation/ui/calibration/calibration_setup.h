#pragma once
// What the calibration dialogs work with: the program's state (device, its calibration
// configurations, link settings, lists), vesk.ini and the services.
#include "core/program/program_ini.h"
#include "core/program/program_state.h"
#include "core/services/clock.h"
#include "core/services/help_viewer.h"
#include "core/services/prompter.h"

namespace workstation::ui {

struct CalibrationSetup {
    ProgramState& state;
    const ProgramIni& ini;
    Prompter& prompter;
    HelpViewer& help;
    const Clock& clock;
};

}  // namespace workstation::ui
