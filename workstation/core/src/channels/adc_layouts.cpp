#include "core/channels/adc_layouts.h"

#include <array>

namespace workstation {

namespace {

constexpr uint8_t Gain8 = 3;
constexpr uint8_t Filter25Hz = 3;
constexpr uint8_t Resistor150 = 1;
constexpr uint8_t Current1mA = 3;
constexpr uint8_t ReversedBit = 8;
constexpr uint8_t Averaged = 8;

using A = AdcInput;

const AdcLayout ThreeWire = {{A::Input0, true},       {A::Input1, true},       {A::ReferenceResistor, true},
                             {A::Input0, true, true}, {A::Input1, true, true}, {A::ReferenceResistor, true, true}};
const AdcLayout FourWire = {
    {A::Input0, true}, {A::ReferenceResistor, true}, {A::Input0, true, true}, {A::ReferenceResistor, true, true}};
const AdcLayout ThermocoupleWithJunction = {{A::Input1, true},  {A::ReferenceResistor, true}, {A::Ground, true},
                                            {A::Input0, false}, {A::Reference300, false},     {A::Ground, false}};
const AdcLayout SignalOutput = {{A::Input0}, {A::Reference300}, {A::Ground}};
const AdcLayout ResistorCalibration = {
    {A::ReferenceResistor, true}, {A::Input0, true}, {A::ReferenceResistor, true, true}, {A::Input0, true, true}};

const std::array<const AdcLayout*, 8> Presets = {&ThreeWire,    &FourWire, &ThermocoupleWithJunction, &SignalOutput,
                                                 &SignalOutput, &FourWire, &ThermocoupleWithJunction, &SignalOutput};
const std::array<const AdcLayout*, 3> Calibrations = {&ResistorCalibration, &SignalOutput, &FourWire};

AdcStepItems everyStep(uint8_t value)
{
    AdcStepItems items{};
    items.fill(value);
    return items;
}

}  // namespace

const AdcLayout& presetLayout(int preset)
{
    return *Presets.at(static_cast<size_t>(preset));
}

const AdcLayout& calibrationLayout(int configuration)
{
    return *Calibrations.at(static_cast<size_t>(configuration));
}

DeviceStatus applyLayout(const AdcConfigRef& config, const AdcLayout& layout)
{
    AdcStepItems used{}, input{}, current{}, polarity{};
    for (size_t i = 0; i < static_cast<size_t>(kAdcStepCount); ++i) {
        const AdcStep step = i < layout.size() ? layout[i] : AdcStep{A::Ground};
        used[i] = i < layout.size() ? 1 : 0;
        input[i] = static_cast<uint8_t>(step.input);
        current[i] = step.current ? 1 : 0;
        polarity[i] = static_cast<uint8_t>(Current1mA | (step.reversed ? ReversedBit : 0));
    }
    const AdcStepItems gain = everyStep(Gain8), filter = everyStep(Filter25Hz), resistor = everyStep(Resistor150),
                       averaged = everyStep(Averaged);
    const std::pair<AdcField, const AdcStepItems&> fields[] = {
        {AdcField::UseMeasureStep, used},
        {AdcField::VoltageChannel, input},
        {AdcField::StateCurrent, current},
        {AdcField::ValuePolarityCurrent, polarity},
        {AdcField::GainFactor, gain},
        {AdcField::FilterFrequency, filter},
        {AdcField::SupportingResistor, resistor},
        {AdcField::AmountAverage, averaged},
    };
    for (const auto& [field, items] : fields) {
        if (const DeviceStatus set = config.setSteps(field, items); !set.ok()) return set;
    }
    return {};
}

}  // namespace workstation
