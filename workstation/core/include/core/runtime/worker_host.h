#pragma once
// Starts the program's worker threads and waits for them without blocking the GUI thread's
// synchronised calls.
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace workstation {

class Worker {
public:
    explicit Worker(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    bool running() const { return !finished_.load(); }

    // Polled by bodies that end at a stop request (the measurement thread, calibration runs).
    bool stopRequested() const { return stopRequested_.load(); }
    void requestStop() { stopRequested_.store(true); }

    // The text of an exception that escaped the body, empty when it ended normally.
    QString failure() const;

private:
    friend class WorkerHost;
    QString name_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> finished_{false};
    mutable std::mutex failureMutex_;
    QString failure_;
    std::thread thread_;
};

class WorkerHost {
public:
    using Body = std::function<void(Worker&)>;

    WorkerHost() = default;
    // Waits for every live worker, so nothing the workers use is freed under them.
    ~WorkerHost();
    WorkerHost(const WorkerHost&) = delete;
    WorkerHost& operator=(const WorkerHost&) = delete;

    // Starts body on a new thread. Call from the GUI thread.
    std::shared_ptr<Worker> start(const QString& name, Body body);

    // An exchange with the device: refused (null) while another runs. ExchangeActive is set here,
    // on the GUI thread, before the thread starts, and cleared on the GUI thread after the body
    // ends however it ends; then onExchangeEnded runs there too.
    std::shared_ptr<Worker> startExchange(const QString& name, Body body);
    void setExchangeEndedHandler(std::function<void()> handler);

    // The program's busy flag: a measurement, link-check or initialisation thread talks to the device.
    bool exchangeActive() const { return exchangeActive_.load(); }

    // Wait on the GUI thread while serving events other than user input, so the workers'
    // synchronised calls complete; elsewhere a plain join.
    void waitFor(const std::shared_ptr<Worker>& worker);
    void waitForAll();

    void requestStopAll();
    int liveCount() const;

private:
    std::shared_ptr<Worker> launch(const QString& name, Body body, bool exchange);
    std::thread startThread(Worker* raw, Body body, bool exchange);
    // Joins and drops the workers that have ended.
    void forgetFinished();
    void join(Worker& worker);
    void pumpUntil(const std::function<bool()>& done);

    std::atomic<bool> exchangeActive_{false};
    std::function<void()> exchangeEnded_;
    mutable std::mutex workersMutex_;
    std::vector<std::shared_ptr<Worker>> workers_;
};

}  // namespace workstation
