#include "core/device/device_resources.h"

#include <QByteArray>

#include <span>

#include "core/channels/adc_layouts.h"
#include "core/channels/stored_text.h"
#include "core/channels/thermometer_library.h"
#include "core/cp1251_text.h"
#include "core/program_ini.h"

namespace workstation {

namespace {

// The program's text buffer for packs, port lists and verdicts.
constexpr int TextBufferSize = 1793;

const QString PresetKey = QStringLiteral("Thermoelement ");
const QString CalibrationKey = QStringLiteral("Calibration ");

bool setPack(const VeskFunctions& vesk, TADCCfgHandle config, const QString& text)
{
    return vesk.VESK_ADCCfg_SetPack(config, toCp1251(text).c_str()) == 0;
}

std::optional<QString> packOf(const VeskFunctions& vesk, TADCCfgHandle config)
{
    QByteArray buffer(TextBufferSize, '\0');
    char* text = buffer.data();
    if (vesk.VESK_ADCCfg_GetPack(config, &text) != 0) return std::nullopt;
    return fromCp1251(std::string(buffer.constData()));
}

// The i-th value of the section in file order goes to configuration i, whatever its key.
bool loadByPosition(const VeskFunctions& vesk, const IniEntries& stored, std::span<const TADCCfgHandle> configs)
{
    bool complete = true;
    for (size_t i = 0; i < configs.size(); ++i) {
        const auto position = static_cast<qsizetype>(i);
        complete = position < stored.size() && setPack(vesk, configs[i], stored[position].second) && complete;
    }
    return complete;
}

// Every key goes to the thermometer it names; a key that names none is passed over. A thermometer
// without a key starts, like a new one, from the reference preset of its kind as loaded.
bool loadByName(const VeskFunctions& vesk, const IniEntries& stored, ThermometerLibrary& thermometers,
                std::span<const TADCCfgHandle> presets)
{
    std::vector<bool> fed(static_cast<size_t>(thermometers.count()), false);
    bool accepted = true;
    for (const auto& [name, pack] : stored) {
        const int p = thermometers.indexOf(name);
        if (p < 0) continue;
        accepted = setPack(vesk, thermometers.at(p).adcCfg, pack) && accepted;
        fed[static_cast<size_t>(p)] = true;
    }
    for (int p = 0; p < thermometers.count(); ++p) {
        const Thermometer& t = thermometers.at(p);
        if (!fed[static_cast<size_t>(p)])
            copyAdcPack(vesk, presets[static_cast<size_t>(t.referencePreset())], t.adcCfg);
    }
    return accepted && std::find(fed.begin(), fed.end(), false) == fed.end();
}

QString storedValue(const IniEntries& stored, const QString& key)
{
    for (const auto& [name, value] : stored) {
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

// Key prefix + (position + 1) := the pack. The reader goes by position, so a configuration that
// does not pack is named and keeps its place with the text the file held there (empty if none).
IniEntries packsByPosition(const VeskFunctions& vesk, std::span<const TADCCfgHandle> configs, const QString& prefix,
                           const IniEntries& stored, QStringList& unstored)
{
    IniEntries entries;
    for (size_t i = 0; i < configs.size(); ++i) {
        const QString key = prefix + QString::number(i + 1);
        const auto position = static_cast<qsizetype>(i);
        const std::optional<QString> pack = packOf(vesk, configs[i]);
        if (!pack) unstored.append(key);
        entries.append({key, pack.value_or(position < stored.size() ? stored[position].second : QString())});
    }
    return entries;
}

// Thermometer name := its own pack. A name that cannot be a key, or that an earlier thermometer
// has ignoring case, would damage the section and is left out.
IniEntries packsByName(const VeskFunctions& vesk, const ThermometerLibrary& thermometers, const IniEntries& stored,
                       QStringList& unstored)
{
    IniEntries entries;
    for (int i = 0; i < thermometers.count(); ++i) {
        const QString& name = thermometers.at(i).name;
        if (keyNameProblem(name) || name.isEmpty() || thermometers.indexOf(name) != i) {
            unstored.append(name);
            continue;
        }
        const std::optional<QString> pack = packOf(vesk, thermometers.at(i).adcCfg);
        if (!pack) unstored.append(name);
        entries.append({name, pack.value_or(storedValue(stored, name))});
    }
    return entries;
}

}  // namespace

int32_t copyAdcPack(const VeskFunctions& vesk, TADCCfgHandle from, TADCCfgHandle to)
{
    QByteArray buffer(TextBufferSize, '\0');
    char* text = buffer.data();
    if (const int32_t code = vesk.VESK_ADCCfg_GetPack(from, &text); code != 0) return code;
    return vesk.VESK_ADCCfg_SetPack(to, buffer.constData());
}

DeviceResources::DeviceResources(const VeskFunctions& vesk) : vesk_(vesk)
{
    device_ = vesk_.VESK_Device_Create();
    for (int i = 0; i < AdcPresetCount; ++i) {
        presets_.at(i) = vesk_.VESK_ADCCfg_Create();
        applyLayout(vesk_, presets_.at(i), presetLayout(i));
    }
    for (int i = 0; i < CalibAdcCount; ++i) {
        calibration_.at(i) = vesk_.VESK_ADCCfg_Create();
        applyLayout(vesk_, calibration_.at(i), calibrationLayout(i));
    }
    for (TADCCfgHandle& channel : channels_)
        channel = vesk_.VESK_ADCCfg_Create();
}

DeviceResources::~DeviceResources()
{
    for (TADCCfgHandle& preset : presets_)
        vesk_.VESK_ADCCfg_Free(&preset);
    for (TADCCfgHandle& calibration : calibration_)
        vesk_.VESK_ADCCfg_Free(&calibration);
    for (TADCCfgHandle& channel : channels_)
        vesk_.VESK_ADCCfg_Free(&channel);
    vesk_.VESK_Device_Free(&device_);
}

bool DeviceResources::loadAdcConfigs(const ProgramIni& ini, ThermometerLibrary& thermometers)
{
    const IniDocument file = ini.open();
    const bool presets = loadByPosition(vesk_, file.entries(ini_sections::ThermoelementsAdc), presets_);
    const bool calibrations = loadByPosition(vesk_, file.entries(ini_sections::CalibrationAdc), calibration_);
    const bool own = loadByName(vesk_, file.entries(ini_sections::ThermometersAdc), thermometers, presets_);
    return presets && calibrations && own;
}

OpResult DeviceResources::writeAdcConfigs(IniDocument& file, const ThermometerLibrary& thermometers,
                                          QStringList& unstored) const
{
    const IniEntries presets =
        packsByPosition(vesk_, presets_, PresetKey, file.entries(ini_sections::ThermoelementsAdc), unstored);
    const IniEntries calibrations =
        packsByPosition(vesk_, calibration_, CalibrationKey, file.entries(ini_sections::CalibrationAdc), unstored);
    const IniEntries own = packsByName(vesk_, thermometers, file.entries(ini_sections::ThermometersAdc), unstored);
    const std::pair<const QString&, const IniEntries&> sections[] = {{ini_sections::ThermoelementsAdc, presets},
                                                                     {ini_sections::CalibrationAdc, calibrations},
                                                                     {ini_sections::ThermometersAdc, own}};
    for (const auto& [section, entries] : sections) {
        file.eraseSection(section);
        if (OpResult put = file.writeEntries(section, entries); !put) return put;
    }
    return OpResult::success();
}

OpResult DeviceResources::unstoredReport(const QStringList& unstored)
{
    if (unstored.isEmpty()) return OpResult::success();
    return OpResult::failure(QStringLiteral("Не сохранены настройки АЦП: %1").arg(unstored.join(QStringLiteral(", "))));
}

OpResult DeviceResources::saveAdcConfigs(const ProgramIni& ini, const ThermometerLibrary& thermometers) const
{
    IniDocument file = ini.open();
    QStringList unstored;
    if (OpResult written = writeAdcConfigs(file, thermometers, unstored); !written) return written;
    if (OpResult saved = file.save(); !saved) return saved;
    return unstoredReport(unstored);
}

}  // namespace workstation
