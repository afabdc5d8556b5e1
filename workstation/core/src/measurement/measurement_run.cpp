/*
 * Measures the ticked channel rows one at a time on a worker thread, cycling row_ from 1 to
 * kChannelCount. Every read from or write to the windows goes through sync, which runs it on the
 * main thread. run calls prepare and then loop. Besides loop ending on a stop, an exception
 * (RunEnded or any other) can leave them, and finish always follows with the closing text. The
 * settings, the reference tracker and the per-channel sample windows are shared by these steps;
 * referenceChanged_ is the flag set from outside the worker.
 */
#include "core/measurement/measurement_run.h"

#include <chrono>
#include <exception>
#include <thread>

#include "core/channels/channel_number.h"
#include "core/channels/range_limit.h"
#include "core/device/calculations.h"
#include "core/runtime/exception_reason.h"
#include "core/runtime/gui_invoker.h"
#include "core/text/text_helpers.h"

namespace workstation {

namespace run_texts {
const QString kPreparing = QStringLiteral("Идет подготовка к измерению...");
const QString kMeasuring = QStringLiteral("Идет измерение");
const QString kFinishing = QStringLiteral("Завершение измерения...");
const QString kFinished = QStringLiteral("Измерение завершено");
const QString kBroken = QStringLiteral("Измерение прервано, ошибка: ");
}  // namespace run_texts

namespace {

// Leaves the run for its end step with the closing text.
struct RunEnded {
    QString closingText;
};

// brokenBy("5") gives "Измерение прервано, ошибка: 5".
RunEnded brokenBy(const QString& reason)
{
    return {run_texts::kBroken + reason};
}

// With no row ticked nothing paces the loop; a stop cuts the pause short.
constexpr auto kEmptyPassPause = std::chrono::milliseconds(100);
constexpr auto kStopPoll = std::chrono::milliseconds(5);

// A range text the operator typed; empty or unreadable gives the default.
long double rangeOf(const QString& text, long double def)
{
    return range_limit::valueOf(text).value_or(def);
}

// Times are taken as seconds: from 30 to 150 gives 2 minutes.
double minutesBetween(double from, double to)
{
    return (to - from) / 60.0;
}

ChannelFigures figuresOf(const RowDisplay& row)
{
    return {.measured = true,
            .value = row.value,
            .temperature = row.temperature,
            .deviation = row.deviation,
            .drift = row.drift,
            .refTemperature = row.reference,
            .ready = row.settled};
}

}  // namespace

MeasurementRun::MeasurementRun(const MeasurementRunSetup& setup)
    : device_(setup.device),
      deviceInitialized_(setup.deviceInitialized),
      cableList_(setup.cables),
      clock_(setup.clock),
      view_(setup.view),
      inputs_(setup.inputs),
      trend_(setup.trend),
      results_(setup.results)
{
}

void MeasurementRun::run(Worker& worker)
{
    // Kept for the stop checks in loop, checkStop and showRow; the default text stands when loop
    // ends on a stop request.
    worker_ = &worker;
    QString closingText = run_texts::kFinished;
    try {
        sync([this] {
            view_.runStarted();
            view_.showStatus(run_texts::kPreparing);
            if (trend_) trend_->clear();
        });
        prepare();
        loop();
    } catch (const RunEnded& end) {
        closingText = end.closingText;
    } catch (const std::exception& e) {
        closingText = brokenBy(exceptionReason(e)).closingText;
    } catch (...) {
        closingText = brokenBy(QStringLiteral("неизвестная ошибка")).closingText;
    }
    finish(closingText);
}

// The order matters. The link is applied before initialization, the thermometer editor is
// committed before the channels are read, and the correction sets lastCorrection_ so
// applyIntervals counts the interval from it.
void MeasurementRun::prepare()
{
    LinkSettings link;
    sync([&] { link = inputs_.linkSettings(); });
    check(device_.applyLink(link));
    checkStop();
    // The shared flag makes a later run skip initialization once one has succeeded.
    check(device_.initializeOnce(deviceInitialized_));
    checkStop();
    sync([this] { inputs_.commitThermometerEditor(); });

    // This is a snapshot: cables changed during the run are not seen by shuntOf.
    cables_ = cableList_.stored();

    check(device_.correct());
    checkStop();
    lastCorrection_ = now();
    prepareChannels();

    row_ = 1;
    previousRow_ = 0;
    // Set so that the first planRow resets the reference tracker.
    referenceChanged_.store(true);
    startTime_ = lastSave_ = now();
    sync([this] { view_.showStatus(run_texts::kMeasuring); });
}

void MeasurementRun::prepareChannels()
{
    for (int i = 0; i < kChannelCount; ++i) {
        // Each channel is read in its own main-thread call; prepareAdc then runs on the worker.
        sync([this, i] { channels_[i] = inputs_.readChannel(i); });
        windows_[i] = SampleWindow();
        if (channels_[i].prepareAdc) check(channels_[i].prepareAdc());
        checkStop();
    }
}

void MeasurementRun::loop()
{
    bool measuredThisPass = false;
    // Stop is tested between rows; within a row, only applyIntervals and showRow look at it.
    while (!worker_->stopRequested()) {
        const RowPlan plan = planRow();
        applyIntervals();
        if (plan.ticked) {
            previousRow_ = row_;
            measureRow(plan.parameters);
            measuredThisPass = true;
        } else if (tracker_.tracksChannel(row_)) {
            tracker_.forgetSamples();
        }
        if (++row_ > kChannelCount) {
            row_ = 1;
            endOfPass(measuredThisPass);
            measuredThisPass = false;
        }
    }
}

// Everything the row needs from the windows in one synchronised call: the settings, a reference
// source that changed (the flag taken before the reset, so a change made meanwhile is kept), the
// row's tick and the measurement parameters.
MeasurementRun::RowPlan MeasurementRun::planRow()
{
    RowPlan plan;
    sync([&] {
        settings_ = inputs_.runSettings();
        // resetReference runs before rowTicked is read, because it may move row_ to the reference
        // channel.
        if (referenceChanged_.exchange(false)) resetReference();
        plan.ticked = inputs_.rowTicked(row_);
        if (!plan.ticked) return;
        view_.selectRow(previousRow_, row_);
        plan.parameters = inputs_.parameters();
        // This runs inside the main-thread call, so fillEmptyRange may store into the windows
        // directly.
        fillEmptyRange(channelIndex(row_));
    });
    return plan;
}

// Only the channel about to be measured: the others are not the run's to change.
void MeasurementRun::fillEmptyRange(int index)
{
    ChannelSetup& channel = channels_[index];
    const bool noTmin = range_limit::isEmpty(channel.tmin);
    const bool noTmax = range_limit::isEmpty(channel.tmax);
    // Example: an empty tmin with tmax "5" gives tmin "0", written to the run's copy and stored
    // back, while tmax stays "5".
    if (!noTmin && !noTmax) return;
    if (noTmin) channel.tmin = QStringLiteral("0");
    if (noTmax) channel.tmax = QStringLiteral("1");
    inputs_.storeRange(index, channel.tmin, channel.tmax);
}

void MeasurementRun::applyIntervals()
{
    if (settings_.saveEvery && minutesBetween(lastSave_, now()) >= settings_.saveEveryMinutes &&
        !deleteSpaces(settings_.resultsFile).isEmpty()) {
        saveResults();
        lastSave_ = now();
    }
    // A correctionMinutes of zero or less corrects before every row.
    if (minutesBetween(lastCorrection_, now()) >= settings_.correctionMinutes) {
        check(device_.correct());
        lastCorrection_ = now();
        checkStop();
    }
}

void MeasurementRun::resetReference()
{
    const ReferenceSelection selection = inputs_.referenceSelection();
    tracker_.reset(selection.channel, fixedTemperatureOf(selection.fixedText), now());
    // A channel source moves row_ to that channel so it is measured next; a fixed source leaves
    // row_ as it is.
    if (tracker_.source() != ReferenceTracker::kFixed) row_ = tracker_.source();
}

void MeasurementRun::measureRow(const MeasurementParameters& parameters)
{
    const ChannelSetup& channel = channels_[channelIndex(row_)];
    const std::optional<MeasuringMode> mode = measuringModeOf(channel.sensor);
    // A sensor with no mode ends the run, reporting lastResult_, the last code recorded.
    if (!mode) throw brokenBy(QString::number(lastResult_));
    const DeviceResult<MeasuredValue> measured =
        device_.measureValue(channel.adcCfg, {.mode = mode->mode,
                                              .code = mode->code,
                                              .lo = rangeOf(channel.tmin, 0.0L),
                                              .hi = rangeOf(channel.tmax, 1.0L),
                                              .shunt = shuntOf(channel.cable),
                                              .coefficients = mode->coefficients});
    // Set before check, so a failed measurement still gets the closing measurement in finish.
    didMeasure_ = true;
    check(measured);
    const double time = now();

    RowDisplay display{.row = row_,
                       .raw = measured.value.raw,
                       .temperature = measured.value.temperature,
                       .minutes = minutesBetween(startTime_, time)};
    display.value = display.raw;
    const WindowStep step =
        windows_[channelIndex(row_)].add({display.raw, display.temperature, time}, parameters.averaging,
                                         {parameters.driftLimit, parameters.waitMinutes});
    display.drift = step.drift;
    display.settled = step.settled;
    // Averaging replaces raw only once the window is full, averaging is on and raw holds a value;
    // the temperature is then recomputed from the mean.
    if (step.full && parameters.averagingOn && !isNoValue(display.raw)) {
        display.value = step.mean;
        display.temperature = isNoValue(step.mean) ? kNoValue : temperatureOfMean(*mode, step.mean, channel);
    }

    display.isReference = tracker_.tracksChannel(row_);
    // Only the tracked channel adds its own sample; the reference is then taken at this row's
    // temperature and time.
    if (display.isReference) tracker_.addSample(display.temperature, time);
    const Reference reference = tracker_.reference(display.temperature, time);
    display.reference = reference.temperature;
    display.deviation = reference.deviation;
    showRow(display);
}

long double MeasurementRun::temperatureOfMean(const MeasuringMode& mode, long double mean, const ChannelSetup& channel)
{
    // A voltage mean is returned as it is; current modes map over the channel range, and other
    // modes over 0 to 1.
    if (mode.mode == SensorVoltage) return mean;
    const bool scaled = mode.mode == SensorCurrent || mode.mode == kModeReferenceCurrent;
    const long double lo = scaled ? rangeOf(channel.tmin, 0.0L) : 0.0L;
    const long double hi = scaled ? rangeOf(channel.tmax, 1.0L) : 1.0L;
    const DeviceResult<long double> temperature =
        directTemperature(device_.library(), mode.code, mean, lo, hi, mode.coefficients);
    // Kept in lastResult_ like the device codes; a failure gives kNoValue rather than ending the
    // run.
    lastResult_ = temperature.code;
    return temperature.ok() ? temperature.value : kNoValue;
}

void MeasurementRun::showRow(const RowDisplay& display)
{
    sync([this, &display] {
        // If the row was unticked or a stop was requested during the measurement, the windows are
        // left unchanged.
        if (!inputs_.rowTicked(display.row) || worker_->stopRequested()) return;
        inputs_.storeFigures(channelIndex(display.row), figuresOf(display));
        view_.showRow(display);
        if (trend_) trend_->addRow(display);
        // With a fixed reference, a sample is added for each shown row, read from the current
        // fixed text.
        if (tracker_.source() == ReferenceTracker::kFixed)
            tracker_.addSample(fixedTemperatureOf(inputs_.referenceSelection().fixedText), now());
    });
}

void MeasurementRun::endOfPass(bool measured)
{
    if (measured) {
        if (settings_.saveContinuously && !deleteSpaces(settings_.resultsFile).isEmpty()) {
            saveResults();
            lastSave_ = now();
        }
        return;
    }
    for (auto waited = std::chrono::milliseconds(0); waited < kEmptyPassPause && !worker_->stopRequested();
         waited += kStopPoll)
        std::this_thread::sleep_for(kStopPoll);
}

void MeasurementRun::saveResults()
{
    // A save failure is shown in the status line and the run goes on.
    if (!results_) return;
    sync([this] {
        const OpResult saved = results_->save(settings_.resultsFile);
        if (!saved) view_.showStatus(saved.error);
    });
}

void MeasurementRun::finish(const QString& closingText)
{
    // Every step runs whatever the one before it did: the device is left safe and the windows idle.
    if (didMeasure_) {
        // Uses call rather than sync, so a failing window call cannot throw out of finish.
        GuiInvoker::call([this] { view_.showStatus(run_texts::kFinishing); });
        device_.closingMeasurement();
    }
    GuiInvoker::call([this, &closingText] {
        view_.showStatus(closingText);
        view_.runStopped();
    });
}

void MeasurementRun::check(int32_t code)
{
    // Recorded even on success, so lastResult_ holds the latest checked or computed code.
    lastResult_ = code;
    if (code != kDeviceOk) throw brokenBy(QString::number(code));
}

void MeasurementRun::checkStop() const
{
    if (worker_->stopRequested()) throw RunEnded{run_texts::kFinished};
}

void MeasurementRun::sync(const std::function<void()>& fn) const
{
    // An exception inside fn becomes a broken run carrying its message.
    if (const OpResult done = GuiInvoker::call(fn); !done) throw brokenBy(done.error);
}

long double MeasurementRun::shuntOf(const QString& cable) const
{
    for (const StoredCable& c : cables_) {
        // The first cable whose number matches, ignoring case, gives the shunt; no match gives 0.
        if (c.number.compare(cable, Qt::CaseInsensitive) == 0) return c.ohm;
    }
    return 0.0L;
}

}  // namespace workstation
