/*
 * Keeps a project's common settings (operator texts, pressure unit, system number, link port, baud
 * and address, temperature correction, results file and save mode) and moves them to and from the
 * common section of a project INI. The edit methods ignore a value equal to the current one and,
 * where a range applies, a value outside it; a real change of a stored value is reported through
 * the modified callback. Port and address changes go through setLink or the port rescan, and both
 * can clear the shared device-initialised flag. Bulk operations and the result setters end by
 * calling the refresh callback.
 */
#include "core/settings/settings_model.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/device/available_ports.h"
#include "core/program/program_ini.h"
#include "core/settings/additional_info.h"
#include "core/vocabulary/shared_lists.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

namespace {

namespace key {
// Keys for the operator texts, indexed like texts_ in both save and load.
const std::array<QString, kCommonFieldCount> kTexts = {
    QStringLiteral("FIO"),   QStringLiteral("Org"),     QStringLiteral("Temper"), QStringLiteral("Press"),
    QStringLiteral("Humid"), QStringLiteral("TypeUst"), QStringLiteral("System"), QStringLiteral("Class"),
};
const QString kAdditionalInfo = QStringLiteral("AdditionalInfo");
const QString kPressureUnit = QStringLiteral("PressureUnite");
const QString kNumber = QStringLiteral("Number");
const QString kPort = QStringLiteral("COMPort");
const QString kBaud = QStringLiteral("BaudRate");
const QString kAddress = QStringLiteral("Address");
const QString kTempCorrect = QStringLiteral("TempCorrect");
const QString kFileSave = QStringLiteral("FileSave");
const QString kAutoSave = QStringLiteral("AutoSave");
const QString kSaveTime = QStringLiteral("SaveTime");
}  // namespace key

// Highest accepted address, which is also the largest value linkSettings can cast to uint8_t.
constexpr int kMaxAddress = 255;

// A whole number within [low, high], else def.
int readInRange(const IniDocument& file, const QString& name, int low, int high, int def)
{
    // A missing key gives def, and so does a value outside the range, e.g. SaveTime 0 read with
    // low 1.
    const int value = file.readInt(project_sections::kCommon, name, def);
    return value >= low && value <= high ? value : def;
}

}  // namespace

// Positions 0 and 1 are the only pressure units; load turns any other stored number into -1.
const QStringList SettingsModel::kPressureUnits = {QStringLiteral("мм.рт.ст."), QStringLiteral("кПа")};
const QString SettingsModel::kNewProjectSystemType = QStringLiteral("VESK");

SettingsModel::SettingsModel(std::atomic<bool>& deviceInitialized) : deviceInitialized_(deviceInitialized)
{
}

OpResult SettingsModel::save(IniDocument& file) const
{
    // The active page comes from an optional callback; without one, 0 is stored.
    IniEntries entries{{IniProjectStore::kActivePageKey, QString::number(activePage_ ? activePage_() : 0)}};
    for (int i = 0; i < kCommonFieldCount; ++i) {
        entries.append({key::kTexts[i], texts_[i]});
    }
    const LinkSettings link = linkSettings();
    entries.append({
        {key::kAdditionalInfo, additionalInfo_},
        {key::kPressureUnit, QString::number(pressureUnit_)},
        {key::kNumber, systemNumber_},
        {key::kPort, link.port},
        {key::kBaud, kBaudRateNames.at(baudIndex_)},
        {key::kAddress, QString::number(address_)},
        {key::kTempCorrect, QString::number(tempCorrect_)},
        {key::kFileSave, resultsFile_},
        {key::kAutoSave, ProgramIni::boolText(periodicSave_)},
        {key::kSaveTime, QString::number(saveTime_)},
    });
    // The settings are written as one section replacement; a refused key comes back as a failure
    // that names that key.
    return file.replaceSection(project_sections::kCommon, entries);
}

