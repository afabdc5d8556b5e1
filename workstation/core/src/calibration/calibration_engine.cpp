/*
 * Runs one calibration measurement on a worker thread, and reads or writes the calibration
 * parameters of its kind. Every view call goes through show() to GuiInvoker::call, and values
 * carried between steps are rounded to the device's real by held(). run() takes the inputs from
 * the view; measure() sets up the device and averages the measured terms. For every kind but
 * cable, measure() then corrects the mean for the internal temperature. Writing a parameter clears
 * the shared deviceInitialized flag.
 */
#include "core/calibration/calibration_engine.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/gui_invoker.h"
#include "core/runtime/worker_host.h"
#include "protocol/real6.h"

namespace workstation {

namespace {

// Values a run keeps between steps are held as the device's reals.
long double held(long double value)
{
    // A value the device's real cannot hold is kept unrounded.
    return vesk::device::roundedToReal6(value).value_or(value);
}

QString codeText(const QString& head, int32_t code)
{
    return head + QString::number(code) + calibration_texts::kCodeTail;
}

}  // namespace

struct CalibrationEngine::RunEnd {
    QString text;
    std::optional<double> result;
};

// A reference value, a result or a written parameter of 0 or less would scale every later
// measurement of the device by nonsense, so none is used or sent.
bool isCalibrationValue(double value)
{
    return std::isfinite(value) && value > 0;
}

int calibrationProgress(int done, int count)
{
    // count must be at least 1, which measure() ensures. Each step adds the same rounded share, so
    // the total may stop short of kFullProgress; the cap stops rounding up from passing it.
    const long double step = held(static_cast<long double>(kFullProgress) / count);
    return std::min(kFullProgress, done * static_cast<int>(std::nearbyint(step)));
}

CalibrationEngine::CalibrationEngine(CalibrationKind kind, CalibrationDevice device, CalibrationView& view)
    : kind_(kind), device_(device), view_(view)
{
}

void CalibrationEngine::show(const std::function<void()>& fn) const
{
    GuiInvoker::call(fn);
}

void CalibrationEngine::status(const QString& text) const
{
    show([this, &text] { view_.showStatus(text); });
}

bool CalibrationEngine::run(const Worker& worker)
{
    CalibrationInputs inputs;
    show([&] {
        view_.showStatus(calibration_texts::kPreparing);
        inputs = view_.calibrationInputs();
    });
    bool measured = false;
    const RunEnd end = measure(worker, inputs, measured);
    // The closing measurement runs once a measurement was begun, even if it then failed.
    if (measured) device_.closing(device_.device);
    show([&] {
        view_.showResult(end.result);
        view_.showStatus(end.text);
        view_.showProgress(0);
    });
    // True only when a result was produced; progress is reset either way.
    return end.result.has_value();
}

CalibrationEngine::RunEnd CalibrationEngine::measure(const Worker& worker, const CalibrationInputs& inputs,
                                                     bool& measured)
{
    const MeasuringDevice& device = device_.device;
    const auto failed = [](int32_t code) { return RunEnd{codeText(calibration_texts::kStoppedError, code), {}}; };
    const RunEnd stopped{calibration_texts::kStoppedByUser, {}};

    const bool cable = kind_ == CalibrationKind::Cable;
    // Checked before any device call, so a bad typed reference leaves the device untouched; a
    // cable run uses no typed reference.
    if (!cable && !isCalibrationValue(inputs.reference)) return {calibrationTexts(kind_).badReference, {}};
    if (const DeviceStatus linked = device.applyLink(inputs.link); !linked.ok()) return failed(linked.code);
    if (const DeviceStatus ready = device.initializeOnce(device_.deviceInitialized); !ready.ok())
        return failed(ready.code);
    if (const DeviceStatus set = applyCalibrationAdc(device_.config, kind_, inputs.adc); !set.ok())
        return failed(set.code);
    if (const DeviceStatus corrected = device.correct(); !corrected.ok()) return failed(corrected.code);

    long double reference = held(inputs.reference);
    long double temperature = 20;
    long double coefficient = 0;
    if (cable) {
        const DeviceResult<long double> resistor = device.correctedParameter(static_cast<uint8_t>(inputs.adc.resistor));
        if (!resistor.ok()) return failed(resistor.code);
        // For a cable, the reference is the device's corrected value of the chosen supporting
        // resistor.
        reference = resistor.value;
    } else {
        const DeviceResult<long double> inside = device.internalTemperature();
        if (!inside.ok()) return failed(inside.code);
        temperature = inside.value;
        const DeviceResult<long double> stored = device.parameter(coefficientParameter(kind_, inputs.item));
        if (!stored.ok()) return failed(stored.code);
        coefficient = stored.value;
    }

    const int count = std::max(1, inputs.average);
    long double sum = 0;
    status(calibrationTexts(kind_).runningStatus);
    for (int i = 0; i < count; ++i) {
        if (worker.stopRequested()) return stopped;
        // Set before the call, so a measurement failing midway still gets the closing measurement.
        measured = true;
        const DeviceResult<AdcStepValues> steps = device.measure(device_.config.handle());
        if (!steps.ok()) return failed(steps.code);
        const std::optional<long double> term = calibrationTerm(kind_, reference, steps.value);
        if (!term) return {calibration_texts::kDivisionByZero, {}};
        sum = held(sum + *term);
        show([this, progress = calibrationProgress(i + 1, count)] { view_.showProgress(progress); });
        // Checking again after the measurement means a stop during the last one still discards the
        // result.
        if (worker.stopRequested()) return stopped;
    }
    const long double mean = held(sum / count);
    // Corrected to a temperature of 20: mean 100.5 at 25 with coefficient 0.1 gives 100.5 - 5 ×
    // 0.1 = 100.0.
    const long double result = cable ? mean : held(mean - (temperature - 20) * coefficient);
    if (!isCalibrationValue(static_cast<double>(result))) return {calibration_texts::kBadResult, {}};
    return {calibration_texts::kSucceeded, static_cast<double>(result)};
}

int32_t CalibrationEngine::readDeviceValues(const LinkSettings& link)
{
    status(calibration_texts::kReading);
    const DeviceStatus read = readRows(link);
    status(read.ok() ? calibration_texts::kReadDone : codeText(calibration_texts::kReadFailed, read.code));
    return read.code;
}

DeviceStatus CalibrationEngine::readRows(const LinkSettings& link) const
{
    const MeasuringDevice& device = device_.device;
    if (const DeviceStatus linked = device.applyLink(link); !linked.ok()) return linked;
    const std::vector<uint8_t> parameters = deviceParameters(kind_);
    // Rows follow deviceParameters(kind_); the first failed read ends the pass, and the rows
    // already shown stay.
    for (size_t row = 0; row < parameters.size(); ++row) {
        const DeviceResult<DeviceParameter> read = device.readParameter(parameters[row]);
        if (!read.ok()) return {read.code};
        const auto value = static_cast<double>(read.value.value);
        show([this, row, value] { view_.showRowValue(static_cast<int>(row), value); });
    }
    return {};
}

std::optional<double> CalibrationEngine::readBack(uint8_t index) const
{
    const DeviceResult<DeviceParameter> back = device_.device.readParameter(index);
    if (!back.ok()) return std::nullopt;
    return static_cast<double>(back.value.value);
}

int32_t CalibrationEngine::writeDeviceValue(const LinkSettings& link, int item, double value, double dayCount)
{
    constexpr int32_t kRefused = -1;
    status(calibration_texts::kWriting);
    // The device keeps the value as its real holds it; that is what the row shows.
    const std::optional<long double> stored = vesk::device::roundedToReal6(value);
    // Checked before linking, so a refused value never reaches the device and gives -1 rather than
    // a device code.
    if (!isCalibrationValue(value) || !stored) {
        status(calibration_texts::kWriteBadValue);
        return kRefused;
    }
    if (const DeviceStatus linked = device_.device.applyLink(link); !linked.ok()) {
        status(codeText(calibration_texts::kWriteFailed, linked.code));
        return linked.code;
    }
    const uint8_t index = deviceParameter(kind_, item);
    const int32_t code = device_.device.writeParameter(index, {dayCount, *stored}).code;
    // Cleared whatever the outcome, so the next run initializes the device again.
    device_.deviceInitialized.store(false);
    const std::optional<double> shown =
        code == kDeviceOk ? std::optional<double>(static_cast<double>(*stored)) : readBack(index);
    show([this, item, shown, code] {
        view_.showRowValue(item, shown);
        view_.showStatus(code == kDeviceOk ? calibration_texts::kWritten
                                           : codeText(calibration_texts::kWriteFailed, code));
    });
    return code;
}

}  // namespace workstation
