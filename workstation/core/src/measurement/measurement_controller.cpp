/*
 * Starts a measurement run on a worker thread and holds the run and its worker until
 * exchangeEnded, forwarding stop requests and reference changes to them. runStarted and runStopped
 * bracket each run.
 */
#include "core/measurement/measurement_controller.h"

namespace workstation {

MeasurementController::MeasurementController(const MeasurementControllerSetup& setup, QObject* parent)
    : QObject(parent), setup_(setup)
{
}

bool MeasurementController::start(MeasurementView& view)
{
    if (running() || !setup_.device) return false;
    // The lambda shares ownership of the run, so resetting run_ alone does not destroy it.
    auto run = std::make_shared<MeasurementRun>(
        MeasurementRunSetup{setup_.device->measuringDevice(), setup_.deviceInitialized, setup_.cables, setup_.clock,
                            view, setup_.inputs, setup_.trend, setup_.results});
    worker_ = setup_.workers.startExchange(QStringLiteral("ThreadIzm"), [run](Worker& w) { run->run(w); });
    if (!worker_) return false;
    run_ = std::move(run);
    emit runStarted();
    return true;
}

void MeasurementController::requestStop()
{
    if (worker_) worker_->requestStop();
}

void MeasurementController::referenceChanged()
{
    if (run_) run_->referenceChanged();
}

void MeasurementController::exchangeEnded()
{
    // A repeated call finds no run and emits nothing.
    if (!run_) return;
    run_.reset();
    worker_.reset();
    emit runStopped();
}

}  // namespace workstation
