/*
 * Owns the device library's device object and three sets of ADC configurations: presets,
 * calibrations and one per channel. It also moves their packs to and from the program settings.
 * Presets and calibrations are stored by position under numbered keys, while thermometers' own
 * configurations are stored by thermometer name. Loading returns false when anything is missing or
 * rejected. Writing adds to unstored every key or name whose pack could not be read or kept. The
 * destructor frees all configurations before the device.
 */
#include "core/device/device_resources.h"

#include <span>

#include "core/channels/adc_layouts.h"
#include "core/channels/stored_text.h"
#include "core/channels/thermometer_library.h"
#include "core/program/program_ini.h"

namespace workstation {

namespace {

// The trailing space makes the third key read Thermoelement 3.
const QString kPresetKey = QStringLiteral("Thermoelement ");
const QString kCalibrationKey = QStringLiteral("Calibration ");

std::optional<QString> packOf(const AdcConfigRef& config)
{
    const DeviceResult<QString> pack = config.pack();
    // A failed read gives no value rather than empty text, so callers can tell the two apart.
    if (!pack.ok()) return std::nullopt;
    return pack.value;
}

// The i-th value of the section in file order goes to configuration i, whatever its key.
bool loadByPosition(const IniEntries& stored, std::span<const AdcConfig> configs)
{
    bool complete = true;
    for (size_t i = 0; i < configs.size(); ++i) {
        const auto position = static_cast<qsizetype>(i);
        // complete comes last so every configuration is still tried after a failure. A missing
        // entry counts as incomplete. Example: with 5 configurations and 3 stored values, the
        // first 3 are loaded and the result is false.
        complete = position < stored.size() && configs[i].ref().setPack(stored[position].second).ok() && complete;
    }
    return complete;
}

// Every key goes to the thermometer it names; a key that names none is passed over. A thermometer
// without a key starts, like a new one, from the reference preset of its kind as loaded.
bool loadByName(const DeviceResources& device, const IniEntries& stored, ThermometerLibrary& thermometers)
{
    std::vector<bool> fed(static_cast<size_t>(thermometers.count()), false);
    bool accepted = true;
    for (const auto& [name, pack] : stored) {
        const int p = thermometers.indexOf(name);
        if (p < 0) continue;
        accepted = device.adcConfig(thermometers.at(p).adcCfg).setPack(pack).ok() && accepted;
        fed[static_cast<size_t>(p)] = true;
    }
    for (int p = 0; p < thermometers.count(); ++p) {
        const Thermometer& t = thermometers.at(p);
        // A thermometer without a stored key gets its reference preset's pack.
        if (!fed[static_cast<size_t>(p)]) device.adcConfig(t.adcCfg).copyFrom(device.preset(t.referencePreset()));
    }
    // True only when every stored pack was accepted and every thermometer had a key.
    return accepted && std::find(fed.begin(), fed.end(), false) == fed.end();
}

QString storedValue(const IniEntries& stored, const QString& key)
{
    for (const auto& [name, value] : stored) {
        // Keys match ignoring case, the first match wins, and a key that is not found gives empty
        // text.
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

// Key prefix + (position + 1) := the pack. The reader goes by position, so a configuration that
// does not pack is named and keeps its place with the text the file held there (empty if none).
IniEntries packsByPosition(std::span<const AdcConfig> configs, const QString& prefix, const IniEntries& stored,
                           QStringList& unstored)
{
    IniEntries entries;
    for (size_t i = 0; i < configs.size(); ++i) {
        const QString key = prefix + QString::number(i + 1);
        const auto position = static_cast<qsizetype>(i);
        const std::optional<QString> pack = packOf(configs[i].ref());
        if (!pack) unstored.append(key);
        // When the pack cannot be read, the old text at the same position is kept, so a later load
        // still puts the right pack in each place.
        entries.append({key, pack.value_or(position < stored.size() ? stored[position].second : QString())});
    }
    return entries;
}

// Thermometer name := its own pack. A name that cannot be a key, or that an earlier thermometer
// has ignoring case, would damage the section and is left out.
IniEntries packsByName(const DeviceResources& device, const ThermometerLibrary& thermometers, const IniEntries& stored,
                       QStringList& unstored)
{
    IniEntries entries;
    for (int i = 0; i < thermometers.count(); ++i) {
        const QString& name = thermometers.at(i).name;
        // indexOf(name) != i catches a name that an earlier thermometer already has.
        if (keyNameProblem(name) || name.isEmpty() || thermometers.indexOf(name) != i) {
            unstored.append(name);
            continue;
        }
        const std::optional<QString> pack = packOf(device.adcConfig(thermometers.at(i).adcCfg));
        if (!pack) unstored.append(name);
        // When the pack cannot be read, the file's old value under the same name is kept.
        entries.append({name, pack.value_or(storedValue(stored, name))});
    }
    return entries;
}

}  // namespace

DeviceResources::DeviceResources(const VeskFunctions& vesk) : vesk_(vesk)
{
    // The device is created before any configuration.
    device_ = vesk_.VESK_Device_Create();
    for (int i = 0; i < kAdcPresetCount; ++i) {
        presets_.at(i) = AdcConfig(vesk_);
        // Each preset starts from a fresh configuration shaped by its layout.
        applyLayout(presets_.at(i).ref(), presetLayout(i));
    }
    for (int i = 0; i < kCalibrationAdcCount; ++i) {
        calibration_.at(i) = AdcConfig(vesk_);
        applyLayout(calibration_.at(i).ref(), calibrationLayout(i));
    }
    for (AdcConfig& channel : channels_)
        channel = AdcConfig(vesk_);
}

DeviceResources::~DeviceResources()
{
    // Assigning empty arrays frees every configuration before the device is freed.
    presets_ = {};
    calibration_ = {};
    channels_ = {};
    vesk_.VESK_Device_Free(&device_);
}

AdcConfig DeviceResources::newAdcConfig(int preset) const
{
    AdcConfig config(vesk_);
    // A new configuration starts as a copy of the given preset.
    config.ref().copyFrom(this->preset(preset));
    return config;
}

bool DeviceResources::loadAdcConfigs(const ProgramIni& ini, ThermometerLibrary& thermometers)
{
    const IniDocument file = ini.open();
    const bool presets = loadByPosition(file.entries(ini_sections::kThermoelementsAdc), presets_);
    const bool calibrations = loadByPosition(file.entries(ini_sections::kCalibrationAdc), calibration_);
    const bool own = loadByName(*this, file.entries(ini_sections::kThermometersAdc), thermometers);
    // All three loads run before the results are combined, so one failure does not skip the
    // others.
    return presets && calibrations && own;
}

OpResult DeviceResources::writeAdcConfigs(IniDocument& file, const ThermometerLibrary& thermometers,
                                          QStringList& unstored) const
{
    // The old texts are read from the file before any section is replaced.
    const IniEntries presets =
        packsByPosition(presets_, kPresetKey, file.entries(ini_sections::kThermoelementsAdc), unstored);
    const IniEntries calibrations =
        packsByPosition(calibration_, kCalibrationKey, file.entries(ini_sections::kCalibrationAdc), unstored);
    const IniEntries own = packsByName(*this, thermometers, file.entries(ini_sections::kThermometersAdc), unstored);
    const std::pair<const QString&, const IniEntries&> sections[] = {{ini_sections::kThermoelementsAdc, presets},
                                                                     {ini_sections::kCalibrationAdc, calibrations},
                                                                     {ini_sections::kThermometersAdc, own}};
    for (const auto& [section, entries] : sections) {
        // Writing stops at the first section that fails, and sections replaced before it stay
        // replaced.
        if (OpResult put = file.replaceSection(section, entries); !put) return put;
    }
    return OpResult::success();
}

OpResult DeviceResources::unstoredReport(const QStringList& unstored)
{
    if (unstored.isEmpty()) return OpResult::success();
    // The failure message lists the unstored keys and names, separated by commas.
    return OpResult::failure(QStringLiteral("Не сохранены настройки АЦП: %1").arg(unstored.join(QStringLiteral(", "))));
}

}  // namespace workstation
