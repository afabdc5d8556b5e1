/*
 * Holds the program's state and ties its parts to the project store, the settings file and the
 * device. The constructor builds the members around state_ and the services, hooks settings and
 * channel edits to markModified and registers every project section with the store. The project
 * moves between NoProject, Saved and Modified through setNewProject, setProjectFile, setNoProject
 * and markModified, and each move emits the matching signal. Once beginShutdown runs, changes no
 * longer mark the project. releaseDevice stops using the device before destroying it.
 */
#include "core/program/workstation.h"

#include <QDir>

#include "core/device/device_resources.h"
#include "core/report/program_header_source.h"
#include "core/report/protocol_command.h"
#include "core/report/protocol_request_builder.h"

namespace workstation {

Workstation::Workstation(QString programDir, const WorkstationServices& services, QObject* parent)
    : QObject(parent),
      state_(std::move(programDir)),
      ini_(state_.programDir),
      store_(services.store),
      prompter_(services.prompter),
      clock_(services.clock),
      calibrationEngines_(state_.device, state_.deviceInitialized),
      measurementController_({state_.workers, state_.device, state_.deviceInitialized, state_.cables, services.clock,
                              measurementInputs_, &chart_, &journal_}),
      channelTable_(state_.channelData(measurementController_)),
      channelsSection_(channelTable_),
      ticksSection_(state_.thermometers, state_.lists),
      measuringSection_(state_.measuring),
      measurementTicksSection_(state_.measurementTable),
      commands_(*this, services.store, services.prompter, services.fileChooser),
      deviceLink_({state_.settings, state_.device, state_.deviceInitialized, state_.workers}, commands_),
      measurementInputs_(state_.channels, state_.measurementTable, state_.measuring),
      pointSource_(state_.liveReadings(), channelTable_),
      journal_(state_.liveReadings(), state_.settings, services.clock),
      pointCommands_(state_.points, pointSource_, [this] { markModified(); }),
      pointsSection_(pointCommands_),
      resultsCommand_(journal_, services.fileChooser, services.prompter, services.clock, state_.programDir)
{
    // Settings edits mark the project, but markModified ignores them while no project is open or
    // during shutdown.
    state_.settings.onMarkModified([this] { markModified(); });
    followChannelEdits();
    registerSections();
}

void Workstation::followChannelEdits()
{
    // Only an operator's edit that changed a channel of the project deletes the points and marks
    // it; commands mark it themselves.
    channelTable_.addChangeListener([this](int /*row*/, ChangeCause cause) {
        // The row does not matter. Changes made by commands, or made while no project is open, are
        // ignored here.
        if (cause != ChangeCause::CellEdit || !changesBelongToProject()) return;
        // clearAll is called only when points exist, so an edit with no points does not touch the
        // point commands.
        if (!state_.points.isEmpty()) pointCommands_.clearAll();
        markModified();
    });
}

void Workstation::writeProtocol(const ProtocolUi& ui)
{
    // The request is built from the current points and additional info. The command object lives
    // only for this one run and gets the program folder and the system temp folder.
    const report::ProtocolRequest request = report::protocolRequestOf(state_.points, state_.settings.additionalInfo());
    report::ProgramHeaderSource headers(state_.settings, state_.thermometers, clock_);
    report::ProtocolCommand(
        {ui.vesk, prompter_, ui.opener, ui.ktprDialog, headers, ui.button, clock_, state_.programDir, QDir::tempPath()})
        .run(request);
}

void Workstation::registerSections()
{
    // The order of registration does not matter: the store reads and writes sections in its own
    // fixed order.
    store_.addSection(project_sections::kGraph, chart_.projectSection());
    store_.addSection(project_sections::kCommon, state_.settings);
    store_.addSection(project_sections::kChannels, channelsSection_);
    store_.addSection(project_sections::kExemplaryThermometers, ticksSection_);
    store_.addSection(project_sections::kMeasuring, measuringSection_);
    store_.addSection(project_sections::kMeasureChannelsState, measurementTicksSection_);
    store_.addSection(project_sections::kMeasureResults, pointsSection_);
}

void Workstation::startUp(const QStringList& arguments)
{
    // The lock is read from the settings file before the command line is judged against it, and
    // the command line sets both the access level and the ADC menu's visibility.
    accessLock_ = AccessLock::fromIni(ini_);
    const CommandLineAccess access = commandLineAccess(arguments, accessLock_);
    state_.accessLevel = access.level;
    state_.adcMenuVisible = access.menuVisible;
    loadCableLists();
    state_.thermometers.load(ini_.open());
    // The list is never left empty.
    if (state_.thermometers.isEmpty()) state_.thermometers.insert(0);
    rebuildChannelTypes();
    // Start-up always ends with no project open; a project is opened later by the project
    // commands.
    state_.projectState = ProjectState::NoProject;
}

void Workstation::loadChannels()
{
    channelsSection_.load(ini_.open());
}

void Workstation::loadSettings(const PortixFunctions& portix)
{
    state_.settings.fillPortLists(portix);
    state_.settings.loadFromProgramIni(ini_);
}

void Workstation::openDevice(const VeskFunctions& vesk)
{
    // The thermometers attach their ADCs to the new device, so the device must exist before
    // attachAdc and the configs are loaded.
    state_.device = std::make_unique<DeviceResources>(vesk);
    state_.thermometers.attachAdc(*state_.device);
    // A configuration the file does not feed keeps its defaults; start-up goes on regardless.
    state_.device->loadAdcConfigs(ini_, state_.thermometers);
}

StartupOptions Workstation::readStartupOptions()
{
    const StartupOptions options = ini_.readStartupOptions();
    state_.complFunc = options.complFunc;
    // complFunc is stored before the signal so that listeners read the new value.
    emit extendedFunctionsChanged();
    return options;
}

void Workstation::setNewProject(const QString& path)
{
    state_.projectFileName = path;
    // A new project has never been written, so it starts as Modified, and both signals go out.
    state_.projectState = ProjectState::Modified;
    emit projectOpened();
    emit projectModified();
}

void Workstation::setProjectFile(const QString& path)
{
    state_.projectFileName = path;
    state_.projectState = ProjectState::Saved;
    emit projectOpened();
}

void Workstation::setNoProject()
{
    state_.projectFileName.clear();
    state_.projectState = ProjectState::NoProject;
    // With no project, the channel type list is emptied; rebuildChannelTypes fills it again from
    // the ticked thermometers.
    state_.lists.rebuildChanTypeList({});
    emit projectClosed();
}

bool Workstation::changesBelongToProject() const
{
    // False both during shutdown and with no project open, so neither case records a change.
    return !shuttingDown_ && state_.projectState != ProjectState::NoProject;
}

void Workstation::markModified()
{
    // Only the move into Modified emits projectModified, so a run of edits sends one signal until
    // the project is saved again.
    if (!changesBelongToProject() || state_.projectState == ProjectState::Modified) return;
    state_.projectState = ProjectState::Modified;
    emit projectModified();
}

void Workstation::rebuildChannelTypes()
{
    state_.lists.rebuildChanTypeList(state_.thermometers.tickedNames());
}

void Workstation::reloadCables()
{
    loadCableLists();
    emit cablesChanged();
}

void Workstation::loadCableLists()
{
    state_.lists.loadCableLists(state_.cables.storedNumbers());
}

OpResult Workstation::saveLibrary()
{
    IniDocument file = ini_.open();
    OpResult saved = state_.thermometers.save(file);
    // Each step runs only if the one before it succeeded. The library's modified flag is cleared
    // only once the file is on disk.
    if (saved) saved = file.save();
    if (saved) state_.thermometers.clearModified();
    return saved;
}

OpResult Workstation::saveLibraryAndAdc()
{
    IniDocument file = ini_.open();
    QStringList unstored;
    OpResult saved = state_.thermometers.save(file);
    // Configs that could not be written are gathered in unstored. They are turned into the result
    // only after the file has been saved, so a report about them follows a successful save.
    if (saved) saved = state_.device->writeAdcConfigs(file, state_.thermometers, unstored);
    if (saved) saved = file.save();
    if (saved) saved = DeviceResources::unstoredReport(unstored);
    return saved;
}

void Workstation::enterAccessWord(const QString& word)
{
    const AccessDecision decision = accessLock_.decide(word);
    // A word that grants a level also shows the ADC menu. A word that grants none may hide it or
    // leave it as it is. accessChanged is emitted in every case.
    if (decision.level) {
        state_.accessLevel = *decision.level;
        state_.adcMenuVisible = true;
    } else if (decision.hidesMenu) {
        state_.adcMenuVisible = false;
    }
    emit accessChanged();
}

void Workstation::beginShutdown()
{
    // From here on, changesBelongToProject is false, so edits made while closing do not mark the
    // project.
    shuttingDown_ = true;
}

void Workstation::recordLastProject()
{
    commands_.recordLastProject(ini_);
}

void Workstation::releaseDevice()
{
    // Workers are waited for first because they may still use the device. The thermometers then
    // drop their ADCs, which belong to the device, before the device is destroyed.
    state_.workers.waitForAll();
    state_.thermometers.releaseAdc();
    state_.device.reset();
}

}  // namespace workstation
