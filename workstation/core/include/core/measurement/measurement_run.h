#pragma once
// One measurement run: the device is linked, initialised once per program run and corrected for
// its internal temperature; then every ticked row of the measurement table is measured in turn
// until a stop request or a failure; every run that measured ends with the closing measurement.
// The body runs on a worker started by WorkerHost::startExchange; it reaches the windows and the
// model only through synchronised calls.
#include <QString>

#include <array>
#include <atomic>
#include <vector>

#include "core/calibration/cable_list.h"
#include "core/device/measuring_device.h"
#include "core/measurement/measurement_inputs.h"
#include "core/measurement/measurement_view.h"
#include "core/measurement/reference_tracker.h"
#include "core/measurement/sample_window.h"
#include "core/runtime/worker_host.h"
#include "core/services/clock.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

struct MeasurementRunSetup {
    MeasuringDevice device;
    std::atomic<bool>& deviceInitialized;
    const CableList& cables;  // read when the run prepares, on its worker
    const Clock& clock;
    MeasurementView& view;
    MeasurementInputs& inputs;
    TrendSink* trend = nullptr;
    ResultsFileWriter* results = nullptr;
};

namespace run_texts {
extern const QString kPreparing;  // "Идет подготовка к измерению..."
extern const QString kMeasuring;  // "Идет измерение"
extern const QString kFinishing;  // "Завершение измерения..."
extern const QString kFinished;   // "Измерение завершено"
extern const QString kBroken;     // "Измерение прервано, ошибка: "
}  // namespace run_texts

class MeasurementRun {
public:
    explicit MeasurementRun(const MeasurementRunSetup& setup);

    // The worker's body.
    void run(Worker& worker);
    // The reference source changed; read it again before the next row. Any thread.
    void referenceChanged() { referenceChanged_.store(true); }

private:
    void prepare();
    void prepareChannels();
    struct RowPlan {
        bool ticked = false;
        MeasurementParameters parameters;
    };

    void loop();
    RowPlan planRow();
    void applyIntervals();
    // On the GUI thread, inside planRow's synchronised call.
    void resetReference();
    // Inside planRow's synchronised call too.
    void fillEmptyRange(int index);
    void measureRow(const MeasurementParameters& parameters);
    long double temperatureOfMean(const MeasuringMode& mode, long double mean, const ChannelSetup& channel);
    void showRow(const RowDisplay& display);
    void endOfPass(bool measured);
    void saveResults();
    void finish(const QString& closingText);

    // Every device call's result passes here: a failure ends the run with its code.
    void check(int32_t code);
    template <class T>
    void check(const DeviceResult<T>& result)
    {
        check(result.code);
    }
    void checkStop() const;
    void sync(const std::function<void()>& fn) const;
    double now() const { return clock_.monotonicSeconds(); }
    long double shuntOf(const QString& cable) const;

    const MeasuringDevice device_;
    std::atomic<bool>& deviceInitialized_;
    const CableList& cableList_;
    const Clock& clock_;
    MeasurementView& view_;
    MeasurementInputs& inputs_;
    TrendSink* trend_;
    ResultsFileWriter* results_;

    std::atomic<bool> referenceChanged_{false};
    Worker* worker_ = nullptr;
    ReferenceTracker tracker_;
    std::vector<StoredCable> cables_;
    std::array<ChannelSetup, kChannelCount> channels_;
    std::array<SampleWindow, kChannelCount> windows_;
    RunSettings settings_;
    int row_ = 1;
    int previousRow_ = 0;
    double startTime_ = 0.0;
    double lastCorrection_ = 0.0;
    double lastSave_ = 0.0;
    bool didMeasure_ = false;
    int32_t lastResult_ = 0;
};

}  // namespace workstation
