#pragma once
// The program's session: it owns the program's state from start-up to shutdown, builds the core
// objects over it (the measurement run's controller, the calibration engines, channel table,
// project commands, device link, points, journal, the project's sections) and keeps the rules
// that belong to no window: when a change marks the project, the steps of start-up and shutdown
// that need no window, the cable lists, the thermometer library and ADC configurations in
// vesk.ini, and the access to the ADC settings. Every change of the project, the access or the
// extended functions goes through its methods, which announce it. The windows show the state
// through its accessors, call these rules and follow the signals.
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/access/access_lock.h"
#include "core/calibration/calibration_engines.h"
#include "core/channels/channel_sections.h"
#include "core/channels/channel_table.h"
#include "core/chart/chart_state.h"
#include "core/device/library_binding.h"
#include "core/measurement/measurement_controller.h"
#include "core/measurement/measurement_ticks_section.h"
#include "core/measurement/measuring_section.h"
#include "core/measurement/program_measurement_inputs.h"
#include "core/points/point_commands.h"
#include "core/points/points_section.h"
#include "core/points/program_point_source.h"
#include "core/program/program_ini.h"
#include "core/program/program_state.h"
#include "core/project/ini_project_store.h"
#include "core/project/project_commands.h"
#include "core/report/protocol_command.h"
#include "core/results/program_journal.h"
#include "core/results/results_file_command.h"
#include "core/runtime/op_result.h"
#include "core/services/clock.h"
#include "core/services/file_chooser.h"
#include "core/services/prompter.h"
#include "core/settings/device_link.h"

namespace workstation {

// What the workstation's commands reach the operator and the project files through.
struct WorkstationServices {
    IniProjectStore& store;
    Prompter& prompter;
    FileChooser& fileChooser;
    const Clock& clock;
};

// The window's side of the protocol command: the library, the document viewer, the KTPR dialog and
// the button that stays disabled while it runs.
struct ProtocolUi {
    const VeskFunctions& vesk;
    DocumentOpener& opener;
    report::KtprDialogRunner& ktprDialog;
    report::ProtocolButton& button;
};

class Workstation : public QObject {
    Q_OBJECT
public:
    // programDir ends with a separator. The project's sections are registered in the store.
    Workstation(QString programDir, const WorkstationServices& services, QObject* parent = nullptr);

    const ProgramIni& ini() const { return ini_; }
    const QString& programDir() const { return state_.programDir; }

    ProjectState projectState() const { return state_.projectState; }
    // Complete path; empty without a project.
    const QString& projectFileName() const { return state_.projectFileName; }
    AccessLevel accessLevel() const { return state_.accessLevel; }
    bool adcMenuVisible() const { return state_.adcMenuVisible; }
    // Large-digit windows and the inversion check box.
    bool extendedFunctions() const { return state_.complFunc; }
    bool exchangeActive() const { return state_.exchangeActive(); }

    ChannelArray& channels() { return state_.channels; }
    ThermometerLibrary& thermometers() { return state_.thermometers; }
    const SharedLists& lists() const { return state_.lists; }
    CableList& cables() { return state_.cables; }
    SettingsModel& settings() { return state_.settings; }
    std::atomic<bool>& deviceInitialized() { return state_.deviceInitialized; }
    PointList& points() { return state_.points; }
    MeasurementTable& measurementTable() { return state_.measurementTable; }
    MeasuringModel& measuring() { return state_.measuring; }
    WorkerHost& workers() { return state_.workers; }
    // None before openDevice and after releaseDevice.
    DeviceResources* device() { return state_.device.get(); }

    IniProjectStore& store() { return store_; }
    // The one record of a measurement run being on.
    MeasurementController& measurementController() { return measurementController_; }
    CalibrationEngines& calibrationEngines() { return calibrationEngines_; }
    ChartState& chart() { return chart_; }
    ChannelTable& channelTable() { return channelTable_; }
    ThermometerTicksSection& ticksSection() { return ticksSection_; }
    ProjectCommands& commands() { return commands_; }
    DeviceLink& deviceLink() { return deviceLink_; }
    // The run's model side: the settings and channel pages plug their readers in here.
    ProgramMeasurementInputs& measurementInputs() { return measurementInputs_; }
    ProgramPointSource& pointSource() { return pointSource_; }
    ProgramJournal& journal() { return journal_; }
    PointCommands& pointCommands() { return pointCommands_; }
    ResultsFileCommand& resultsCommand() { return resultsCommand_; }

