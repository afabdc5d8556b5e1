#pragma once
// The base of every dialog of the program: Enter presses nothing but the default the dialog names.
#include "platform/widgets/dialog.h"

namespace workstation::ui {

using ProgramDialog = platform::widgets::Dialog;

}  // namespace workstation::ui
