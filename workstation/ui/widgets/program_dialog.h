#pragma once
// The base of every dialog of the program: Enter presses the focused button, else the default the
// dialog names, if any.
#include "platform/widgets/dialog.h"

namespace workstation::ui {

using ProgramDialog = platform::widgets::Dialog;

}  // namespace workstation::ui
