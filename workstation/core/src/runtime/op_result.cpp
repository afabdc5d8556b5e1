/*
 * Runs a function and turns any exception into a failed OpResult instead of letting it escape.
 */
#include "core/runtime/op_result.h"

#include <exception>

#include "core/runtime/exception_reason.h"

namespace workstation {

OpResult runCaught(const std::function<void()>& fn)
{
    try {
        fn();
        return OpResult::success();
    } catch (const std::exception& e) {
        return OpResult::failure(exceptionReason(e));
    } catch (...) {
        // Exceptions not derived from std::exception carry no text, so they get a generic reason.
        return OpResult::failure(QStringLiteral("неизвестная ошибка"));
    }
}

}  // namespace workstation
