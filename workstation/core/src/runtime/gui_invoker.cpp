/*
 * Runs a function on the GUI thread and returns its outcome as an OpResult, catching exceptions
 * through runCaught.
 */
#include "core/runtime/gui_invoker.h"

#include <QCoreApplication>
#include <QThread>

namespace workstation {

bool GuiInvoker::onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

OpResult GuiInvoker::call(const std::function<void()>& fn)
{
    if (onGuiThread()) return runCaught(fn);
    // BlockingQueuedConnection makes the caller wait until the lambda has run, so capturing result
    // and fn by reference is valid here.
    OpResult result = OpResult::failure(QStringLiteral("вызов в главном потоке не выполнен"));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&result, &fn] { result = runCaught(fn); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace workstation
