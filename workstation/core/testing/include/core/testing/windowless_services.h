#pragma once
// The services of a workstation built without a window: a project store of its own, scripted
// answers and file choices and a fixed clock.
#include <QDateTime>

#include "core/program/workstation.h"
#include "core/project/ini_project_store.h"
#include "core/testing/fixed_clock.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"

namespace workstation::testing {

struct WindowlessServices {
    WorkstationServices services() { return {store, prompter, chooser, clock}; }

    IniProjectStore store;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))};
};

}  // namespace workstation::testing
