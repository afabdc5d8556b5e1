/*
 * Owns one device handle and two fixed arrays of ADC configuration handles, presets and
 * calibration, all created in the constructor and freed in the destructor. Their packs are loaded
 * from two ini sections and saved back by position rather than by key. loadAdcConfigs gives the
 * i-th stored value to configuration i. saveAdcConfigs rewrites both sections with numbered keys,
 * keeps the old text for any configuration whose pack cannot be read, and names that configuration
 * in the result.
 */
#include "core/device_resources.h"

#include <QByteArray>

#include <span>

#include "core/cp1251_text.h"
#include "core/program_ini.h"

namespace workstation {

namespace {

// The program's text buffer for packs, port lists and verdicts.
constexpr int TextBufferSize = 1793;

// The trailing space makes the keys read as "Thermoelement 1", "Calibration 2" and so on.
const QString PresetKey = QStringLiteral("Thermoelement ");
const QString CalibrationKey = QStringLiteral("Calibration ");

// The i-th value of the section in file order goes to configuration i, whatever its key.
bool loadByPosition(const VeskFunctions& vesk, const ProgramIni& ini, const QString& section,
                    std::span<const TADCCfgHandle> configs)
{
    const IniEntries stored = ini.entries(section);
    bool complete = true;
    // A missing value or a failed SetPack marks the load incomplete, but the loop goes on. With 3
    // stored values and 5 configurations, configurations 0 to 2 are set, 3 and 4 keep their packs,
    // and the result is false.
    for (size_t i = 0; i < configs.size(); ++i) {
        if (static_cast<qsizetype>(i) >= stored.size()) {
            complete = false;
            continue;
        }
        const std::string pack = toCp1251(stored[static_cast<qsizetype>(i)].second);
        if (vesk.VESK_ADCCfg_SetPack(configs[i], pack.c_str()) != 0) complete = false;
    }
    return complete;
}

// Key prefix + (position + 1) := the pack. The reader goes by position, so a configuration that
// does not pack is named and keeps its place with the text the file held there (empty if none).
IniEntries packsByPosition(const VeskFunctions& vesk, std::span<const TADCCfgHandle> configs, const QString& prefix,
                           const IniEntries& stored, QStringList& unpacked)
{
    IniEntries entries;
    QByteArray buffer(TextBufferSize, '\0');
    for (size_t i = 0; i < configs.size(); ++i) {
        const QString key = prefix + QString::number(i + 1);
        // Cleared on each pass so a pack shorter than the one before carries no tail of it.
        buffer.fill('\0');
        char* text = buffer.data();
        if (vesk.VESK_ADCCfg_GetPack(configs[i], &text) != 0) {
            unpacked.append(key);
            const auto position = static_cast<qsizetype>(i);
            entries.append({key, position < stored.size() ? stored[position].second : QString()});
            continue;
        }
        entries.append({key, fromCp1251(std::string(buffer.constData()))});
    }
    return entries;
}

}  // namespace

DeviceResources::DeviceResources(const VeskFunctions& vesk) : vesk_(vesk)
{
    device_ = vesk_.VESK_Device_Create();
    for (TADCCfgHandle& preset : presets_)
        preset = vesk_.VESK_ADCCfg_Create();
    for (TADCCfgHandle& calibration : calibration_)
        calibration = vesk_.VESK_ADCCfg_Create();
}

DeviceResources::~DeviceResources()
{
    for (TADCCfgHandle& preset : presets_)
        vesk_.VESK_ADCCfg_Free(&preset);
    for (TADCCfgHandle& calibration : calibration_)
        vesk_.VESK_ADCCfg_Free(&calibration);
    vesk_.VESK_Device_Free(&device_);
}

bool DeviceResources::loadAdcConfigs(const ProgramIni& ini)
{
    const bool presets = loadByPosition(vesk_, ini, ini_sections::ThermoelementsAdc, presets_);
    const bool calibrations = loadByPosition(vesk_, ini, ini_sections::CalibrationAdc, calibration_);
    return presets && calibrations;
}

OpResult DeviceResources::saveAdcConfigs(const ProgramIni& ini) const
{
    IniDocument file = ini.open();
    QStringList unpacked;
    // The stored entries are read before the sections are erased, because they are the fallback
    // text for configurations that do not pack.
    const IniEntries presets =
        packsByPosition(vesk_, presets_, PresetKey, file.entries(ini_sections::ThermoelementsAdc), unpacked);
    const IniEntries calibrations =
        packsByPosition(vesk_, calibration_, CalibrationKey, file.entries(ini_sections::CalibrationAdc), unpacked);
    file.eraseSection(ini_sections::ThermoelementsAdc);
    file.eraseSection(ini_sections::CalibrationAdc);
    if (OpResult put = file.writeEntries(ini_sections::ThermoelementsAdc, presets); !put) return put;
    if (OpResult put = file.writeEntries(ini_sections::CalibrationAdc, calibrations); !put) return put;
    if (OpResult written = file.save(); !written) return written;
    // Unpacked configurations are reported only after the file is saved, so this failure means the
    // file holds their old text, not that nothing was written.
    if (!unpacked.isEmpty()) {
        return OpResult::failure(
            QStringLiteral("Не сохранены настройки АЦП: %1").arg(unpacked.join(QStringLiteral(", "))));
    }
    return OpResult::success();
}

}  // namespace workstation
