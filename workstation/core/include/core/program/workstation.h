#pragma once
// The program's session: it owns the program's state from start-up to shutdown and the rules
// that belong to no window: when a change marks the project, the steps of start-up and shutdown
// that need no window, the cable lists, the thermometer library and ADC configurations in
// vesk.ini, and the access to the ADC settings. The windows show the state, call these rules and
// follow the signals.
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/access/access_lock.h"
#include "core/device/library_binding.h"
#include "core/program/program_ini.h"
#include "core/program/program_state.h"
#include "core/runtime/op_result.h"

namespace workstation {

class Workstation : public QObject {
    Q_OBJECT
public:
    // programDir ends with a separator.
    explicit Workstation(QString programDir, QObject* parent = nullptr);

    ProgramState& state() { return state_; }
    const ProgramState& state() const { return state_; }
    const ProgramIni& ini() const { return ini_; }

    // Start-up before the pages: the lock's words, the access the command line gives (the program
    // first), the cable lists and the thermometer library, which is never left empty. No project
    // is open.
    void startUp(const QStringList& arguments);
    // Start-up after the pages: the device's handles, the thermometers' own ADC configurations
    // and every configuration vesk.ini feeds; one it does not feed keeps its defaults.
    void openDevice(const VeskFunctions& vesk);
    // Section "Program" as start-up reads it; the extended functions are taken from it.
    StartupOptions readStartupOptions();

    // A change belongs to the project while one is open and shutdown has not begun: tearing the
    // pages down changes what they show, not the project.
    bool changesBelongToProject() const;
    // Every change of the project, whoever made it, comes here; only one that belongs to the
    // project marks it modified.
    void markModified();

    // The shared cable lists again from vesk.ini, after the cable dialog changed it.
    void reloadCables();
    // The thermometer library into vesk.ini; after success no thermometer counts as modified.
    OpResult saveLibrary();
    // The thermometer library and every ADC configuration in one write of vesk.ini; a failed
    // write or a configuration left unstored is reported.
    OpResult saveLibraryAndAdc();

    // The lock's answer to a word typed in the access dialog: a level word sets the level and
    // shows the ADC settings, the hide word hides them, any other changes nothing.
    void enterAccessWord(const QString& word);

    // Shutdown, once the operator has answered the questions of closing: from here on no change
    // marks the project.
    void beginShutdown();
    // The last step of shutdown: every worker ends, then the ADC configurations and the device
    // let go of their handles.
    void releaseDevice();

signals:
    // The open project became modified.
    void projectModified();
    void cablesChanged();
    // The access level or the visibility of the ADC settings after a word.
    void accessChanged();

private:
    void loadCableLists();

    ProgramState state_;
    const ProgramIni ini_;
    AccessLock accessLock_;
    bool shuttingDown_ = false;
};

}  // namespace workstation
