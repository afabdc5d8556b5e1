#include "core/program/workstation.h"

#include "core/device/device_resources.h"

namespace workstation {

Workstation::Workstation(QString programDir, QObject* parent)
    : QObject(parent), state_(std::move(programDir)), ini_(state_.programDir)
{
    state_.settings.onMarkModified([this] { markModified(); });
}

void Workstation::startUp(const QStringList& arguments)
{
    accessLock_ = AccessLock::fromIni(ini_);
    const CommandLineAccess access = commandLineAccess(arguments, accessLock_);
    state_.accessLevel = access.level;
    state_.adcMenuVisible = access.menuVisible;
    loadCableLists();
    state_.thermometers.load(ini_.open());
    // The list is never left empty.
    if (state_.thermometers.isEmpty()) state_.thermometers.insert(0);
    state_.projectState = ProjectState::NoProject;
}

void Workstation::openDevice(const VeskFunctions& vesk)
{
    state_.device = std::make_unique<DeviceResources>(vesk);
    state_.thermometers.attachAdc(*state_.device);
    // A configuration the file does not feed keeps its defaults; start-up goes on regardless.
    state_.device->loadAdcConfigs(ini_, state_.thermometers);
}

StartupOptions Workstation::readStartupOptions()
{
    const StartupOptions options = ini_.readStartupOptions();
    state_.complFunc = options.complFunc;
    return options;
}

bool Workstation::changesBelongToProject() const
{
    return !shuttingDown_ && state_.projectState != ProjectState::NoProject;
}

void Workstation::markModified()
{
    if (!changesBelongToProject() || state_.projectState == ProjectState::Modified) return;
    state_.projectState = ProjectState::Modified;
    emit projectModified();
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
    if (saved) saved = file.save();
    if (saved) state_.thermometers.clearModified();
    return saved;
}

OpResult Workstation::saveLibraryAndAdc()
{
    IniDocument file = ini_.open();
    QStringList unstored;
    OpResult saved = state_.thermometers.save(file);
    if (saved) saved = state_.device->writeAdcConfigs(file, state_.thermometers, unstored);
    if (saved) saved = file.save();
    if (saved) saved = DeviceResources::unstoredReport(unstored);
    return saved;
}

void Workstation::enterAccessWord(const QString& word)
{
    const AccessDecision decision = accessLock_.decide(word);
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
    shuttingDown_ = true;
}

void Workstation::releaseDevice()
{
    state_.workers.waitForAll();
    state_.thermometers.releaseAdc();
    state_.device.reset();
}

}  // namespace workstation
