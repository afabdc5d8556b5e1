/*
 * Exercises WorkerHost with GuiInvoker. start and startExchange run a callable on a worker thread,
 * GuiInvoker::call runs a lambda on the GUI thread and returns an OpResult, and waitFor and
 * waitForAll block until workers end. The tests show that only one exchange can run at a time and
 * that its end handler runs on the GUI thread. They also show that a worker's exception is kept as
 * its failure, and that destroying a host waits for its workers after requestStopAll.
 */
#include <gtest/gtest.h>

#include <QThread>

#include <stdexcept>

#include "core/runtime/gui_invoker.h"
#include "core/runtime/worker_host.h"
#include "core_app.h"

namespace workstation {
namespace {

class WorkerHostTest : public ::testing::Test {
protected:
    // Makes sure the application object exists; the tests compare threads against the
    // application's thread.
    void SetUp() override { testing::coreApp(); }
    WorkerHost host;
};

TEST_F(WorkerHostTest, ASynchronisedCallRunsOnTheGuiThreadAndReturnsItsFailure)
{
    QThread* ranOn = nullptr;
    OpResult thrown;
    host.start(QStringLiteral("worker"), [&](Worker&) {
        GuiInvoker::call([&ranOn] { ranOn = QThread::currentThread(); });
        // The throw inside the GUI-side lambda does not reach the worker; call hands it back as a
        // failed OpResult carrying the exception's message.
        thrown = GuiInvoker::call([] { throw std::runtime_error("сбой"); });
    });
    host.waitForAll();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_FALSE(thrown.ok);
    EXPECT_EQ(thrown.error, QStringLiteral("сбой"));
}

TEST_F(WorkerHostTest, OnTheGuiThreadTheCallIsDirect)
{
    bool ran = false;
    // Called from the test's own thread, which is the GUI thread here, so the lambda has run by
    // the time call returns.
    EXPECT_TRUE(GuiInvoker::call([&ran] { ran = true; }).ok);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(GuiInvoker::onGuiThread());
}

TEST_F(WorkerHostTest, OnlyOneExchangeAtATimeAndTheFlagClearsOnTheGuiThread)
{
    // Keeps the first exchange busy until released, so the second start is tried while the first
    // still runs.
    std::atomic<bool> release{false};
    QThread* endedOn = nullptr;
    host.setExchangeEndedHandler([&endedOn] { endedOn = QThread::currentThread(); });

    auto first = host.startExchange(QStringLiteral("measure"), [&release](Worker&) {
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(first);
    EXPECT_TRUE(host.exchangeActive());
    // Refused while an exchange is active; the returned handle converts to false.
    EXPECT_FALSE(host.startExchange(QStringLiteral("link"), [](Worker&) {}));

    release = true;
    // Once waitFor returns, the exchange flag is already clear and the end handler has run on the
    // GUI thread.
    host.waitFor(first);
    EXPECT_FALSE(host.exchangeActive());
    EXPECT_EQ(endedOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(host.startExchange(QStringLiteral("link"), [](Worker&) {}));
    host.waitForAll();
}

TEST_F(WorkerHostTest, AnExceptionEndsTheWorkerAndIsKeptAndTheExchangeIsReleased)
{
    auto worker = host.startExchange(QStringLiteral("init"), [](Worker&) { throw std::runtime_error("порт занят"); });
    host.waitFor(worker);
    // The exception ends the worker, its message is kept as failure(), and the exchange flag is
    // released all the same.
    EXPECT_FALSE(worker->running());
    EXPECT_EQ(worker->failure(), QStringLiteral("порт занят"));
    EXPECT_FALSE(host.exchangeActive());
}

TEST_F(WorkerHostTest, StopRequestsReachTheWorkersAndDestructionWaits)
{
    std::atomic<bool> sawStop{false};
    {
        // The host lives only in this block, so its destructor runs at the closing brace.
        WorkerHost local;
        local.start(QStringLiteral("measure"), [&sawStop](Worker& self) {
            while (!self.stopRequested())
                std::this_thread::yield();
            GuiInvoker::call([&sawStop] { sawStop = true; });
        });
        EXPECT_EQ(local.liveCount(), 1);
        // The worker spins until stopRequested turns true; sawStop being set after the block shows
        // the destructor waited for the worker, including its GUI-thread call.
        local.requestStopAll();
    }
    EXPECT_TRUE(sawStop.load());
}

}  // namespace
}  // namespace workstation
