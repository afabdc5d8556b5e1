#pragma once
// The project commands of the main window (New, Open, Save, Save as, Close, Exit), the automatic
// opening at start-up, and the project state they move.
#include <QString>

#include "core/program/program_ini.h"
#include "core/project/project_state.h"
#include "core/project/project_store.h"
#include "core/project/project_window.h"
#include "core/runtime/op_result.h"
#include "core/services/file_chooser.h"
#include "core/services/prompter.h"

namespace workstation {

class Workstation;

namespace project_texts {
extern const QString kCloseCurrent;  // "Закрыть текущий проект?"
extern const QString kSaveChanges;  // "Текущий проект был изменен. Сохранить изменения?"
extern const QString kStopExchange;  // "Обмен с прибором будет прекращен. Продолжить?"
extern const QString kStoppingRun;  // "Прекращение измерений..."
extern const QString kNoName;       // "noname.prj"
extern const QString kFilter;       // "Проект (*.prj)|*.prj"
extern const QString kSuffix;       // "prj"
extern const QString kNotSaved;     // the cancelled name dialog, in the message pane
}  // namespace project_texts

enum class SaveOutcome { Saved, Cancelled, Failed };

class ProjectCommands {
public:
    // The project's state is the workstation's; the commands move it through its methods.
    ProjectCommands(Workstation& workstation, ProjectStore& store, Prompter& prompter, FileChooser& chooser);

    // The window the commands show their steps in; none after it is gone.
    void setWindow(ProjectWindow* window) { window_ = window; }

    // Applies the state table to the window.
    void updateState();
    // The window's message pane.
    void showMessage(const QString& text);

    // The menu and toolbar commands.
    void commandNew();
    void commandOpen();
    void commandSave();
    void commandSaveAs();
    void commandClose();

    // The project part of closing the main window: asks before stopping a running exchange, stops
    // and waits for every live worker, offers to save a modified project. False keeps the window
    // open (No to stopping, Cancel, or a save that failed or was cancelled).
    bool confirmClose();
    // The last step of closing: PrjLast := the open project's path; a failed write is shown.
    void recordLastProject(const ProgramIni& ini);

    // Start-up: opens PrjLoad and then PrjLast as the options ask (each if its file exists, the
    // first closed before the second is opened), creates a new project if still none is open and
    // AutoNew is set. True when the device initialisation should start (AutoRead and a project).
    bool openAtStartup(const StartupOptions& options);

    // Saves under path, asking for a name first when path is the program's "noname.prj" (any
    // letter case). A write failure is shown to the operator; a cancelled name dialog is reported
    // in the message pane. Saved: the project state is 1. When the project is being left, the
    // window keeps back an open edit that would delete the recorded points.
    SaveOutcome saveProject(const QString& path, bool leavingProject = false);
    // Opens the project at path, closing the open one first. A file that is no project is refused
    // and shown, and the open project stays as it was; a failure while reading is shown and no
    // project is open then.
    bool loadProject(const QString& path);

    void newProject();
    void closeProject();

private:
    Button ask(const QString& text);
    // Closes the open project when the operator agrees to close it and, when it is modified,
    // its changes are saved or dropped; a save that fails or is cancelled keeps it open. True
    // when no project is open afterwards.
    bool closeCurrentIfAgreed();
    // "Save changes?": Yes saves (true only when saved), No goes on unsaved, Cancel stops.
    bool offerToSave();
    // The open project is now the file at path, as saved or just read.
    void adoptSavedFile(const QString& path, const QString& message);
    void tell(const QString& text);
    QString shownName() const;
    static QString fileNameOf(const QString& path);

    Workstation& workstation_;
    ProjectWindow* window_ = nullptr;
    ProjectStore& store_;
    Prompter& prompter_;
    FileChooser& chooser_;
};

}  // namespace workstation
