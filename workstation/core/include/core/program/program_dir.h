#pragma once
#include <QString>

namespace workstation {

// Tests give the program a folder of their own through this variable; it is read for nothing else.
inline constexpr const char* kProgramDirOverrideVariable = "VESK_PROGRAM_DIR";

// The folder of the program file (or the override), always ending with "/"; every file of the
// program is this folder followed by its name.
QString programDir();

}  // namespace workstation
