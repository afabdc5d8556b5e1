#pragma once
// The reference thermometers in the order of the list on the thermometer page. Names are unique
// ignoring letter case, since every look-up by name ignores it and names become ini keys.
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "core/channels/thermometer.h"
#include "core/device/adc_config.h"
#include "core/runtime/op_result.h"
#include "core/text/ini_document.h"

namespace workstation {

class DeviceResources;

class ThermometerLibrary {
public:
    static const QString kKeyPrefix;  // "Thermometer "

    ThermometerLibrary() = default;
    ~ThermometerLibrary() { releaseAdc(); }
    ThermometerLibrary(const ThermometerLibrary&) = delete;
    ThermometerLibrary& operator=(const ThermometerLibrary&) = delete;

    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    bool valid(int position) const { return position >= 0 && position < count(); }
    Thermometer& at(int position) { return items_.at(static_cast<size_t>(position)); }
    const Thermometer& at(int position) const { return items_.at(static_cast<size_t>(position)); }

    // Position of the thermometer of that name ignoring letter case; -1 when there is none.
    int indexOf(const QString& name) const;
    // "Термометр " and the smallest number from 1 that no thermometer's name has.
    QString newName() const;

    // A new thermometer at position (clamped to the list), with its own ADC configuration once
    // the device library is attached; gives its position.
    int insert(int position);
    void remove(int position);

    // The name as it will be stored (surrounding blanks trimmed), or the refusal for the dialog.
    struct NameCheck {
        QString name;
        std::optional<QString> problem;
    };
    NameCheck checkRename(int position, const QString& typed) const;
    void rename(int position, const QString& name) { at(position).name = name; }

    QStringList tickedNames() const;
    void clearModified();

    // Section "Exemplary Termometers", read by position whatever the keys' names. A line that
    // does not read completely still gives a thermometer with what was read.
    void load(const IniDocument& file);
    // Erases the section and writes every thermometer in list order.
    OpResult save(IniDocument& file) const;

    // Own ADC configurations: created for every thermometer once the device library is bound,
    // each from the reference preset of its kind, freed when a thermometer goes and by
    // releaseAdc(), which must run before the device resources go.
    void attachAdc(const DeviceResources& device);
    void releaseAdc();

private:
    TADCCfgHandle newAdcConfig(const Thermometer& thermometer);

    std::vector<Thermometer> items_;
    const DeviceResources* device_ = nullptr;
    // The own configurations, by the handle their thermometer holds.
    std::map<TADCCfgHandle, AdcConfig> adcConfigs_;
};

}  // namespace workstation
