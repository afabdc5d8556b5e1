/*
 * Starts worker threads, keeps them in a list guarded by workersMutex_, and joins them once they
 * finish. An exchange worker is exclusive: exchangeActive_ lets only one run at a time, and when
 * it ends the flag is cleared and the exchange-ended handler is called on the GUI thread. Each
 * thread stores its failure message under its worker's mutex, marks itself finished, and then
 * posts an empty call to wake the GUI thread. Finished workers are joined when the next one
 * launches, or by waitFor and waitForAll, which keep serving GUI events while they wait so that a
 * worker's blocking GUI call cannot deadlock.
 */
#include "core/runtime/worker_host.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

#include "core/runtime/gui_invoker.h"

namespace workstation {

namespace {

// A worker that ends posts an empty call so that a GUI thread waiting for events wakes up.
void wakeGuiThread()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [] {}, Qt::QueuedConnection);
    }
}

}  // namespace

QString Worker::failure() const
{
    std::lock_guard lock(failureMutex_);
    return failure_;
}

WorkerHost::~WorkerHost()
{
    waitForAll();
}

std::shared_ptr<Worker> WorkerHost::start(const QString& name, Body body)
{
    return launch(name, std::move(body), false);
}

std::shared_ptr<Worker> WorkerHost::startExchange(const QString& name, Body body)
{
    bool idle = false;
    // compare_exchange_strong sets the flag only if it was false, so a second exchange started
    // while one runs returns nullptr and no thread is created.
    if (!exchangeActive_.compare_exchange_strong(idle, true)) return nullptr;
    return launch(name, std::move(body), true);
}

void WorkerHost::setExchangeEndedHandler(std::function<void()> handler)
{
    exchangeEnded_ = std::move(handler);
}

std::shared_ptr<Worker> WorkerHost::launch(const QString& name, Body body, bool exchange)
{
    // Joining finished workers at each launch keeps the list from growing.
    forgetFinished();
    auto worker = std::make_shared<Worker>(name);
    {
        std::lock_guard lock(workersMutex_);
        workers_.push_back(worker);
    }
    // The thread gets a raw pointer. The shared_ptr in workers_, and later in the list of finished
    // workers, keeps the Worker alive until it is joined.
    Worker* raw = worker.get();
    try {
        worker->thread_ = startThread(raw, std::move(body), exchange);
    } catch (...) {
        // A thread that never ran must not be waited for, nor leave the busy flag set.
        std::lock_guard lock(workersMutex_);
        std::erase(workers_, worker);
        if (exchange) exchangeActive_.store(false);
        throw;
    }
    return worker;
}

std::thread WorkerHost::startThread(Worker* raw, Body body, bool exchange)
{
    return std::thread([this, raw, body = std::move(body), exchange] {
        if (const OpResult ran = runCaught([&] { body(*raw); }); !ran) {
            std::lock_guard lock(raw->failureMutex_);
            raw->failure_ = ran.error;
        }
        if (exchange) {
            // This blocks until the GUI thread has cleared the flag and run the handler, and only
            // after that is finished_ set.
            GuiInvoker::call([this] {
                exchangeActive_.store(false);
                if (exchangeEnded_) exchangeEnded_();
            });
        }
        // finished_ is set after the failure is stored and the exchange has ended, so a worker
        // seen as not running has nothing left to report.
        raw->finished_.store(true);
        wakeGuiThread();
    });
}

void WorkerHost::forgetFinished()
{
    std::vector<std::shared_ptr<Worker>> finished;
    {
        std::lock_guard lock(workersMutex_);
        auto firstFinished =
            std::stable_partition(workers_.begin(), workers_.end(), [](const auto& w) { return w->running(); });
        finished.assign(firstFinished, workers_.end());
        workers_.erase(firstFinished, workers_.end());
    }
    for (const auto& worker : finished)
        join(*worker);
}

void WorkerHost::waitFor(const std::shared_ptr<Worker>& worker)
{
    if (!worker) return;
    pumpUntil([&worker] { return !worker->running(); });
    join(*worker);
}

void WorkerHost::waitForAll()
{
    std::vector<std::shared_ptr<Worker>> all;
    {
        std::lock_guard lock(workersMutex_);
        all = workers_;
    }
    for (const auto& worker : all)
        waitFor(worker);
    forgetFinished();
}

void WorkerHost::requestStopAll()
{
    std::lock_guard lock(workersMutex_);
    for (const auto& worker : workers_)
        worker->requestStop();
}

int WorkerHost::liveCount() const
{
    std::lock_guard lock(workersMutex_);
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const auto& w) { return w->running(); }));
}

void WorkerHost::join(Worker& worker)
{
    // A thread cannot join itself, so that case is skipped.
    if (worker.thread_.joinable() && worker.thread_.get_id() != std::this_thread::get_id()) worker.thread_.join();
}

void WorkerHost::pumpUntil(const std::function<bool()>& done)
{
    // Off the GUI thread nothing needs serving; the join that follows waits.
    if (QCoreApplication::instance() == nullptr || !GuiInvoker::onGuiThread()) return;
    while (!done()) {
        // User input is excluded so the operator cannot start new actions while waiting.
        // WaitForMoreEvents sleeps until an event arrives, which is why an ending worker posts
        // one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace workstation