    // Start-up before the pages: the lock's words, the access the command line gives (the program
    // first), the cable lists and the thermometer library, which is never left empty, with the
    // channel types its ticks give. No project is open.
    void startUp(const QStringList& arguments);
    // Start-up: the channels of vesk.ini.
    void loadChannels();
    // Start-up: the settings page's ports from the serial library's search, then its values from
    // vesk.ini.
    void loadSettings(const PortixFunctions& portix);
    // Start-up after the pages: the device's handles, the thermometers' own ADC configurations
    // and every configuration vesk.ini feeds; one it does not feed keeps its defaults.
    void openDevice(const VeskFunctions& vesk);
    // Section "Program" as start-up reads it; the extended functions are taken from it.
    StartupOptions readStartupOptions();

    // A new project is open, named path and modified from the start.
    void setNewProject(const QString& path);
    // The open project is the file at path, as saved or just read.
    void setProjectFile(const QString& path);
    // No project is open: the channel types offer no thermometer. The ticks are the window's to
    // clear when it hides the project's pages.
    void setNoProject();

    // A change belongs to the project while one is open and shutdown has not begun: tearing the
    // pages down changes what they show, not the project.
    bool changesBelongToProject() const;
    // Every change of the project, whoever made it, comes here; only one that belongs to the
    // project marks it modified.
    void markModified();

    // The channel types again from the thermometers' ticks.
    void rebuildChannelTypes();
    // The shared cable lists again from vesk.ini, after the cable dialog changed it.
    void reloadCables();
    // The thermometer library into vesk.ini; after success no thermometer counts as modified.
    OpResult saveLibrary();
    // The thermometer library and every ADC configuration in one write of vesk.ini; a failed
    // write or a configuration left unstored is reported.
    OpResult saveLibraryAndAdc();

    // "Протокол" over the ticked points.
    void writeProtocol(const ProtocolUi& ui);

    // The lock's answer to a word typed in the access dialog: a level word sets the level and
    // shows the ADC settings, the hide word hides them, any other changes nothing.
    void enterAccessWord(const QString& word);

    // Shutdown, once the operator has answered the questions of closing: from here on no change
    // marks the project.
    void beginShutdown();
    // Shutdown: the open project's path into vesk.ini for the next start; a failure is shown.
    void recordLastProject();
    // The last step of shutdown: every worker ends, then the ADC configurations and the device
    // let go of their handles.
    void releaseDevice();

signals:
    // A project was created, saved under a name or read.
    void projectOpened();
    void projectClosed();
    // The open project became modified.
    void projectModified();
    void extendedFunctionsChanged();
    void cablesChanged();
    // The access level or the visibility of the ADC settings after a word.
    void accessChanged();

private:
    void loadCableLists();
    void registerSections();
    void followChannelEdits();

    ProgramState state_;
    const ProgramIni ini_;
    AccessLock accessLock_;
    bool shuttingDown_ = false;
    IniProjectStore& store_;
    Prompter& prompter_;
    const Clock& clock_;
    ChartState chart_;
    CalibrationEngines calibrationEngines_;
    MeasurementController measurementController_;
    ChannelTable channelTable_;
    ChannelsSection channelsSection_;
    ThermometerTicksSection ticksSection_;
    MeasuringSection measuringSection_;
    MeasurementTicksSection measurementTicksSection_;
    ProjectCommands commands_;
    DeviceLink deviceLink_;
    ProgramMeasurementInputs measurementInputs_;
    ProgramPointSource pointSource_;
    ProgramJournal journal_;
    PointCommands pointCommands_;
    PointsSection pointsSection_;
    ResultsFileCommand resultsCommand_;
};

}  // namespace workstation
