#pragma once
// Builds, starts and stops the measurement run on an exchange worker, and is the one record of a
// run being on: from its start until its exchange has ended. Lives on the GUI thread.
#include <QObject>

#include <atomic>
#include <memory>

#include "core/calibration/cable_list.h"
#include "core/device/device_resources.h"
#include "core/measurement/measurement_inputs.h"
#include "core/measurement/measurement_run.h"
#include "core/measurement/measurement_view.h"
#include "core/measurement/run_record.h"
#include "core/runtime/worker_host.h"
#include "core/services/clock.h"

namespace workstation {

struct MeasurementControllerSetup {
    WorkerHost& workers;
    // Created once the libraries are bound, after the controller.
    const std::unique_ptr<DeviceResources>& device;
    std::atomic<bool>& deviceInitialized;
    const CableList& cables;
    const Clock& clock;
    MeasurementInputs& inputs;
    TrendSink* trend = nullptr;
    ResultsFileWriter* results = nullptr;
};

class MeasurementController : public QObject, public RunRecord {
    Q_OBJECT
public:
    explicit MeasurementController(const MeasurementControllerSetup& setup, QObject* parent = nullptr);

    bool running() const override { return run_ != nullptr; }
    // A run shown in view; refused without a device or while another exchange runs.
    bool start(MeasurementView& view);
    void requestStop();
    // The reference source changed: a run on reads it again.
    void referenceChanged();
    // Called when any exchange has ended; while a run is on no other can start, so it is the run's.
    void exchangeEnded();

signals:
    void runStarted();
    void runStopped();

private:
    MeasurementControllerSetup setup_;
    std::shared_ptr<MeasurementRun> run_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace workstation
