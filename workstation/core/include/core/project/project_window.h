#pragma once
// What the project commands need of the main window. The window implements it; tests record it.
#include <QString>

#include "core/project/project_state.h"

namespace workstation {

class ProjectWindow {
public:
    virtual ~ProjectWindow() = default;

    // UpdateState: enable commands, set both status panes, show or hide the project pages.
    virtual void applyState(const StateView& view) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The message pane of the status bar.
    virtual void showMessage(const QString& text) = 0;
    // The settings page's "current project" field.
    virtual void showProjectPath(const QString& path) = 0;

    // NewProject: settings page (port and baud lists refilled, measuring system "VESK", link
    // results emptied) and measurement parameters at their new-project values.
    virtual void prepareNewProject() = 0;
    // CloseProject: settings page, channel table, chart, measurement table and points reset.
    virtual void resetProjectPages() = 0;
    // Before a save: an edit still open in a grid is taken into the model, so it is saved too.
    // When the project is being left, an edit whose taking would delete the recorded points is
    // not taken: it goes with the project.
    virtual void commitEdits(bool leavingProject) = 0;
    // After an opening: the page the project was saved on (not a change of the project).
    virtual void showPage(int page) = 0;
};

}  // namespace workstation