OpResult SettingsModel::load(const IniDocument& file)
{
    const QString& section = project_sections::kCommon;
    for (int i = 0; i < kCommonFieldCount; ++i) {
        texts_[i] = file.readText(section, key::kTexts[i]);
    }
    additionalInfo_ = file.readText(section, key::kAdditionalInfo);
    const int unit = file.readInt(section, key::kPressureUnit, 0);
    pressureUnit_ = unit == 0 || unit == 1 ? unit : -1;
    systemNumber_ = file.readText(section, key::kNumber);

    // The stored port name is matched case-insensitively; a name that is not among the found ports
    // falls back to firstPort().
    const int port = SharedLists::indexOf(ports_, file.readText(section, key::kPort));
    // Set through setLink, so a port or address that differs from the current one clears
    // deviceInitialized_; an address outside 0..255 falls back to kDefaultAddress.
    setLink(port >= 0 ? port : firstPort(), readInRange(file, key::kAddress, 0, kMaxAddress, kDefaultAddress));
    // An unknown baud name gives indexOf -1, which is clamped to 0, the 300 entry.
    baudIndex_ = std::max(0, static_cast<int>(kBaudRateNames.indexOf(file.readText(section, key::kBaud))));

    tempCorrect_ = readInRange(file, key::kTempCorrect, 0, kMaxTempCorrect, kDefaultTempCorrect);
    resultsFile_ = file.readText(section, key::kFileSave);
    // setPeriodicBox acts only on a change: a stored false while periodic saving is already off
    // leaves continuous saving as it was.
    setPeriodicBox(file.readBool(section, key::kAutoSave, false));
    saveTime_ = readInRange(file, key::kSaveTime, 1, kMaxSaveTime, kDefaultSaveTime);
    // Every bad value has fallen back above, so loading always reports success.
    refresh();
    return OpResult::success();
}

void SettingsModel::loadFromProgramIni(const ProgramIni& ini)
{
    load(ini.open());
}

void SettingsModel::clear()
{
    for (QString& text : texts_) {
        text.clear();
    }
    systemNumber_.clear();
    additionalInfo_.clear();
    // Goes through setLink, so returning to the first port and the default address clears the
    // initialised flag when either of them differs.
    setLink(firstPort(), kDefaultAddress);
    tempCorrect_ = kDefaultTempCorrect;
    saveTime_ = kDefaultSaveTime;
    setPeriodicBox(false);
    pressureUnit_ = 0;
    baudIndex_ = kNewProjectBaudIndex;
    refresh();
}

void SettingsModel::prepareNewProject(const PortixFunctions& portix)
{
    fillPortLists(portix);
    texts_[static_cast<int>(CommonField::SystemType)] = kNewProjectSystemType;
    // The check and initialisation results and the factory number of the previous project are
    // cleared.
    checkResult_ = {};
    initResult_ = {};
    factoryNumber_.clear();
    refresh();
}

bool SettingsModel::fillPortLists(const PortixFunctions& portix)
{
    baudIndex_ = kNewProjectBaudIndex;
    // A failed scan keeps the old list and port index and returns false; the baud index is reset
    // either way.
    const std::optional<QStringList> found = availablePorts(portix);
    if (found) {
        const QString before = linkSettings().port;
        ports_ = *found;
        portIndex_ = firstPort();
        // A new list always selects firstPort(); the flag is cleared only when the selected name
        // changed, so finding the same port name first again keeps the device initialised.
        if (linkSettings().port != before) deviceInitialized_.store(false);
    }
    refresh();
    return found.has_value();
}

QString SettingsModel::pressureUnitName() const
{
    return pressureUnit_ >= 0 ? kPressureUnits.at(pressureUnit_) : QString();
}

QStringList SettingsModel::additionalInfoLines() const
{
    return additional_info::lines(additionalInfo_);
}

LinkSettings SettingsModel::linkSettings() const
{
    // A negative port index gives an empty port name; the text of the baud entry is converted to
    // its number.
    return {portIndex_ >= 0 ? ports_.at(portIndex_) : QString(),
            static_cast<uint16_t>(kBaudRateNames.at(baudIndex_).toUInt()), static_cast<uint8_t>(address_)};
}

QString SettingsModel::resultsFileFolder(const QString& programDir) const
{
    const QString folder = QFileInfo(resultsFile_).path();
    // The folder gets a trailing slash; with no results file, or a folder that is not a directory,
    // programDir is returned as given.
    if (!resultsFile_.isEmpty() && QFileInfo(folder).isDir()) return QDir(folder).absolutePath() + QLatin1Char('/');
    return programDir;
}

void SettingsModel::editText(CommonField field, const QString& value)
{
    QString& text = texts_[static_cast<int>(field)];
    if (text == value) return;
    text = value;
    markModified();
}

void SettingsModel::editSystemNumber(const QString& value)
{
    if (systemNumber_ == value) return;
    systemNumber_ = value;
    markModified();
}

void SettingsModel::editPressureUnit(int index)
{
    if (index == pressureUnit_ || index < 0 || index >= kPressureUnits.size()) return;
    pressureUnit_ = index;
    markModified();
}

