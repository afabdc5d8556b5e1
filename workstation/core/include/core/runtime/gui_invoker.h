#pragma once
// "Synchronised call": a worker thread runs a piece of code on the GUI thread and waits for it.
#include <functional>

#include "core/runtime/op_result.h"

namespace workstation {

class GuiInvoker {
public:
    // Runs fn on the thread of the application object and blocks until it has returned; runs it
    // directly on that thread or when there is no application object. An exception thrown by fn
    // comes back as a failure with its text. The GUI thread must be serving events meanwhile
    // (WorkerHost waits that way); a plain join() on it would deadlock.
    static OpResult call(const std::function<void()>& fn);

    // True on the thread of the application object (or when there is none).
    static bool onGuiThread();
};

}  // namespace workstation
