#pragma once
// A project in the wanted state, reached through the workstation's own steps: none, saved under
// a name, or new and so modified.
#include "core/program/workstation.h"

namespace workstation::testing {

inline void enterProjectState(Workstation& workstation, ProjectState state)
{
    switch (state) {
    case ProjectState::NoProject: workstation.setNoProject(); break;
    case ProjectState::Saved: workstation.setProjectFile(QStringLiteral("/projects/a.prj")); break;
    case ProjectState::Modified:
        workstation.setNewProject(workstation.programDir() + QStringLiteral("noname.prj"));
        break;
    }
}

}  // namespace workstation::testing
