/*
 * Keeps an ordered list of thermometers and provides name lookup that ignores case, fresh names,
 * rename checks, and INI load and save. While a device is attached, each thermometer holds an
 * adcCfg handle to a configuration owned by adcConfigs_ under that handle. attachAdc gives handles
 * to thermometers that have none. releaseAdc drops every configuration and sets each handle to
 * zero. load releases the handles, rebuilds the list, and then attaches again to the same device.
 */
#include "core/channels/thermometer_library.h"

#include <algorithm>

#include "core/channels/stored_text.h"
#include "core/device/device_resources.h"
#include "core/program/program_ini.h"

namespace workstation {

// Saved keys are the prefix plus the index: "Thermometer 0", "Thermometer 1".
const QString ThermometerLibrary::kKeyPrefix = QStringLiteral("Thermometer ");

int ThermometerLibrary::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString ThermometerLibrary::newName() const
{
    // Takes the first "Термометр n" not in use, starting from n = 1.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Термометр %1").arg(n);
        if (indexOf(name) < 0) return name;
    }
}

int ThermometerLibrary::insert(int position)
{
    // Positions out of range go to the nearer end; the position actually used is returned.
    position = std::clamp(position, 0, count());
    Thermometer thermometer(newName());
    // Without a device the new thermometer keeps its initial handle.
    if (device_ != nullptr) thermometer.adcCfg = newAdcConfig(thermometer);
    items_.insert(items_.begin() + position, std::move(thermometer));
    return position;
}

void ThermometerLibrary::remove(int position)
{
    if (!valid(position)) return;
    adcConfigs_.erase(at(position).adcCfg);
    items_.erase(items_.begin() + position);
}

ThermometerLibrary::NameCheck ThermometerLibrary::checkRename(int position, const QString& typed) const
{
    // The trimmed name is returned with any problem, so callers store the same text that was
    // checked.
    NameCheck check{typed.trimmed(), std::nullopt};
    if (check.name.isEmpty()) {
        check.problem = QStringLiteral("Имя образцового термометра не задано!");
        return check;
    }
    if (auto problem = keyNameProblem(check.name)) {
        check.problem = problem;
        return check;
    }
    for (int i = 0; i < count(); ++i) {
        // Skipping the thermometer's own position lets a name be changed only in case.
        if (i != position && at(i).name.compare(check.name, Qt::CaseInsensitive) == 0) {
            check.problem = QStringLiteral("Образц. термометр с таким именем уже существует!");
            return check;
        }
    }
    return check;
}

QStringList ThermometerLibrary::tickedNames() const
{
    QStringList names;
    for (const Thermometer& t : items_) {
        if (t.ticked) names.append(t.name);
    }
    return names;
}

void ThermometerLibrary::clearModified()
{
    for (Thermometer& t : items_)
        t.modified = false;
}

void ThermometerLibrary::load(const IniDocument& file)
{
    const DeviceResources* attached = device_;
    releaseAdc();
    items_.clear();
    const IniEntries stored = file.entries(ini_sections::kThermometers);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // "T<i>" stays as the name if the stored string has no fields. The load result is ignored,
        // so thermometers read only in part are still kept.
        Thermometer thermometer(QStringLiteral("T%1").arg(i));
        thermometer.loadFromString(stored[i].second);
        items_.push_back(std::move(thermometer));
    }
    // Reattaching after the rebuild gives the new thermometers handles.
    if (attached != nullptr) attachAdc(*attached);
}

OpResult ThermometerLibrary::save(IniDocument& file) const
{
    IniEntries entries;
    for (int i = 0; i < count(); ++i)
        entries.append({kKeyPrefix + QString::number(i), at(i).toString()});
    return file.replaceSection(ini_sections::kThermometers, entries);
}

void ThermometerLibrary::attachAdc(const DeviceResources& device)
{
    device_ = &device;
    for (Thermometer& t : items_) {
        // Only thermometers without a handle get a new configuration.
        if (t.adcCfg == 0) t.adcCfg = newAdcConfig(t);
    }
}

void ThermometerLibrary::releaseAdc()
{
    if (device_ == nullptr) return;
    adcConfigs_.clear();
    for (Thermometer& t : items_)
        t.adcCfg = 0;
    device_ = nullptr;
}

TADCCfgHandle ThermometerLibrary::newAdcConfig(const Thermometer& thermometer)
{
    // The library's own defaults meet a zero divisor; the reference preset of the kind measures.
    // Should the copy fail, the configuration keeps those defaults until it is edited.
    AdcConfig config = device_->newAdcConfig(thermometer.referencePreset());
    const TADCCfgHandle handle = config.handle();
    // A zero handle is not stored; the thermometer keeps 0, and a later attachAdc tries again.
    if (handle != 0) adcConfigs_.emplace(handle, std::move(config));
    return handle;
}

}  // namespace workstation
