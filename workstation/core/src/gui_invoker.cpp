/*
 * Runs a function on the application's main thread, turns any exception it throws into a failed
 * OpResult, and blocks the calling thread until the function has finished.
 */
#include "core/gui_invoker.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace workstation {

namespace {

OpResult runCaught(const std::function<void()>& fn)
{
    try {
        fn();
        return OpResult::success();
    } catch (const std::exception& e) {
        return OpResult::failure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return OpResult::failure(QStringLiteral("неизвестная ошибка"));
    }
}

}  // namespace

bool GuiInvoker::onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

OpResult GuiInvoker::call(const std::function<void()>& fn)
{
    if (onGuiThread()) return runCaught(fn);
    OpResult result = OpResult::failure(QStringLiteral("вызов в главном потоке не выполнен"));
    // The caller waits, so the lambda may hold references to result and fn; the preset failure is
    // returned if the call never runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&result, &fn] { result = runCaught(fn); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace workstation