void SettingsModel::editPort(int index)
{
    // Goes through setLink with the current address, so choosing a different port clears the
    // initialised flag.
    if (index == portIndex_ || index < 0 || index >= ports_.size()) return;
    setLink(index, address_);
    markModified();
}

void SettingsModel::editBaud(int index)
{
    if (index == baudIndex_ || index < 0 || index >= kBaudRateNames.size()) return;
    baudIndex_ = index;
    markModified();
}

void SettingsModel::editAddress(int address)
{
    if (address == address_ || address < 0 || address > kMaxAddress) return;
    setLink(portIndex_, address);
    markModified();
}

void SettingsModel::editTempCorrect(int minutes)
{
    if (minutes == tempCorrect_ || minutes < 0 || minutes > kMaxTempCorrect) return;
    tempCorrect_ = minutes;
    markModified();
}

void SettingsModel::editResultsFile(const QString& path)
{
    if (path == resultsFile_) return;
    resultsFile_ = path;
    markModified();
}

void SettingsModel::editSaveTime(int minutes)
{
    // Save time must be at least one minute, whereas the correction time may be 0.
    if (minutes == saveTime_ || minutes < 1 || minutes > kMaxSaveTime) return;
    saveTime_ = minutes;
    markModified();
}

void SettingsModel::clickSaveBox(SaveBox box, bool ticked)
{
    const bool periodicBefore = periodicSave_;
    // Ticking either box turns the other off, and unticking either turns both off. Example:
    // ticking continuous while periodic is on clears periodic and marks the project; ticking it
    // while both are off marks nothing.
    if (box == SaveBox::Periodic) {
        applySaveMode(ticked ? SaveMode::Periodic : SaveMode::Off);
    } else {
        applySaveMode(ticked ? SaveMode::Continuous : SaveMode::Off);
    }
    // Only the periodic box is stored; "непрерывно" belongs to the session.
    if (periodicSave_ != periodicBefore) markModified();
    refresh();
}

OpResult SettingsModel::editAdditionalInfo(const QStringList& lines)
{
    // Lines that fail the check are refused with the check's result, and nothing changes.
    if (const OpResult checked = additional_info::check(lines); !checked) return checked;
    const QString text = additional_info::text(lines);
    if (text != additionalInfo_) {
        additionalInfo_ = text;
        markModified();
    }
    return OpResult::success();
}

void SettingsModel::setCheckResult(const LinkResult& result)
{
    checkResult_ = result;
    refresh();
}

void SettingsModel::setInitResult(const LinkResult& result)
{
    initResult_ = result;
    refresh();
}

void SettingsModel::adoptFactoryNumber(const QString& number)
{
    // The number read from the device also becomes the system number; only a different value marks
    // the project.
    factoryNumber_ = number;
    if (systemNumber_ != number) {
        systemNumber_ = number;
        markModified();
    }
    refresh();
}

void SettingsModel::clearFactoryNumber()
{
    factoryNumber_.clear();
    refresh();
}

void SettingsModel::applySaveMode(SaveMode mode)
{
    // After any mode but Keep, at most one of the two flags is true.
    switch (mode) {
    case SaveMode::Keep: return;
    case SaveMode::Off: periodicSave_ = continuousSave_ = false; return;
    case SaveMode::Periodic:
        periodicSave_ = true;
        continuousSave_ = false;
        return;
    case SaveMode::Continuous:
        periodicSave_ = false;
        continuousSave_ = true;
        return;
    }
}

void SettingsModel::setPeriodicBox(bool ticked)
{
    if (ticked != periodicSave_) applySaveMode(ticked ? SaveMode::Periodic : SaveMode::Off);
}

void SettingsModel::setLink(int portIndex, int address)
{
    // The port name and address are compared, not the index, so a baud change never clears the
    // flag here.
    const LinkSettings before = linkSettings();
    portIndex_ = portIndex;
    address_ = address;
    const LinkSettings after = linkSettings();
    if (after.port != before.port || after.address != before.address) deviceInitialized_.store(false);
}

// Every operator change of a value the project stores marks it, the pressure unit, the address, the
// results file, the save box and the additional information included: a change that does not mark
// the project would be dropped at close without the question to save.
void SettingsModel::markModified()
{
    // Both callbacks are optional and are skipped when unset.
    if (modified_) modified_();
}

void SettingsModel::refresh()
{
    if (refresh_) refresh_();
}

}  // namespace workstation
