#pragma once
// The routines of the three calibration dialogs that talk to the device: the calibration run,
// the reading of the stored values and the writing of one. They run on a worker; everything they
// show goes to the dialog's view in synchronised calls, and what they need of the dialog they take
// as one snapshot in one such call.
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

#include "core/calibration/calibration_adc.h"
#include "core/calibration/calibration_kind.h"
#include "core/device/measuring_device.h"
#include "core/settings/link_settings.h"

namespace workstation {

class Worker;

// The dialog's inputs of one run.
struct CalibrationInputs {
    int item = 0;              // the chosen resistor or voltage (cables: unused)
    double reference = 0;      // the exemplary value (cables: unused)
    int average = 1;           // N
    CalibrationAdcFields adc;  // cables: adc.resistor is the reference resistor
    LinkSettings link;
};

// What the routines show; every call comes on the GUI thread.
class CalibrationView {
public:
    virtual ~CalibrationView() = default;
    virtual CalibrationInputs calibrationInputs() const = 0;
    virtual void showStatus(const QString& text) = 0;
    virtual void showProgress(int percent) = 0;
    // The result of a successful run (btnWrite enabled), or nullopt for every other end.
    virtual void showResult(std::optional<double> result) = 0;
    // A device value in its grid row; nullopt empties the cell.
    virtual void showRowValue(int row, std::optional<double> value) = 0;
};

// The measurement that leaves the device safe after a run that measured.
using ClosingMeasurement = void (*)(const MeasuringDevice&);

struct CalibrationDevice {
    MeasuringDevice device;
    AdcConfigRef config;  // the dialog's calibration configuration
    std::atomic<bool>& deviceInitialized;
    ClosingMeasurement closing;
};

// An exemplary value or a value to write: a finite number above 0.
bool isCalibrationValue(double value);

// The progress bar's full mark.
inline constexpr int kFullProgress = 100;

// The progress after done of count measurements: each adds 100 / count rounded to a whole percent
// (halves to even), held at the full mark: six steps of 17 would pass it, and a bar ignores a value
// beyond its maximum.
int calibrationProgress(int done, int count);

class CalibrationEngine {
public:
    CalibrationEngine(CalibrationKind kind, CalibrationDevice device, CalibrationView& view);

    // The run; it ends early at worker's own stop request (a stop asked of an earlier run cannot
    // reach it). True when it showed a result.
    bool run(const Worker& worker);
    // Every stored value of the kind into its row, in ascending order, up to the first failure.
    int32_t readDeviceValues(const LinkSettings& link);
    // value into the item's parameter with the date dayCount. After any write the parameter table
    // must be read again; after a failed one the device may hold either value, so the row shows
    // what a read-back finds (empty when that fails too).
    int32_t writeDeviceValue(const LinkSettings& link, int item, double value, double dayCount);

private:
    struct RunEnd;
    RunEnd measure(const Worker& worker, const CalibrationInputs& inputs, bool& measured);
    // Each stored value into its row, up to the first failure.
    DeviceStatus readRows(const LinkSettings& link) const;
    std::optional<double> readBack(uint8_t index) const;
    void show(const std::function<void()>& fn) const;
    void status(const QString& text) const;

    CalibrationKind kind_;
    CalibrationDevice device_;
    CalibrationView& view_;
};

}  // namespace workstation
