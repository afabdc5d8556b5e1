/*
 * Describes the ADC step sequences for each sensor preset and calibration configuration, and
 * writes a chosen sequence into an ADC configuration. presetLayout and calibrationLayout pick a
 * layout by index. applyLayout expands the layout into per-step arrays, one per field, and sets
 * the fields in turn, stopping at the first failure.
 */
#include "core/channels/adc_layouts.h"

#include <array>

namespace workstation {

namespace {

constexpr uint8_t kGain8 = 3;
constexpr uint8_t kFilter25Hz = 3;
constexpr uint8_t kResistor150 = 1;
constexpr uint8_t kCurrent1mA = 3;
// Bit 3 of a polarity item marks reversed current, and the current code sits in the bits below it.
constexpr uint8_t kReversedBit = 8;
constexpr uint8_t kAveraged = 8;

using A = AdcInput;

const AdcLayout kThreeWire = {{A::Input0, true},       {A::Input1, true},       {A::ReferenceResistor, true},
                              {A::Input0, true, true}, {A::Input1, true, true}, {A::ReferenceResistor, true, true}};
const AdcLayout kFourWire = {
    {A::Input0, true}, {A::ReferenceResistor, true}, {A::Input0, true, true}, {A::ReferenceResistor, true, true}};
const AdcLayout kThermocoupleWithJunction = {{A::Input1, true},  {A::ReferenceResistor, true}, {A::Ground, true},
                                             {A::Input0, false}, {A::Reference300, false},     {A::Ground, false}};
const AdcLayout kSignalOutput = {{A::Input0}, {A::Reference300}, {A::Ground}};
const AdcLayout kResistorCalibration = {
    {A::ReferenceResistor, true}, {A::Input0, true}, {A::ReferenceResistor, true, true}, {A::Input0, true, true}};

// Eight presets share four layouts: entries 3, 4 and 7 use signal output, 1 and 5 use four-wire,
// and 2 and 6 use the thermocouple layout.
const std::array<const AdcLayout*, 8> kPresets = {
    &kThreeWire,    &kFourWire, &kThermocoupleWithJunction, &kSignalOutput,
    &kSignalOutput, &kFourWire, &kThermocoupleWithJunction, &kSignalOutput};
// Indexed by configuration: 0 is resistor calibration, 1 is signal output and 2 is four-wire.
const std::array<const AdcLayout*, 3> kCalibrations = {&kResistorCalibration, &kSignalOutput, &kFourWire};

AdcStepItems everyStep(uint8_t value)
{
    AdcStepItems items{};
    items.fill(value);
    return items;
}

}  // namespace

const AdcLayout& presetLayout(int preset)
{
    // at() throws std::out_of_range for an index outside the table instead of reading past it.
    return *kPresets.at(static_cast<size_t>(preset));
}

const AdcLayout& calibrationLayout(int configuration)
{
    return *kCalibrations.at(static_cast<size_t>(configuration));
}

DeviceStatus applyLayout(const AdcConfigRef& config, const AdcLayout& layout)
{
    AdcStepItems used{}, input{}, current{}, polarity{};
    // Steps past the layout's end are written as unused Ground steps, so every step of the
    // configuration is overwritten. For example, the four-step four-wire layout leaves steps 4
    // onward with use flag 0.
    for (size_t i = 0; i < static_cast<size_t>(kAdcStepCount); ++i) {
        const AdcStep step = i < layout.size() ? layout[i] : AdcStep{A::Ground};
        used[i] = i < layout.size() ? 1 : 0;
        input[i] = static_cast<uint8_t>(step.input);
        current[i] = step.current ? 1 : 0;
        // Every step gets the current code, plus the reversed bit when reversed, giving 3 for
        // normal steps and 11 for reversed ones.
        polarity[i] = static_cast<uint8_t>(kCurrent1mA | (step.reversed ? kReversedBit : 0));
    }
    const AdcStepItems gain = everyStep(kGain8), filter = everyStep(kFilter25Hz), resistor = everyStep(kResistor150),
                       averaged = everyStep(kAveraged);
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
    // Fields are written in table order and the first failing status is returned; fields already
    // set are not rolled back.
    for (const auto& [field, items] : fields) {
        if (const DeviceStatus set = config.setSteps(field, items); !set.ok()) return set;
    }
    return {};
}

}  // namespace workstation
