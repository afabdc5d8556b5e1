#pragma once
// One ADC configuration: up to six measuring steps that the device runs for one measurement.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::adc {

// The fourteen byte fields of a step, in the order of the exports and of the dialog's rows.
enum class StepField : uint8_t {
    UnsetADC,
    AutoCalibrationADC,
    UnsetFilter,
    InputBuffer,
    StateCurrent,
    GainFactor,
    FilterFrequency,
    MeasureChannel,
    SupportingResistor,
    ValuePolarityCurrent,
    VoltageChannel,
    PauseBeforeMeasure,
    AmountMeasurements,
    AmountAverage,
};

class TADCCfg {
public:
    static constexpr int kStepCount = 6;
    static constexpr int kFieldCount = 14;
    static constexpr int kBytesPerStep = 9;
    // Binary pack of all six steps: count byte, six steps, two checksum bytes.
    static constexpr std::size_t kMaxPackSize = 3 + kBytesPerStep * kStepCount;
    // An item of this value in a setter keeps the step's current value.
    static constexpr uint8_t kKeepMarker = 255;

    using Step = std::array<uint8_t, kFieldCount>;

    // All six steps used, every field 0 except the pause and both counts, which are 1.
    TADCCfg();

    int usedStepCount() const;
    bool stepUsed(int step) const { return useMeasureStep_.at(step) != 0; }
    uint8_t field(int step, StepField f) const { return steps_.at(step)[index(f)]; }
    uint8_t amountAverage(int step) const { return field(step, StepField::AmountAverage); }

    // Per-field setters and getters; one item per step from step 0, at most six items.
    // Setters keep each field inside its range; 0 or VESK_ERR_BAD_ARGUMENT (-102).
    int32_t setUseMeasureStep(std::span<const uint8_t> items);
    int32_t getUseMeasureStep(std::span<uint8_t> items) const;
    int32_t setField(StepField f, std::span<const uint8_t> items);
    int32_t getField(StepField f, std::span<uint8_t> items) const;

    // Direct writes without range checks: the dialog stores what its grid holds.
    void storeField(int step, StepField f, uint8_t value) { steps_.at(step)[index(f)] = value; }
    void storeUseMeasureStep(int step, bool used) { useMeasureStep_.at(step) = used ? 1 : 0; }

    // The bytes sent behind a measure request: used-step count, nine bytes per used step in
    // step order, 16-bit sum of all bytes before it (low byte first). 3 + 9n bytes.
    std::vector<uint8_t> packToBytes() const;
    // Exactly 3 + 9n bytes for n used steps; 0, -102 or -103 (bad checksum). All or nothing.
    int32_t unpackFromBytes(std::span<const uint8_t> bytes);

    // "|" then 64 numbers each followed by "|": six step-used flags, used-step count, and the
    // binary pack of all six steps. At most 241 characters.
    std::string packText() const;
    // Reads a pack text; a token "255" keeps the current value at its place. 0, -102 or -103.
    // Each field must lie in its setter's range (the counts may also be 0, as the dialog's reset
    // leaves them), so no field can hold 255, which the text could not tell from the keep marker.
    // All or nothing: a refused text leaves the configuration as it was.
    int32_t setPackText(std::string_view text);

    friend bool operator==(const TADCCfg&, const TADCCfg&) = default;

private:
    static constexpr std::size_t index(StepField f) { return static_cast<std::size_t>(f); }
    bool fieldsInTextRange() const;

    std::array<Step, kStepCount> steps_{};
    std::array<uint8_t, kStepCount> useMeasureStep_{};
};

}  // namespace vesk::adc
