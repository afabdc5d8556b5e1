/*
 * Holds the measurement parameters, the fixed temperature and the chosen reference entry. Edit
 * methods round and clamp to what the editors can show and call the modified callback only when
 * the stored value really changes; load, prepareNewProject and setReferenceItems call the refresh
 * callback instead and never mark the project modified. The reference is an index into
 * referenceItems_, which the constructor and setReferenceItems never leave empty. Either callback
 * may be unset, in which case it is skipped.
 */
#include "core/measurement/measuring_model.h"

#include <algorithm>
#include <cmath>

#include "core/measurement/measurement_table.h"
#include "platform/text/float_format.h"

namespace workstation {

namespace {

constexpr int kFixedTemperatureDecimals = 5;

// The spin box shows three decimals; the model keeps what it shows.
long double driftInRange(long double perMinute)
{
    // With three decimals, 0.12345 scales to 123.45, rounds to 123 and comes back as 0.123 before
    // the clamp.
    const long double scale = std::pow(10.0L, MeasuringLimits::kDriftDecimals);
    const long double rounded = std::round(perMinute * scale) / scale;
    return std::clamp<long double>(rounded, MeasuringLimits::kMinDrift, MeasuringLimits::kMaxDrift);
}

// The edit shows five decimals; the model keeps what it shows, within the edit's range.
double fixedTemperatureInRange(double celsius)
{
    const double scale = std::pow(10.0, kFixedTemperatureDecimals);
    const double rounded = std::round(celsius * scale) / scale;
    return std::clamp(rounded, MeasuringLimits::kMinFixedTemperature, MeasuringLimits::kMaxFixedTemperature);
}

}  // namespace

MeasuringModel::MeasuringModel() : referenceItems_{MeasurementTable::kFixedReferenceItem}
{
}

void MeasuringModel::editDriftLimit(double perMinute)
{
    const long double limit = driftInRange(perMinute);
    // Comparing after rounding keeps an edit that the display cannot show from marking the project
    // modified.
    if (limit == parameters_.driftLimit) return;
    parameters_.driftLimit = limit;
    markModified();
}

void MeasuringModel::editWaitMinutes(int minutes)
{
    const int wait = std::clamp(minutes, MeasuringLimits::kMinWait, MeasuringLimits::kMaxWait);
    if (wait == parameters_.waitMinutes) return;
    parameters_.waitMinutes = wait;
    markModified();
}

void MeasuringModel::editAveraging(int samples)
{
    const int averaging = std::clamp(samples, MeasuringLimits::kMinAveraging, MeasuringLimits::kMaxAveraging);
    if (averaging == parameters_.averaging) return;
    parameters_.averaging = averaging;
    markModified();
}

void MeasuringModel::editAveragingOn(bool on)
{
    if (on == parameters_.averagingOn) return;
    parameters_.averagingOn = on;
    markModified();
}

QString MeasuringModel::fixedTemperatureText(double celsius)
{
    return QString::fromStdString(platform::text::formatFixed(celsius, 18, kFixedTemperatureDecimals));
}

void MeasuringModel::editFixedTemperature(double celsius)
{
    const double fixed = fixedTemperatureInRange(celsius);
    if (fixed == fixedTemperature_) return;
    fixedTemperature_ = fixed;
    markModified();
}

void MeasuringModel::chooseReference(int index)
{
    // Out-of-range indices and the index already chosen are ignored.
    if (index < 0 || index >= referenceItems_.size() || index == referenceIndex_) return;
    referenceIndex_ = index;
    markModified();
}

void MeasuringModel::prepareNewProject()
{
    // Drift, wait and averaging return to the defaults of a fresh MeasurementParameters;
    // averagingOn and the chosen reference stay as they were.
    const MeasurementParameters newProject;
    parameters_.driftLimit = newProject.driftLimit;
    parameters_.waitMinutes = newProject.waitMinutes;
    parameters_.averaging = newProject.averaging;
    fixedTemperature_ = kNewProjectFixedTemperature;
    refresh();
}

void MeasuringModel::setReferenceItems(const QStringList& items)
{
    // The choice is carried over by text, so it survives a reordered list; if its entry is gone,
    // selectEntry falls back to the first item.
    const QString chosen = referenceEntry();
    referenceItems_ = items.isEmpty() ? QStringList{MeasurementTable::kFixedReferenceItem} : items;
    selectEntry(chosen);
    refresh();
}

void MeasuringModel::load(const MeasurementParameters& parameters, const QString& referenceEntry,
                          double fixedTemperature)
{
    // Loaded values pass through the same rounding and clamps as edits, so a file cannot set a
    // value the editors could not.
    parameters_.driftLimit = driftInRange(parameters.driftLimit);
    parameters_.waitMinutes = std::clamp(parameters.waitMinutes, MeasuringLimits::kMinWait, MeasuringLimits::kMaxWait);
    parameters_.averaging =
        std::clamp(parameters.averaging, MeasuringLimits::kMinAveraging, MeasuringLimits::kMaxAveraging);
    parameters_.averagingOn = parameters.averagingOn;
    fixedTemperature_ = fixedTemperatureInRange(fixedTemperature);
    selectEntry(referenceEntry);
    refresh();
}

void MeasuringModel::selectEntry(const QString& entry)
{
    // indexOf gives -1 for a missing entry, which max turns into 0, the first item.
    referenceIndex_ = std::max(0, static_cast<int>(referenceItems_.indexOf(entry)));
}

void MeasuringModel::markModified()
{
    if (modified_) modified_();
}

void MeasuringModel::refresh()
{
    if (refresh_) refresh_();
}

}  // namespace workstation
