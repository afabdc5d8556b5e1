/*
 * Builds simulator ADC configurations from four fixed step tables. stepsOf maps a layout to six
 * measuring steps, each with its voltage input and current state. devsimLayoutConfig writes those
 * steps into a TADCCfg, all on one input channel, with the same gain, filter, resistor and
 * averaging codes for every step. devsimLayoutPack gives that configuration's pack text.
 * measureBlockOf turns a pack text back into its byte block, and measureRequestsOf counts the
 * received requests that carry exactly that block.
 */
#include "devsim_layouts.h"

#include <array>
#include <stdexcept>

#include "protocol/device_protocol.h"

namespace workstation::testing {

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using namespace vesk::device::protocol::voltage;

// A step's current: none, or flowing one way or the other.
enum Current : uint8_t { Off, Forward, Reversed };

struct Step {
    bool used = false;
    uint8_t select = kGround;
    Current current = Off;
};
using Steps = std::array<Step, 6>;

// A step left out of the measurement: ground selected, no current.
constexpr Step kUnused{};
constexpr Step step(uint8_t select, Current current = Off)
{
    return {true, select, current};
}

Steps stepsOf(DevsimLayout layout)
{
    switch (layout) {
    case DevsimLayout::ThreeWire:
        // Three-wire: both inputs and the reference resistor with forward current, then the same
        // three with reversed current.
        return {step(kInput0, Forward),  step(kInput1, Forward),  step(kReferenceResistor, Forward),
                step(kInput0, Reversed), step(kInput1, Reversed), step(kReferenceResistor, Reversed)};
    case DevsimLayout::FourWire:
        return {step(kInput0, Forward),
                step(kReferenceResistor, Forward),
                step(kInput0, Reversed),
                step(kReferenceResistor, Reversed),
                kUnused,
                kUnused};
    case DevsimLayout::Thermocouple:
        // The thermocouple layout uses only steps 3 to 5 (from 0), all without current.
        return {kUnused, kUnused, kUnused, step(kInput0), step(kReference300), step(kGround)};
    case DevsimLayout::Signal: return {step(kInput0), step(kReference300), step(kGround), kUnused, kUnused, kUnused};
    }
    // Reached only for a value outside the enumerators, since each case returns.
    throw std::invalid_argument("unknown layout");
}

}  // namespace

vesk::adc::TADCCfg devsimLayoutConfig(DevsimLayout layout, uint8_t channel)
{
    constexpr uint8_t kOneMilliAmp = 3;
    // A reversed step keeps the amount code and adds this bit: 3 | 0x08 gives 0x0B.
    constexpr uint8_t kNegative = 0x08;
    const Steps steps = stepsOf(layout);
    TADCCfg cfg;
    // All six steps are written, unused ones too, so every step carries the channel and the common
    // codes.
    for (int i = 0; i < 6; ++i) {
        cfg.storeUseMeasureStep(i, steps[i].used);
        cfg.storeField(i, StepField::VoltageChannel, steps[i].select);
        cfg.storeField(i, StepField::MeasureChannel, channel);
        // Current is switched on for both Forward and Reversed steps.
        cfg.storeField(i, StepField::StateCurrent, steps[i].current != Off ? 1 : 0);
        cfg.storeField(i, StepField::ValuePolarityCurrent,
                       steps[i].current == Reversed ? kOneMilliAmp | kNegative : kOneMilliAmp);
        cfg.storeField(i, StepField::GainFactor, 3);
        cfg.storeField(i, StepField::FilterFrequency, 3);
        cfg.storeField(i, StepField::SupportingResistor, 1);
        cfg.storeField(i, StepField::AmountAverage, 8);
    }
    return cfg;
}

std::string devsimLayoutPack(DevsimLayout layout, uint8_t channel)
{
    return devsimLayoutConfig(layout, channel).packText();
}

std::vector<uint8_t> measureBlockOf(const char* packText)
{
    TADCCfg cfg;
    // A nonzero result means the pack text was refused; throwing here keeps a refused text from
    // comparing as an empty block.
    if (cfg.setPackText(packText) != 0) throw std::invalid_argument("pack text refused");
    return cfg.packToBytes();
}

int measureRequestsOf(const std::vector<devsim::ReceivedRequest>& received, const char* packText)
{
    const std::vector<uint8_t> block = measureBlockOf(packText);
    int count = 0;
    for (const devsim::ReceivedRequest& r : received)
        count += r.block == block ? 1 : 0;
    return count;
}

}  // namespace workstation::testing
