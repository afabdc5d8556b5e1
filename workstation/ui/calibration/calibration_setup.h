#pragma once
// What the calibration dialogs work with: their engines, the workers, the cables and lists, the
// link settings, the ADC access, vesk.ini and the services.
#include <functional>

#include "core/access/access_lock.h"
#include "core/calibration/cable_list.h"
#include "core/calibration/calibration_engines.h"
#include "core/program/program_ini.h"
#include "core/runtime/worker_host.h"
#include "core/services/clock.h"
#include "core/services/help_viewer.h"
#include "core/services/prompter.h"
#include "core/settings/settings_model.h"
#include "core/vocabulary/shared_lists.h"

namespace workstation::ui {

struct CalibrationSetup {
    const CalibrationEngines& engines;
    WorkerHost& workers;
    CableList& cables;
    const SharedLists& lists;
    const SettingsModel& settings;
    // Read when a dialog is shown: the access may change between its showings.
    std::function<bool()> adcMenuVisible;
    std::function<AccessLevel()> accessLevel;
    const ProgramIni& ini;
    Prompter& prompter;
    HelpViewer& help;
    const Clock& clock;
};

}  // namespace workstation::ui
