/*
 * The run under test drives RecordingMeasurementView through its start, status, selection, row and
 * stop calls, and reads ScriptedMeasurementInputs for link, channels, settings, ticks, parameters
 * and reference. Both keep every call in public fields that a test inspects once the run is over.
 * Each hook member is invoked only after its call has been recorded, so a hook sees the record
 * already including the call that fired it. RecordingResultsWriter answers saves with a preset
 * result. SteppingClock holds its readings behind a mutex so a worker thread and the test may both
 * read it.
 */
#pragma once
// A measurement view and model that record what a run shows and stores, with scripted ticks,
// parameters and reference in the model, and hooks that act at a given step (stop, untick, throw).
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "core/measurement/measurement_inputs.h"
#include "core/measurement/measurement_view.h"
#include "core/services/clock.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation::testing {

class RecordingMeasurementView : public MeasurementView {
public:
    QStringList statuses;
    std::vector<RowDisplay> rows;
    std::vector<std::pair<int, int>> selections;
    int started = 0;
    int stopped = 0;

    std::function<void()> onStarted;
    std::function<void(const RowDisplay&)> onRow;
    std::function<void(int row)> onSelect;

    void runStarted() override
    {
        ++started;
        if (onStarted) onStarted();
    }
    void showStatus(const QString& text) override { statuses.push_back(text); }
    void selectRow(int previous, int row) override
    {
        selections.emplace_back(previous, row);
        if (onSelect) onSelect(row);
    }
    void showRow(const RowDisplay& row) override
    {
        rows.push_back(row);
        if (onRow) onRow(row);
    }
    void runStopped() override { ++stopped; }

    // Filters the recorded displays down to one row, keeping the order in which they were shown;
    // the vector is empty when that row was never shown.
    std::vector<RowDisplay> rowsOf(int row) const
    {
        std::vector<RowDisplay> out;
        for (const RowDisplay& r : rows)
            if (r.row == row) out.push_back(r);
        return out;
    }
};

class ScriptedMeasurementInputs : public MeasurementInputs {
public:
    LinkSettings link{};
    std::array<ChannelSetup, kChannelCount> channels{};
    RunSettings settings{false, 0.0, false, {}, 1000};
    // Sized kChannelCount + 1 so rows can be indexed from 1 directly; index 0 is never used by a
    // row, and rowTicked uses at(), so a row beyond kChannelCount throws std::out_of_range.
    std::array<bool, kChannelCount + 1> ticked{};  // by row 1..16
    MeasurementParameters parameters_{};
    ReferenceSelection reference{};
    std::map<int, std::vector<ChannelFigures>> stored;  // by index 0..15
    std::map<int, std::pair<QString, QString>> storedRanges;
    int editorCommits = 0;
    int referenceReads = 0;
    std::function<void()> onCommit;
    std::function<void()> onReferenceRead;

    LinkSettings linkSettings() override { return link; }
    void commitThermometerEditor() override
    {
        ++editorCommits;
        if (onCommit) onCommit();
    }
    // at() throws for an index outside 0..kChannelCount-1 instead of reading past the array.
    ChannelSetup readChannel(int index) override { return channels.at(index); }
    void storeRange(int index, const QString& tmin, const QString& tmax) override
    {
        storedRanges[index] = {tmin, tmax};
    }
    RunSettings runSettings() override { return settings; }
    bool rowTicked(int row) override { return ticked.at(row); }
    MeasurementParameters parameters() override { return parameters_; }
    ReferenceSelection referenceSelection() override
    {
        ++referenceReads;
        // The selection is copied before the hook runs, so a hook that changes `reference` affects
        // only the next read, not the value returned now.
        const ReferenceSelection now = reference;
        if (onReferenceRead) onReferenceRead();
        return now;
    }
    // Each store appends, so storing twice for one index keeps both sets in call order.
    void storeFigures(int index, const ChannelFigures& figures) override { stored[index].push_back(figures); }
};

class RecordingResultsWriter : public ResultsFileWriter {
public:
    OpResult answer = OpResult::success();
    QStringList saved;

    OpResult save(const QString& fileName) override
    {
        saved.push_back(fileName);
        return answer;
    }
};

// Moves by a fixed step at every monotonic reading, while its wall time runs backwards, so that
// anything measured on the wall clock shows up at once.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(double stepSeconds) : step_(stepSeconds) {}
    QDateTime now() const override
    {
        std::lock_guard lock(mutex_);
        // Every reading is an hour earlier than the last: the first call gives 11:00, the second
        // 10:00, and so on.
        wall_ = wall_.addSecs(-3600);
        return wall_;
    }
    double monotonicSeconds() const override
    {
        std::lock_guard lock(mutex_);
        // Advanced before returning, so with a step of 0.5 the readings are 0.5, 1.0, 1.5 and
        // never 0.
        monotonic_ += step_;
        return monotonic_;
    }

private:
    const double step_;
    // Mutable together with the values below, so that the const readings can still advance the
    // state under the lock.
    mutable std::mutex mutex_;
    mutable QDateTime wall_ = QDateTime(QDate(2026, 12, 14), QTime(12, 0));
    mutable double monotonic_ = 0.0;
};

}  // namespace workstation::testing
